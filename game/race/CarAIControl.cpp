/*
 * Turns the target's position into steering and throttle for the car at each physics step, and
 * brakes fully when there is no target.
 */
#include "game/race/CarAIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/CarController.h"

void CarAIControl::start() { car_ = gameObject().getComponentInParent<eng::CarController>(); }

void CarAIControl::fixedUpdate() {
  eng::CarController* car = car_.get();
  if (!car) return;
  const eng::Transform* aim = target.get();
  if (!aim) {
    car->move(0.0f, 0.0f, 1.0f);
    return;
  }
  const eng::Vec3 local = eng::math::inverse(transform().rotation()) * (aim->position() - transform().position());
  const float off = std::atan2(local.x, local.z) * 57.29578f;
  // At the default 0.05 a target 10 degrees off gives 0.5, and from 20 degrees on the steering is
  // at full lock.
  const float steer = std::clamp(off * steerSensitivity, -1.0f, 1.0f);
  car->move(steer, std::abs(off) > cautiousAngle ? cautiousThrottle : 1.0f, 0.0f);
}

void CarAIControl::onDisable() {
  if (eng::CarController* car = car_.get()) car->move(0.0f, 0.0f, 0.0f);
}
