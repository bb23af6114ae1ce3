#pragma once
// The game's build list: every scene the game can load, registered with the engine.

namespace stockgame {

inline constexpr const char* kFirstScene = "Main";

void RegisterGameScenes();

}  // namespace stockgame
