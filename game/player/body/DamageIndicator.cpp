/*
 * Writes the negated yaw into the arrow's roll each frame, keeping its other two angles, once both
 * transforms are set.
 */
#include "game/player/body/DamageIndicator.h"

#include "engine/core/Transform.h"

void DamageIndicator::update() {
  eng::Transform* arrow = damageInd_2D.get();
  const eng::Transform* pointer = damageInd_3D.get();
  if (!arrow || !pointer) return;
  const eng::Vec3 e = arrow->localEulerAngles();
  arrow->setLocalEulerAngles({e.x, e.y, -pointer->localEulerAngles().y});
}
