#pragma once
// The car race side mode: "Race Selection" (a title screen whose one button
// opens the track) and "Race Track" (the set-up panel, the grid of the
// player's car and six bots, the checkpoints, the bots' waypoints and lap
// trackers, the cameras and the finish). Neither is reached from the
// menus: the program opens them with --scene.

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kRaceSelectionScene = "Race Selection";
inline constexpr const char* kRaceTrackScene = "Race Track";

void buildRaceSelection(eng::World& world);
void buildRaceTrack(eng::World& world);

}  // namespace content
