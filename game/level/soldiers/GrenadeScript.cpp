/*
 * Throws a grenade at a point, explodes it on a timer and warns soldiers near where it lands.
 * SetTarget() launches the body and starts two routines, one for the fuse and one that allows
 * warnings. From then on the first collision calls Warn(), which asks the controller for the
 * current targets.
 */
#include "game/level/soldiers/GrenadeScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/Sight.h"
#include "game/level/soldiers/TargetScript.h"

namespace Marlowen {

GrenadeScript::GrenadeScript() {
  method("SetTarget", [this](const eng::Arg& a) {
    // An argument of another type is ignored, and the grenade is not thrown.
    if (const auto* p = std::any_cast<eng::Vec3>(&a)) SetTarget(*p);
  });
}

void GrenadeScript::awake() {
  if (!myRigidBody) myRigidBody = getComponent<eng::Rigidbody>();
}

// On a 45-degree throw the drop below the launch line is d - h, which equals half of gravity times
// t squared; g here is already that half. For d = 10 and h = 0 under 9.81, t is about 1.43 s.
float GrenadeScript::FlightTime(float d, float h, float gravityY) {
  const float g = std::abs(gravityY) > 1e-6f ? -0.5f * gravityY : 0.5f * 9.81f;
  // A target as high as it is far lies on the 45-degree line itself: no
  // finite throw reaches it. The throw then takes the time of a lob over
  // the distance on flat ground, rather than dividing by zero.
  float t = std::sqrt(std::abs((h - d) / g));
  if (t < 1e-3f) t = std::sqrt(std::max(d, 0.5f) / g);
  return t;
}

void GrenadeScript::SetTarget(eng::Vec3 pos) {
  target = pos;
  hasTarget = true;
  eng::Transform& t = transform();
  eng::Vec3 flat = pos - t.position();
  const float h = flat.y;
  flat.y = 0.0f;
  const float d = eng::math::magnitude(flat);
  // A target straight above or below has no heading, so the current rotation stays.
  if (d > 1e-5f) t.setRotation(eng::math::lookRotation(flat / d));
  eng::Rigidbody* body = myRigidBody.get();
  if (body) {
    body->setKinematic(false);
    body->setUseGravity(true);
  }
  const float flight = FlightTime(d, h, eng::Physics::gravity().y);
  // Horizontal speed times the square root of 2 gives the speed along the 45-degree line: 10 /
  // 1.43 * 1.414 is about 9.9.
  const float launch = d / flight * 1.414f;
  t.setRotation(t.rotation() * eng::math::euler(-45.0f, 0.0f, 0.0f));
  // A force acts for one physics step, so dividing by the step and multiplying by the mass makes
  // the speed change equal launch. It reads forward() after the tilt above.
  if (body) body->addForce(t.forward() * (launch / eng::Time::fixedDeltaTime() * body->mass()), eng::ForceMode::Force);
  startRoutine(Fuse(), "Fuse");
  startRoutine(WarningDelay(), "WarningDelay");
}

eng::Routine GrenadeScript::Fuse() {
  co_await eng::waitSeconds(timeTilExplode);
  if (explosion.empty()) {
    eng::Log::warning("No explosion object assigned to grenade!");
  } else {
    world().instantiate(explosion, transform().position() + eng::Vec3(0, 0.1f, 0), eng::kIdentity);
  }
  world().destroy(&gameObject());
}

eng::Routine GrenadeScript::WarningDelay() {
  co_await eng::waitSeconds(timeUntilWarningCanBeGiven);
  canBeWarnedYet = true;
}

void GrenadeScript::onCollisionEnter(const eng::Collision&) {
  // Collisions before the delay do not use up the warning.
  if (!canBeWarnedYet || warned) return;
  warned = true;
  Warn();
}

void GrenadeScript::Warn() {
  const ControllerScript* controller = ControllerScript::currentController.get();
  if (!controller) return;
  const float runTo = warningRadius + runAwayBuffer;
  // Squared to match sqrMagnitude below: 7 becomes 49. runTo must be computed before this, giving
  // 7 + 3 = 10, and the warned flag keeps the squaring from happening twice.
  warningRadius *= warningRadius;
  const eng::Vec3 here = transform().position();
  const std::vector<Target> everyone = controller->GetCurrentTargets();
  for (const Target& t : everyone) {
    const eng::Transform* point = t.transform.get();
    TargetScript* s = t.targetScript.get();
    if (!point || !s || eng::math::sqrMagnitude(point->position() - here) >= warningRadius) continue;
    if (sight::blocked(point->position(), here, layerMask, {point, &transform()})) continue;
    s->WarnOfGrenade(&transform(), runTo);
  }
}

}  // namespace Marlowen
