/*
 * Resolves the target anew each frame; once it is gone, the last copied rotation stays.
 */
#include "game/core/RotationFollow.h"

#include "engine/core/Transform.h"

void RotationFollow::update() {
  if (const eng::Transform* t = target.get()) transform().setRotation(t->rotation());
}
