// Wheeled vehicles: suspension, drive, steering and brakes.

#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

// A one-tonne car on a wide floor: wheels 0 and 1 in front, 2 and 3 behind.
struct Car : ::testing::Test {
  test::SimHarness h;
  World& w = h.world();
  GameObject& car = w.create("Jeep");
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;

  Car() {
    GameObject& floor = w.create("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({400, 1, 400});
    World::BuildScope scope(w);
    car.transform().setPosition({0, 1, 0});
    car.addComponent<BoxCollider>().setSize({1.8f, 0.6f, 4});
    body = &car.addComponent<Rigidbody>();
    body->setMass(1000);
    for (Vec3 at : {Vec3(-0.8f, -0.2f, 1.4f), Vec3(0.8f, -0.2f, 1.4f), Vec3(-0.8f, -0.2f, -1.4f),
                    Vec3(0.8f, -0.2f, -1.4f)}) {
      GameObject& o = w.create("Wheel", &car.transform());
      o.transform().setLocalPosition(at);
      auto& wheel = o.addComponent<WheelCollider>();
      wheel.radius = 0.35f;
      wheel.suspensionDistance = 0.3f;
      wheels.push_back(&wheel);
    }
  }
  void drive(float torque, float steer, float brake = 0) {
    for (size_t i = 0; i < wheels.size(); ++i) {
      wheels[i]->motorTorque = i >= 2 ? torque : 0.0f;
      wheels[i]->steerAngle = i < 2 ? steer : 0.0f;
      wheels[i]->brakeTorque = brake;
    }
  }
};

TEST_F(Car, settles_on_its_suspension_with_every_wheel_grounded) {
  h.seconds(2.0);
  for (WheelCollider* wheel : wheels) {
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_EQ(wheel->attachedRigidbody(), body);
    WheelHit hit;
    ASSERT_TRUE(wheel->getGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    EXPECT_EQ(&hit.collider->gameObject(), w.find("Floor"));
    // Each carries about a quarter of the weight.
    EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 150.0f);
    Vec3 pos;
    Quat rot;
    wheel->getWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, wheel->radius, 0.02f);
  }
  // The body rides above the ground, level, and has not drifted.
  const Vec3 p = car.transform().position();
  EXPECT_GT(p.y, 0.7f);
  EXPECT_LT(p.y, 0.95f);
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_NEAR(p.z, 0.0f, 0.01f);
  EXPECT_NEAR(car.transform().up().y, 1.0f, 1e-3f);
  // At rest it reads at rest: the wheels' push and gravity cancel in one step.
  EXPECT_LT(math::magnitude(body->velocity()), 0.02f);
}

TEST_F(Car, drives_forward_under_motor_torque_and_turns_with_the_steering) {
  h.seconds(1.0);
  drive(400, 0);
  h.seconds(3.0);
  const Vec3 straight = car.transform().position();
  EXPECT_GT(straight.z, 5.0f);
  EXPECT_NEAR(straight.x, 0.0f, 0.05f);
  EXPECT_GT(body->velocity().z, 3.0f);
  EXPECT_GT(wheels[2]->rpm(), 60.0f);
  EXPECT_GT(wheels[0]->rpm(), 60.0f) << "front wheels roll along too";

  // Steering right turns the heading toward +x; the car follows it.
  drive(400, 20);
  h.seconds(2.0);
  const Vec3 heading = car.transform().forward();
  EXPECT_GT(heading.x, 0.3f);
  EXPECT_GT(car.transform().position().x, straight.x + 1.0f);
  EXPECT_NEAR(car.transform().up().y, 1.0f, 0.05f) << "still on its wheels";
  // The visible front wheel turns with its steering.
  Vec3 pos;
  Quat rot;
  wheels[0]->getWorldPose(pos, rot);
  EXPECT_GT(math::angle(rot * kRight, car.transform().right()), 15.0f);

  // Left takes it back the other way.
  drive(400, -20);
  h.seconds(3.0);
  EXPECT_LT(car.transform().forward().x, heading.x - 0.3f);
}

TEST_F(Car, brakes_bring_it_to_a_stop) {
  h.seconds(1.0);
  drive(600, 0);
  h.seconds(2.0);
  ASSERT_GT(body->velocity().z, 3.0f);
  drive(0, 0, 3000);
  h.seconds(3.0);
  EXPECT_NEAR(body->velocity().z, 0.0f, 0.1f);
  EXPECT_NEAR(wheels[2]->rpm(), 0.0f, 5.0f);
}

TEST_F(Car, a_wheel_switched_off_and_on_again_rejoins_the_vehicle) {
  h.seconds(1.0);
  wheels[0]->setEnabled(false);
  EXPECT_FALSE(wheels[0]->isGrounded());
  h.seconds(1.0);
  // Three wheels: it tips toward the missing one.
  EXPECT_LT(car.transform().position().y, 0.8f);
  wheels[0]->setEnabled(true);
  h.seconds(2.0);
  for (WheelCollider* wheel : wheels) EXPECT_TRUE(wheel->isGrounded());
  EXPECT_NEAR(car.transform().up().y, 1.0f, 0.02f);
}

TEST_F(Car, a_kinematic_vehicle_holds_still_whatever_its_wheels_do) {
  h.seconds(1.0);
  const Vec3 parked = car.transform().position();
  body->setKinematic(true);
  drive(2000, 30);
  h.seconds(1.0);
  EXPECT_EQ(car.transform().position(), parked);
  body->setKinematic(false);
  h.seconds(1.0);
  EXPECT_GT(math::distance(car.transform().position(), parked), 0.5f);
}

}  // namespace
}  // namespace eng
