#pragma once
// The game's build list: every scene the game can load, registered with the engine. The first scene
// carries the entry component (and, in development builds, the debug menu) on objects kept across scene
// loads; "ReleaseMemory" and the four stage scenes hold nothing of their own.

namespace stockgame {

inline constexpr const char* kFirstScene = "Main";

void RegisterGameScenes();

}  // namespace stockgame
