#pragma once
// The sniper scene "Story and Sniper mode" (build index 10) and the sniper
// mode's entry in the program's --autoplay.

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kSniperScene = "Story and Sniper mode";

void buildSniperScene(eng::World& world);

/// Registers "sniper" with the program's --autoplay: the route of the level
/// list to sniper level N (1 to 20), and the sniper pilot.
void registerSniperAutoplay();

}  // namespace content
