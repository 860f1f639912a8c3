// The enemy vehicles' driver and car.

#include "game/boss/vehicles/AIController2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/vehicles/FlipCar.h"
#include "tests/support/SimHarness.h"

namespace {

// Tests how an enemy vehicle is driven, from the tracker it follows down to wheel torque, and the
// helpers that right, halt and steady it. The fixture builds a motionless truck with four wheels,
// a car, a driver and a switched-off self-righting script. The driver spawns a tracker from a
// named template, turns the bearing to it into throttle, steering and brake, and the car passes
// such values on to the wheels. Tests that need the tracker must first let the driver's start-up
// delays pass; after that they move it by hand and call ProgressTracker themselves.
struct Car {
  eng::test::SimHarness h;
  // Members are initialised in the order declared: the world comes from the harness and the truck
  // from the world, so these three must keep their order.
  eng::World& w = h.world();
  eng::GameObject& car = w.create("Truck");
  std::vector<eng::WheelCollider*> wheels;
  Cart* cart = nullptr;
  AIController2* driver = nullptr;

  Car() {
    // The driver spawns its tracker by this name, so the template has to exist before the start-up
    // delay ends.
    w.defineTemplate("Tracker", [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create("Tracker");
      o.addComponent<eng::NavMeshAgent>();
      return o;
    });
    eng::World::BuildScope scope(w);
    // Kinematic, so wheel forces cannot move the truck from the origin, and its distance to the
    // tracker is just where a test puts the tracker.
    car.addComponent<eng::Rigidbody>().setKinematic(true);
    cart = &car.addComponent<Cart>();
    for (int i = 0; i < 4; ++i) {
      wheels.push_back(&w.create("Wheel", &car.transform()).addComponent<eng::WheelCollider>());
      cart->wheels.emplace_back(wheels.back());
    }
    driver = &car.addComponent<AIController2>();
    driver->trackerPrefab = "Tracker";
    // Starts off because the driver is expected to switch it on together with its AI.
    car.addComponent<FlipCar>().setEnabled(false);
  }
};

TEST(AIController2, the_bearing_of_the_tracker_sets_steering_brake_and_throttle) {
  Car c;
  c.h.frames(1);  // the driver takes its car when it starts
  struct Case {
    float bearing, speed, throttle, steering, brake;
  };
  // The expected steering is the bearing over 100, capped at 1: 45 gives 0.45 and 120 gives 1. At
  // speed 15 a bearing of 45 brakes with 0.75 and one of 120 with 1.5. Nearly straight ahead, at
  // 5, the car keeps full throttle and no brake even at speed 30; at speed 2 it does not brake for
  // a bearing of 15 either.
  for (const Case& k : {Case{45, 15, 0.15f, 0.45f, 0.75f}, Case{5, 30, 1, 0.05f, 0}, Case{-5, 0, 1, -0.05f, 0},
                        Case{120, 15, 0, 1, 1.5f}, Case{15, 2, 1, 0.15f, 0}}) {
    // No frame runs between this and controlsFor, so the car cannot replace the speed with a
    // measured one.
    c.cart->current_speed = k.speed;
    const AIController2::Controls got = c.driver->controlsFor(k.bearing);
    EXPECT_NEAR(got.throttle, k.throttle, 1e-5f) << k.bearing << " at " << k.speed;
    EXPECT_NEAR(got.steering, k.steering, 1e-5f) << k.bearing;
    EXPECT_NEAR(got.brake, k.brake, 1e-5f) << k.bearing << " at " << k.speed;
  }
}

TEST(AIController2, the_driver_spawns_its_tracker_after_two_seconds_and_drives_two_seconds_later) {
  Car c;
  c.h.frames(1);
  // The checks bracket both delays: no tracker at 1.9 s, a tracker but no movement at 2.1 s,
  // movement at 4.1 s.
  c.h.seconds(1.9);
  EXPECT_FALSE(c.driver->agent);
  c.h.seconds(0.2);
  ASSERT_TRUE(c.driver->agent);
  // The tracker appears 5 m in front of the truck, which stands at the origin.
  EXPECT_NEAR(c.driver->agent->transform().position().z, 5.0f, 1e-4f);
  EXPECT_TRUE(c.driver->enableAI);
  EXPECT_TRUE(c.car.getComponent<FlipCar>()->enabled());
  EXPECT_FALSE(c.driver->startMoving);
  c.h.seconds(2.0);
  EXPECT_TRUE(c.driver->startMoving);
}

TEST(AIController2, a_car_that_is_destroyed_takes_its_tracker_with_it) {
  Car c;
  // Just past the spawn. The template creates the tracker without a parent, so it does not go with
  // the truck's hierarchy and has to be removed separately.
  c.h.seconds(2.2);
  ASSERT_TRUE(c.driver->agent);
  c.w.destroy(&c.car);
  c.h.frames(2);
  EXPECT_TRUE(c.w.findObjectsOfType<eng::NavMeshAgent>().empty());
}

TEST(AIController2, a_tracker_too_far_ahead_waits_for_the_car) {
  Car c;
  c.h.seconds(4.2);
  eng::NavMeshAgent* tracker = c.driver->agent.get();
  ASSERT_NE(tracker, nullptr);
  // With the truck at the origin, 12.5 m ahead must stop the tracker and 11.5 m must release it,
  // so the limit lies between the two.
  tracker->transform().setPosition({0, 0, 12.5f});
  c.driver->ProgressTracker();
  EXPECT_TRUE(tracker->isStopped());
  tracker->transform().setPosition({0, 0, 11.5f});
  c.driver->ProgressTracker();
  EXPECT_FALSE(tracker->isStopped());
}

TEST(AIController2, the_tracker_goes_round_the_circuit_and_one_waypoint_stays_its_goal) {
  Car c;
  Circuit& route = c.w.create("Route").addComponent<Circuit>();
  for (float z : {8.0f, 20.0f}) {
    eng::GameObject& wp = c.w.create("WP");
    wp.transform().setPosition({0, 0, z});
    route.waypoints.emplace_back(&wp.transform());
  }
  c.driver->circuit = &route;
  c.h.seconds(4.2);
  eng::NavMeshAgent* tracker = c.driver->agent.get();
  ASSERT_NE(tracker, nullptr);
  // 1 m short of waypoint 0 at z 8 counts as reached, so the goal moves on to index 1; at z 10 the
  // tracker is still 10 m from waypoint 1 and the goal stays.
  tracker->transform().setPosition({0, 0, 7});
  c.driver->ProgressTracker();
  EXPECT_EQ(c.driver->currentTrackerWP, 1);
  tracker->transform().setPosition({0, 0, 10});
  c.driver->ProgressTracker();
  EXPECT_EQ(c.driver->currentTrackerWP, 1) << "far from waypoint 1";
  // With a single waypoint left, index 1 would lie outside the list, so it is set back to 0 before
  // the next step. Reaching waypoint 0 then has to wrap 0 + 1 back to 0.
  route.waypoints.resize(1);
  c.driver->currentTrackerWP = 0;
  tracker->transform().setPosition({0, 0, 7});
  c.driver->ProgressTracker();
  EXPECT_EQ(c.driver->currentTrackerWP, 0) << "a one-point circuit wraps onto itself";
}

TEST(Cart, the_throttle_drives_every_wheel_the_front_two_steer_and_no_throttle_brakes_lightly) {
  Car c;
  c.h.frames(1);
  // The arguments are throttle, steering and brake. Half throttle gives 100 of the 200 torque, and
  // half steering gives 15 of 30 degrees, on the first two wheels only.
  c.cart->AccelerateCart(0.5f, 0.5f, 0.0f);
  for (auto* wheel : c.wheels) EXPECT_EQ(wheel->motorTorque, 100.0f);
  EXPECT_EQ(c.wheels[0]->steerAngle, 15.0f);
  EXPECT_EQ(c.wheels[1]->steerAngle, 15.0f);
  EXPECT_EQ(c.wheels[2]->steerAngle, 0.0f);
  c.cart->AccelerateCart(0.0f, 0.0f, 1.0f);
  EXPECT_EQ(c.wheels[3]->motorTorque, 100.0f) << "the torque stays as last set";
  EXPECT_EQ(c.wheels[3]->brakeTorque, 0.3f * 500.0f);
  // The same full brake request now reaches the wheels as 500 instead of the light 0.3 share of
  // it, 150.
  c.cart->isAICart = true;
  c.cart->AccelerateCart(0.0f, 0.0f, 1.0f);
  EXPECT_EQ(c.wheels[3]->brakeTorque, 500.0f);
  c.cart->AccelerateCart(-1.0f, 0.0f, 0.0f);
  EXPECT_EQ(c.wheels[0]->motorTorque, -200.0f);
  EXPECT_EQ(c.cart->maxSpeed, 30.0f);
}

TEST(FlipCar, a_car_on_its_side_and_still_for_three_seconds_is_set_upright_a_metre_higher) {
  Car c;
  FlipCar& flip = *c.car.getComponent<FlipCar>();
  flip.setEnabled(true);
  // A roll of 90 degrees brings the up vector level, and the yaw of 30 gives a heading that
  // righting must preserve.
  c.car.transform().setRotation(eng::math::euler(0, 30, 90));
  const eng::Vec3 heading = c.car.transform().forward();
  c.h.frames(1);
  c.h.seconds(2.8);
  EXPECT_LT(c.car.transform().up().y, 0.5f);
  // 3.2 s in all, past the 3 s limit that the check at 2.8 s had not reached.
  c.h.seconds(0.4);
  EXPECT_NEAR(c.car.transform().up().y, 1.0f, 1e-4f);
  EXPECT_NEAR(c.car.transform().position().y, 1.0f, 1e-4f);
  // Only the horizontal part of the old heading is compared, so the car must come up facing the
  // same way.
  EXPECT_NEAR(glm::dot(c.car.transform().forward(), eng::math::normalized({heading.x, 0, heading.z})), 1.0f, 1e-4f);
}

}  // namespace

namespace {

TEST(StopAIVehicle, a_car_entering_a_stop_marker_halts_for_good) {
  Car c;
  c.car.addComponent<StopAIVehicle>();
  c.car.addComponent<eng::BoxCollider>();
  eng::GameObject& marker = c.w.create("Stop Marker");
  marker.tag = "Cube";
  marker.transform().setPosition({0, 0, 3});
  marker.addComponent<eng::BoxCollider>().setTrigger(true);
  eng::Rigidbody& body = *c.car.getComponent<eng::Rigidbody>();
  // The fixture's truck is kinematic; here it has to coast. At 5 m/s it covers the 3 m to the
  // marker in at most 0.6 s, well before the driver's 2 s delay ends.
  body.setKinematic(false);
  body.setUseGravity(false);
  c.h.frames(1);
  body.setVelocity({0, 0, 5});
  c.h.seconds(1.0);
  EXPECT_FALSE(c.driver->enabled());
  EXPECT_TRUE(body.isKinematic());
  EXPECT_EQ(c.cart->current_speed, 0.0f);
  EXPECT_FALSE(c.car.getComponent<FlipCar>()->enabled());
}

}  // namespace

namespace {

TEST(AntiRollBar, an_axle_without_suspension_travel_pushes_nothing_and_the_car_stays_sound) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& ground = w.create("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<eng::BoxCollider>().setSize({40, 1, 40});
  eng::GameObject& car = w.create("Car");
  // The ground's top is at height 0, and wheels hung 0.2 below 0.6 with a radius of 0.4 just touch
  // it from the start.
  car.transform().setPosition({0, 0.6f, 0});
  eng::Rigidbody& body = car.addComponent<eng::Rigidbody>();
  body.setMass(1000);
  car.addComponent<eng::BoxCollider>().setSize({1.8f, 0.5f, 4.0f});
  std::vector<eng::WheelCollider*> wheels;
  for (eng::Vec3 at : {eng::Vec3(-0.8f, -0.2f, 1.4f), eng::Vec3(0.8f, -0.2f, 1.4f), eng::Vec3(-0.8f, -0.2f, -1.4f),
                       eng::Vec3(0.8f, -0.2f, -1.4f)}) {
    eng::GameObject& o = w.create("Wheel", &car.transform());
    o.transform().setLocalPosition(at);
    eng::WheelCollider& wheel = o.addComponent<eng::WheelCollider>();
    wheel.radius = 0.4f;
    // Without travel, a compression ratio would divide zero by zero; this is the case under test.
    wheel.suspensionDistance = 0.0f;
    wheels.push_back(&wheel);
  }
  AntiRollBar& bar = car.addComponent<AntiRollBar>();
  // The bar links the two front wheels only, so the rear axle gets no force from it.
  bar.wheelL = wheels[0];
  bar.wheelR = wheels[1];
  bar.antiRollVal = 5000;
  // Cleared so that the search at the end sees only messages logged during the simulated second.
  eng::Log::clear();
  h.seconds(1.0);
  // If neither wheel touched the ground, the checks below could pass without the bar having been
  // tried under load.
  ASSERT_TRUE(wheels[0]->isGrounded() || wheels[1]->isGrounded()) << "the axle must stand on the ground";
  const eng::Vec3 p = car.transform().position();
  const eng::Vec3 v = body.velocity();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_GT(p.y, 0.0f) << "the car stands on its wheels";
  // A travel of 0/0 would be a force the body refuses, every step.
  for (const eng::LogLine& line : eng::Log::lines())
    EXPECT_EQ(line.text.find("is not valid"), std::string::npos) << line.text;
}

}  // namespace
