#pragma once
// The copies the gameplay template's object pool makes: one-shot positional
// sounds, thrown hand grenades, ejected shells and bullet marks. The slots
// of the pool, in order, are scene data the pool, the weapon effects and the
// weapon records share.

#include "content/templates/RangeProps.h"

namespace eng {
class World;
}

namespace content {

namespace pool {
inline constexpr const char* kSound = "One-Shot Sound";
inline constexpr const char* kGrenade = "Hand Grenade";
inline constexpr const char* kShell = "Shell Casing";
inline constexpr const char* kMark = "Bullet Mark";

inline constexpr int kSoundSlot = 0;
inline constexpr int kGrenadeSlot = 1;
inline constexpr int kShellSlot = 2;
/// Five mark slots follow: stone, dirt, metal, wood, glass.
inline constexpr int kMarkSlot = 3;
}  // namespace pool

/// Defines the four copies; the grenade's tuning comes from the props table.
void definePoolTemplates(eng::World& world, const RangeProps& props);

}  // namespace content
