/*
 * Registers the pivot's actions under names, so callers can reach them without knowing the type.
 * The animation actions set an animator trigger and do nothing when no animator is linked.
 */
#include "game/player/weapons/WeaponPivot.h"

#include "engine/anim/Animator.h"

WeaponPivot::WeaponPivot() {
  method("PlayJumpAnim", [this] { PlayJumpAnim(); });
  method("PlayLandAnim", [this] { PlayLandAnim(); });
  method("ToggleDeadzoneZooming", [this] { ToggleDeadzoneZooming(); });
  method("ToggleSwayLeadingMode", [this] { ToggleSwayLeadingMode(); });
}

void WeaponPivot::PlayJumpAnim() {
  if (eng::Animator* anim = PivotAnimatorComponent.get()) anim->setTrigger("WeaponJump");
}

void WeaponPivot::PlayLandAnim() {
  if (eng::Animator* anim = PivotAnimatorComponent.get()) anim->setTrigger("WeaponLand");
}
