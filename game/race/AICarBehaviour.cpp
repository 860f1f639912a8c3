/*
 * Frees a bot that has stopped and slows it near other cars. The frame update reads the speed and
 * starts a timed routine, with `CheckReverse` holding off a second manoeuvre until that one ends.
 * The torque, steering and top speed read at the start are what the routine and the trigger exit
 * go back to.
 */
#include "game/race/AICarBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/CarController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

bool nearCar(const eng::Collider& other) {
  return other.gameObject().compareTag("Player") || other.gameObject().compareTag("AICarCollider");
}

}  // namespace

void AICarBehaviour::start() {
  startRoutine(arm(), "arm");
  AICarRigidbody = getComponent<eng::Rigidbody>();
  AICarController = gameObject().getComponentInParent<eng::CarController>();
  AllWheelColliders.clear();
  for (eng::WheelCollider* w : gameObject().getComponentsInChildren<eng::WheelCollider>()) AllWheelColliders.emplace_back(w);
  if (const eng::CarController* car = AICarController.get()) {
    NormalTorque = car->fullTorqueOverAllWheels;
    NormalSteering = car->maximumSteerAngle;
    NormalTopspeed = car->topSpeed;
  }
}

eng::Routine AICarBehaviour::arm() {
  // A bot waiting at the start would count as stuck, so the test stays off for the first 3 s.
  co_await eng::waitSeconds(3.0f);
  CheckReverse = 1;
}

void AICarBehaviour::update() {
  const eng::Rigidbody* body = AICarRigidbody.get();
  AICarSpeed = body ? eng::math::magnitude(body->velocity()) : 0.0f;
  if (AICarSpeed < 0.25f && CheckReverse == 1) {
    // Disarmed before the manoeuvre begins: the car is still slow on the next frames, and a second
    // start would flip the torque's sign again.
    CheckReverse = 0;
    StartReverse = 1;
  }
  if (StartReverse == 1) {
    if (eng::CarController* car = AICarController.get()) {
      car->maximumSteerAngle = 0.0f;
      car->fullTorqueOverAllWheels = -car->fullTorqueOverAllWheels;
    }
    StartReverse = 0;
    eng::Log::info("race: " + gameObject().name + " is stuck and backs out");
    startRoutine(reverse(), "reverse");
  }
}

eng::Routine AICarBehaviour::reverse() {
  // Switching the wheels off and on again resets them.
  for (const auto& w : AllWheelColliders)
    if (eng::WheelCollider* wheel = w.get()) {
      wheel->setEnabled(false);
      wheel->setEnabled(true);
    }
  co_await eng::waitSeconds(1.0f);
  // With a normal torque of 2000 the negated value is -2000, and adding 4000 gives +2000, so the
  // car drives forward again.
  if (eng::CarController* car = AICarController.get()) car->fullTorqueOverAllWheels += 2.0f * NormalTorque;
  co_await eng::waitSeconds(1.0f);
  if (eng::CarController* car = AICarController.get()) car->maximumSteerAngle = NormalSteering;
  co_await eng::waitSeconds(1.0f);
  CheckReverse = 1;
}

void AICarBehaviour::onTriggerEnter(eng::Collider& other) {
  if (!nearCar(other)) return;
  if (eng::CarController* car = AICarController.get()) car->topSpeed = kCautiousTopSpeed;
}

void AICarBehaviour::onTriggerExit(eng::Collider& other) {
  if (!nearCar(other)) return;
  if (eng::CarController* car = AICarController.get()) car->topSpeed = NormalTopspeed;
}
