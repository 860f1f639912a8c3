/*
 * Joins a canopy to its paratrooper's body, gives the pair an optional sideways push, and lets the
 * canopy go on request. The joining runs at the beginning of the routine that start launches, and
 * the push follows after a short wait. DropParachute works on the body and the canopy separately,
 * so either may be missing.
 */
#include "game/boss/paratroopers/DemoController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/paratroopers/Character.h"
#include "game/boss/paratroopers/ParachuteController.h"

namespace {
constexpr float kDriftWait = 0.3f;
}

DemoController::DemoController() { method("DropParachute", [this] { DropParachute(); }); }

void DemoController::start() { startRoutine(join(), "join"); }

eng::Routine DemoController::join() {
  Character* body = character.get();
  ParachuteController* canopy = parachute.get();
  if (body && canopy) {
    canopy->transform().setParent(&body->transform(), true);
    const eng::Transform* hitBox = canopy->transform().find("collider");
    eng::Collider* canopyCollider = hitBox ? hitBox->gameObject().getComponent<eng::Collider>() : nullptr;
    eng::Collider* bodyCollider = body->getComponent<eng::Collider>();
    // The canopy now hangs on the body, and without this the two colliders could push against each
    // other.
    if (canopyCollider && bodyCollider) eng::Physics::ignoreCollision(*bodyCollider, *canopyCollider);
  }
  // Waits in real time, so a changed time scale does not stretch the delay.
  co_await eng::waitRealSeconds(kDriftWait);
  // Drawn before the flag is tested, so a number is used up even when no push follows.
  const int side = eng::Random::range(0, 2);
  if (!randomInitPosition) co_return;
  if (eng::Rigidbody* rig = getComponent<eng::Rigidbody>())
    rig->addForce(transform().right() * (side == 1 ? kDriftAcceleration : -kDriftAcceleration),
                  eng::ForceMode::Acceleration);
}

void DemoController::DropParachute() {
  if (Character* body = character.get()) body->_isParachutePlugged = false;
  if (ParachuteController* canopy = parachute.get()) canopy->Drop();
}
