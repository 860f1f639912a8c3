/*
 * Holds three separate behaviours for a car's stability and stopping. FlipCar stamps the time of
 * each frame in which the car is upright or moving, and rights it once that stamp is too old.
 * AntiRollBar compares the suspension travel of two wheels at each physics step and pushes at both
 * to even it out. StopAIVehicle reacts to a marker by shutting down the driver and FlipCar and
 * freezing the body.
 */
#include "game/boss/vehicles/FlipCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Cart.h"

using namespace eng;

FlipCar::FlipCar() { method("RighCar", [this] { RighCar(); }); }

void FlipCar::awake() { rb = getComponent<Rigidbody>(); }

void FlipCar::update() {
  const float now = Time::time();
  const Rigidbody* body = rb.get();
  const float speed = body ? math::magnitude(body->velocity()) : 0.0f;
  // An up.y above 0.5 means a tilt of less than 60 degrees. The speed test keeps a car that is
  // still tumbling or sliding from being lifted.
  if (transform().up().y > 0.5f || speed > 1.0f) lastTimeChecked = now;
  if (now > lastTimeChecked + 3.0f) RighCar();
}

void FlipCar::RighCar() {
  Transform& t = transform();
  const Vec3 heading = t.forward();
  t.setPosition(t.position() + Vec3(0, 1, 0));
  // Dropping the height levels the heading. A car standing exactly on its nose or tail has nothing
  // left to look along, so it gets the identity rotation.
  const Vec3 flat(heading.x, 0.0f, heading.z);
  t.setRotation(math::sqrMagnitude(flat) > 0 ? math::lookRotation(flat) : kIdentity);
  // Gives the car a fresh 3 s to land and settle before another attempt.
  lastTimeChecked = Time::time();
}

void AntiRollBar::awake() {
  // A body assigned beforehand is kept.
  if (!body) body = getComponent<Rigidbody>();
}

namespace {

float travel(const WheelCollider& wheel, bool& grounded) {
  WheelHit hit;
  grounded = wheel.getGroundHit(hit);
  // A wheel in the air counts as fully extended.
  if (!grounded) return 1.0f;
  // A wheel without suspension travel is either on the ground or off it:
  // grounded, it has no travel to share (and no zero to divide by).
  if (!(wheel.suspensionDistance > 0)) return 0.0f;
  const Vec3 local = wheel.transform().inverseTransformPoint(hit.point);
  // 0 is fully compressed and 1 fully extended: contact 0.5 below the wheel's origin with radius
  // 0.35 and suspension distance 0.3 gives 0.15 / 0.3 = 0.5.
  return (-local.y - wheel.radius) / wheel.suspensionDistance;
}

}  // namespace

void AntiRollBar::fixedUpdate() {
  Rigidbody* car = body.get();
  WheelCollider* left = wheelL.get();
  WheelCollider* right = wheelR.get();
  if (!car || !left || !right) return;
  bool groundedL = false, groundedR = false;
  const float travelL = travel(*left, groundedL);
  const float travelR = travel(*right, groundedR);
  // With the left wheel at 0.2 and the right at 0.8 the force is -6: the compressed left side is
  // pushed up by 6 and the right side down by 6. A wheel off the ground receives no push.
  const float force = (travelL - travelR) * antiRollVal;
  if (groundedL) car->addForceAtPosition(left->transform().up() * -force, left->transform().position());
  if (groundedR) car->addForceAtPosition(right->transform().up() * force, right->transform().position());
}

void AntiRollBar::update() {
  if (Rigidbody* car = body.get(); car && downForce != 0) car->addForce(-transform().up() * downForce);
}

void StopAIVehicle::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Cube")) return;
  if (AIController2* driver = getComponent<AIController2>()) driver->setEnabled(false);
  if (Rigidbody* body = getComponent<Rigidbody>()) body->setKinematic(true);
  // With the driver off, its calls to AccelerateCart no longer refresh this value, so it is
  // cleared by hand.
  if (Cart* car = getComponent<Cart>()) car->current_speed = 0;
  // Otherwise a car that stopped on a steep tilt would be lifted and turned 3 s later.
  if (FlipCar* flip = getComponent<FlipCar>()) flip->setEnabled(false);
}
