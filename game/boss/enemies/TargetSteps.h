#pragma once
// The steps the boss-mode targets share: one stepped hit with its sound and
// damage effect, and the effects of a wreck.

#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Slider;
class World;
}  // namespace eng

namespace VelmontShooting {
class DamageManager;
}

namespace target_steps {

/// The boss-mode sound of a hit on a vehicle, a helicopter or a barrel,
/// and of a vehicle's blast.
inline constexpr int kHitSound = 3;
inline constexpr int kBlastSound = 4;

/// A stepped hit: `step` off the health, the bar (when set) shows the new
/// health, the hit sound, and `damageStep1` shown. Returns false, doing
/// nothing, when the health was already at 0 or below: the target dies
/// instead.
bool steppedHit(VelmontShooting::DamageManager& target, int step, const eng::Handle<eng::GameObject>& damageStep1,
                const eng::Handle<eng::Slider>& bar = {});
void show(const eng::Handle<eng::GameObject>& o, bool on);
/// Shows `o` and destroys it `after` seconds later.
void showThenDestroy(eng::World& world, const eng::Handle<eng::GameObject>& o, float after);
void destroy(eng::World& world, const eng::Handle<eng::GameObject>& o);
void sound(int effect);

}  // namespace target_steps
