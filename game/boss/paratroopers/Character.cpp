/*
 * Looks up the rig's parts at start and keeps the canopy flag that other scripts set.
 */
#include "game/boss/paratroopers/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

Character::Character() {
  method("PlugInParachute", [this](const eng::Arg& a) {
    // The pointer form of any_cast gives null instead of throwing, so an argument that is not a
    // bool counts as true.
    const bool* on = std::any_cast<bool>(&a);
    PlugInParachute(on ? *on : true);
  });
}

void Character::start() {
  _controller = getComponent<eng::CharacterController>();
  _groundChecker = transform().find("_groundChecker");
}

float Character::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  // Not std::clamp: a range given upside down must not be undefined.
  if (angle < min) return min;
  // An angle of 725 is still 365 after its one turn, so it ends at max when max is 360.
  if (angle > max) return max;
  return angle;
}
