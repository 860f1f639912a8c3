#pragma once
// The firing range's templates: its props (crates, the explosive barrel, the
// land mine, the hanging apple, the ammunition box, the package character
// with its dropped gun and dead body) and the copies of the range's object
// pool (one-shot sounds, grenades, shells, bullet marks by surface).
//
// Pool slots of the range, in order (scene data the pool and the weapon
// records share).

#include "content/templates/RangeProps.h"

namespace eng {
class World;
}

namespace content {

namespace range {
inline constexpr const char* kCrate = "Range Crate";
inline constexpr const char* kWitness = "Range Witness Crate";
inline constexpr const char* kBarrel = "Range Barrel";
inline constexpr const char* kMine = "Range Mine";
inline constexpr const char* kApple = "Range Apple";
inline constexpr const char* kAmmoBox = "Range Ammo Box";
inline constexpr const char* kCharacter = "Range Package Character";
inline constexpr const char* kDroppedGun = "Range Dropped Gun";
inline constexpr const char* kDeadBody = "Range Dead Body";
inline constexpr const char* kSound = "Range One-Shot Sound";
inline constexpr const char* kGrenade = "Range Grenade";
inline constexpr const char* kShell = "Range Shell";
inline constexpr const char* kMark = "Range Bullet Mark";

inline constexpr int kSoundSlot = 0;
inline constexpr int kGrenadeSlot = 1;
inline constexpr int kShellSlot = 2;
inline constexpr int kMarkSlot = 3;
}  // namespace range

/// Defines every template above from the props table.
void defineRangeTemplates(eng::World& world, const RangeProps& props);

}  // namespace content
