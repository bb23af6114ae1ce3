#pragma once
// The game's build list: every scene the game can load, registered with the engine. The first scene
// carries the entry component (and, in development builds, the debug menu) on objects kept across scene
// loads; "ReleaseMemory" and the four stage scenes hold nothing of their own.

namespace stockgame {

inline constexpr const char* kFirstScene = "Main";

void RegisterGameScenes();

// The game's implementations of the interfaces lower layers declare for it: the resource centre as the
// framework's loader and, in development builds, the game's side of the debug menu. Installed once at
// start-up, before anything loads; a reset keeps them.
void InstallLowerLayerInterfaces();

}  // namespace stockgame
