#pragma once
// The boss scene "Map_v2_ Boss Level" (build index 12): one battlefield
// with six player posts (one per boss index), cover points, the spawn
// points of the waves, the boss HUD, and the components that run the level
// in their start order: GameManager, BossModeOrganizer, WavesSystem.

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kBossLevelScene = "Map_v2_ Boss Level";
/// The boss scene in test mode, at boss index 0, whatever level is selected.
inline constexpr const char* kBossLevelTestScene = "Boss Level Test";
/// The boss HUD's pause button, counters and hit marker, as scenarios name them.
inline constexpr const char* kBossPauseButton = "Boss Pause";

void buildBossScene(eng::World& world);
void buildBossLevelTest(eng::World& world);

}  // namespace content
