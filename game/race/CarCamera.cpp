/*
 * Moves the camera in a fixed order each frame: offset along its own axes, bank removed, glide
 * toward the car, turn toward the travel direction.
 */
#include "game/race/CarCamera.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

void CarCamera::start() { PlayerCar = world().findWithTag("PlayerCar"); }

void CarCamera::lateUpdate() {
  eng::GameObject* player = PlayerCar.get();
  if (!player) return;
  eng::Transform& self = transform();
  // The offset is added each frame and the glide takes part of it back: with a glide of 0.2 and a
  // steady heading the camera settles four offsets from a standing car.
  self.translate({posX, posY, posZ}, eng::Space::Self);
  const float roll = eng::math::eulerAngles(self.rotation()).z;
  self.rotate({rotX, 0.0f, -roll}, eng::Space::Self);

  rootNode = &self;
  car = &player->transform();
  carPhysics = player->getComponent<eng::Rigidbody>();
  const float step = eng::Time::fixedDeltaTime();
  const float glide = std::clamp(cameraStickiness * step, 0.0f, 1.0f);
  self.setPosition(eng::math::lerp(self.position(), player->transform().position(), glide));

  const eng::Rigidbody* body = carPhysics.get();
  const eng::Vec3 velocity = body ? body->velocity() : eng::Vec3(0);
  // At rest the velocity has no direction to follow, so below the threshold the nose is used
  // instead.
  const eng::Vec3 direction = eng::math::magnitude(velocity) < rotationThreshold
                                  ? player->transform().forward()
                                  : eng::math::normalized(velocity);
  if (eng::math::magnitude(direction) > 0.0f)
    self.setRotation(eng::math::slerp(self.rotation(), eng::math::lookRotation(direction),
                                      cameraRotationSpeed * step));
}
