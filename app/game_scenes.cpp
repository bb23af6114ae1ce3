// The game scenes (the build list) are registered here.
