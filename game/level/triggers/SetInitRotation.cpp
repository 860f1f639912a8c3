/*
 * Replaces only the heading, once at start, and keeps the object's own x and z angles.
 */
#include "game/level/triggers/SetInitRotation.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void SetInitRotation::onEnable() { eng::Log::info("destroyed radar on enable"); }

void SetInitRotation::start() {
  const eng::Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, initY, e.z});
}
