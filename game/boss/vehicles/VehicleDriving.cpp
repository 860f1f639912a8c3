/*
 * Switches a vehicle between driven and parked by flipping one flag on four of its components.
 * Both public calls go through one helper, so stopping and resuming cannot drift apart.
 */
#include "game/boss/vehicles/VehicleDriving.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/vehicles/FlipCar.h"

namespace vehicle_driving {

namespace {

void drive(eng::GameObject& vehicle, bool on) {
  if (AIController2* driver = vehicle.getComponent<AIController2>()) driver->setEnabled(on);
  // Inverted on purpose: a driven body must be dynamic, a parked one kinematic. Each component is
  // optional and skipped when absent.
  if (eng::Rigidbody* body = vehicle.getComponent<eng::Rigidbody>()) body->setKinematic(!on);
  if (Cart* car = vehicle.getComponent<Cart>()) car->setEnabled(on);
  if (FlipCar* flip = vehicle.getComponent<FlipCar>()) flip->setEnabled(on);
}

}  // namespace

void stop(eng::GameObject& vehicle) { drive(vehicle, false); }
void resume(eng::GameObject& vehicle) { drive(vehicle, true); }

}  // namespace vehicle_driving
