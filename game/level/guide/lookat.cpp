/*
 * Aims the camera afresh each frame at a target copied from the guide when the component comes on;
 * without a target the rotation stays untouched.
 */
#include "game/level/guide/lookat.h"

#include "engine/core/Transform.h"
#include "game/level/guide/NavMeshCamera.h"

void lookat::onEnable() {
  if (const NavMeshCamera* guide = nmc.get()) target = guide->navMeshTarget;
  const eng::Vec3 e = transform().eulerAngles();
  x = e.x;
  z = e.z;
}

void lookat::update() {
  const eng::Transform* t = target.get();
  if (!t) return;
  transform().lookAt(t->position());
  if (!yLerp) return;
  const eng::Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({x, e.y, z});
}
