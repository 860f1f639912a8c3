#pragma once
// The firing range's templates: its props (crates, the explosive barrel, the
// land mine, the hanging apple, the ammunition box, the package character
// with its dropped gun and dead body). The weapons' pool copies come with
// the gameplay template (PoolTemplates.h).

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
}  // namespace range

/// Defines every template above from the props table.
void defineRangeTemplates(eng::World& world, const RangeProps& props);

}  // namespace content
