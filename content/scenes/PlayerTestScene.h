#pragma once
// "Player Test": the player rig alone on a small map with a slope, a step,
// a wall to lean against, a low ceiling, towers to fall from, a ladder, a
// pool and a damage zone, each in its own lane. Tapping "Start NAME" (Run,
// Walk, Wall, Ceiling, Fall7, Fall5, Ladder, Water, Hazard) puts the player at
// that lane's start; a probe logs each change of what the player does
// ("probe: stance crouched", "probe: health 86", ...).

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kPlayerTestScene = "Player Test";

void buildPlayerTest(eng::World& world);

}  // namespace content
