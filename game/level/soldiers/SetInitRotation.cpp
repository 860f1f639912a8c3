/*
 * Rebuilds the rotation in start with a yaw shared by all instances, so initY must be set before
 * then.
 */
#include "game/level/soldiers/SetInitRotation.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void SetInitRotation::onEnable() { eng::Log::info("destroyed radar on enable"); }

void SetInitRotation::start() {
  const eng::Vec3 e = eng::math::eulerAngles(transform().rotation());
  transform().setRotation(eng::math::euler(e.x, initY, e.z));
}
