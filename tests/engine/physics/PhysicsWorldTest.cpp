// The physics step: triggers and collisions delivered to behaviours, the
// layer matrix, ignored pairs and gravity.

#include "engine/physics/PhysicsWorld.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

// Writes down every contact call it gets, as "<hook> <other object>".
struct Recorder : Behaviour {
  std::vector<std::string> calls;
  std::vector<std::string>* copy = nullptr;  // outlives a recorder whose object goes
  // Runs last in note(), after the call has been written down, so a reaction that destroys or
  // deactivates an object still leaves the call that set it off in the list.
  std::function<void(const std::string&, GameObject&)> react;
  // Taken on enter only, so it describes the first touch and is not overwritten by the stays that
  // follow.
  Collision lastCollision;
  std::vector<ContactPoint> lastContacts;

  // The other object's name is read before react runs, because react may destroy that object.
  void note(const char* hook, GameObject& other) {
    calls.push_back(std::string(hook) + " " + other.name);
    if (copy) copy->push_back(calls.back());
    if (react) react(hook, other);
  }
  void onTriggerEnter(Collider& c) override { note("triggerEnter", c.gameObject()); }
  void onTriggerStay(Collider& c) override { note("triggerStay", c.gameObject()); }
  void onTriggerExit(Collider& c) override { note("triggerExit", c.gameObject()); }
  // The collision and its contact points are stored before note(), so that a react function can
  // already read them.
  void onCollisionEnter(const Collision& c) override {
    lastCollision = c;
    lastContacts.assign(c.contacts.begin(), c.contacts.end());
    note("collisionEnter", *c.gameObject);
  }
  void onCollisionStay(const Collision& c) override { note("collisionStay", *c.gameObject); }
  void onCollisionExit(const Collision& c) override { note("collisionExit", *c.gameObject); }

  // Matches the whole text, hook and object name together: "triggerEnter Ball" does not count an
  // enter from any other object.
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// The position is the centre and the size is the full edge length. There is no Rigidbody, so the
// box is static unless the caller adds one, as the truck and the thrower do.
GameObject& box(World& w, const char* name, Vec3 pos, Vec3 size, int layer = 0) {
  GameObject& o = w.create(name);
  o.setLayer(layer);
  o.transform().setPosition(pos);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

// A dynamic sphere of radius 0.25, so one at rest on a surface has its centre 0.25 above it. That
// is where the 0.25 in the height checks comes from.
GameObject& ball(World& w, const char* name, Vec3 pos, int layer = 0) {
  GameObject& o = w.create(name);
  o.setLayer(layer);
  o.transform().setPosition(pos);
  o.addComponent<SphereCollider>().setRadius(0.25f);
  o.addComponent<Rigidbody>();
  return o;
}

struct Ground : ::testing::Test {
  test::SimHarness h;
  // Members are built in this order: the world comes from the harness and the floor is made in the
  // world, so neither can be moved above what it uses.
  World& w = h.world();
  // The top face lies at y = -0.5 + 0.5 = 0, so heights in these tests are heights above the
  // floor. It reaches 10 m each way in x and z.
  GameObject& floor = box(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
};

TEST_F(Ground, a_body_landing_on_the_floor_enters_a_collision_then_stays) {
  GameObject& b = ball(w, "Ball", {0, 2, 0});
  auto& onBall = b.addComponent<Recorder>();
  auto& onFloor = floor.addComponent<Recorder>();
  // The ball's underside starts 1.75 m up. With gravity near 9.8 that takes about 0.6 s to fall,
  // so half a second ends just before contact.
  h.seconds(0.5);
  EXPECT_EQ(onBall.calls, std::vector<std::string>{}) << "still falling";
  h.seconds(1.0);
  // Stops the test if there was no enter, since the checks below read what the enter stored.
  ASSERT_EQ(onBall.count("collisionEnter Floor"), 1);
  EXPECT_EQ(onFloor.count("collisionEnter Ball"), 1);
  EXPECT_GT(onBall.count("collisionStay Floor"), 10);
  EXPECT_EQ(onBall.count("collisionExit Floor"), 0);
  EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);

  // As the ball sees it: the floor pushed it up, and came at it from below.
  const Collision& c = onBall.lastCollision;
  EXPECT_EQ(c.collider, floor.getComponent<BoxCollider>());
  // The floor has no Rigidbody, so the ball is told of a collider but of no body; the floor's own
  // record does name the ball's body.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.transform, &floor.transform());
  ASSERT_FALSE(onBall.lastContacts.empty());
  EXPECT_NEAR(onBall.lastContacts[0].normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(onBall.lastContacts[0].point.y, 0.0f, 0.1f);  // it hit at speed: some overlap
  EXPECT_EQ(onBall.lastContacts[0].otherCollider, c.collider);
  // Relative velocity is the other side's minus one's own: the floor's 0 minus the ball's roughly
  // -5.9 gives a positive y here, and the floor sees the same value negated.
  EXPECT_GT(c.relativeVelocity.y, 5.0f);  // fell about 1.75 m
  EXPECT_GT(c.impulse.y, 0.0f);
  // The floor's side of it points the other way.
  EXPECT_LT(onFloor.lastContacts[0].normal.y, -0.99f);
  EXPECT_LT(onFloor.lastCollision.relativeVelocity.y, -5.0f);
  EXPECT_EQ(onFloor.lastCollision.rigidbody, b.getComponent<Rigidbody>());

  // Lifted off, it exits once.
  b.getComponent<Rigidbody>()->setPosition({0, 5, 0});
  // Three frames are enough for a step to notice the parting, and far too few for the ball to fall
  // 5 m and touch again.
  h.frames(3);
  EXPECT_EQ(onBall.count("collisionExit Floor"), 1);
  EXPECT_EQ(onFloor.count("collisionExit Ball"), 1);
}

TEST_F(Ground, a_body_passing_through_a_trigger_enters_and_exits_once_each) {
  // The zone fills y from 1.75 to 2.25. The ball touches it with its centre at 2.5 and leaves at
  // 1.5, well above the floor, so the whole passage is over within the two seconds.
  GameObject& zone = box(w, "Zone", {0, 2, 0}, {2, 0.5f, 2});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  auto& onZone = zone.addComponent<Recorder>();
  GameObject& b = ball(w, "Ball", {0, 4, 0});
  auto& onBall = b.addComponent<Recorder>();
  h.seconds(2.0);
  EXPECT_EQ(onZone.count("triggerEnter Ball"), 1);
  EXPECT_EQ(onZone.count("triggerExit Ball"), 1);
  EXPECT_EQ(onBall.count("triggerEnter Zone"), 1);
  EXPECT_EQ(onBall.count("triggerExit Zone"), 1);
  // Enter, stays, exit, in that order; no collision calls for a trigger.
  ASSERT_GE(onZone.calls.size(), 2u);
  EXPECT_EQ(onZone.calls.front(), "triggerEnter Ball");
  EXPECT_EQ(onZone.calls.back(), "triggerExit Ball");
  EXPECT_EQ(onZone.count("collisionEnter Ball"), 0);
  // A static trigger does not notice the static floor.
  EXPECT_EQ(onZone.count("triggerEnter Floor"), 0);
}

TEST_F(Ground, a_kinematic_vehicle_driven_through_a_route_marker_sets_it_off_once) {
  GameObject& marker = box(w, "Marker", {0, 1, 5}, {4, 2, 1});
  marker.tag = "Cube";
  marker.getComponent<BoxCollider>()->setTrigger(true);
  GameObject& truck = box(w, "Truck", {0, 1, 0}, {2, 1.5f, 3});
  auto& body = truck.addComponent<Rigidbody>();
  body.setKinematic(true);
  auto& onTruck = truck.addComponent<Recorder>();
  for (int i = 1; i <= 60; ++i) {
    // The truck is 3 m long and the marker spans z from 4.5 to 5.5. At 0.2 m a frame they meet
    // near z = 3 (i = 15) and part near z = 7 (i = 35); the drive ends at 12, well clear.
    body.movePosition({0, 1, 0.2f * static_cast<float>(i)});
    h.frames(1);
  }
  EXPECT_EQ(onTruck.count("triggerEnter Marker"), 1);
  EXPECT_EQ(onTruck.count("triggerExit Marker"), 1);
  // The kinematic truck and the static floor under it do not collide.
  EXPECT_EQ(onTruck.count("collisionEnter Floor"), 0);
}

TEST_F(Ground, a_body_hears_about_the_triggers_of_its_child_colliders) {
  GameObject& b = ball(w, "Ball", {0, 3, 0});
  // The sensor has no body of its own; its collider attaches to the Rigidbody of the parent, which
  // is why the parent's behaviours hear its trigger calls too.
  GameObject& sensor = w.create("Sensor", &b.transform());
  auto& s = sensor.addComponent<SphereCollider>();
  s.setRadius(0.6f);
  s.setTrigger(true);
  auto& onBody = b.addComponent<Recorder>();
  auto& onSensor = sensor.addComponent<Recorder>();
  EXPECT_EQ(s.attachedRigidbody(), b.getComponent<Rigidbody>());
  h.seconds(1.5);
  // The sensor reaches the floor before the ball does.
  EXPECT_EQ(onSensor.count("triggerEnter Floor"), 1);
  EXPECT_EQ(onBody.count("triggerEnter Floor"), 1);
  EXPECT_EQ(onBody.count("collisionEnter Floor"), 1);
  // Sharing goes one way: the body hears its child's triggers, but a solid contact of the ball's
  // own collider is not passed down to the child.
  EXPECT_EQ(onSensor.count("collisionEnter Floor"), 0);
  // The trigger rides along with the body.
  EXPECT_NEAR(s.bounds().center.y, b.transform().position().y, 1e-3f);
}

TEST_F(Ground, a_callback_that_destroys_the_other_object_hears_no_more_of_it) {
  GameObject& zone = box(w, "Zone", {0, 0.5f, 0}, {3, 1, 3});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  auto& first = zone.addComponent<Recorder>();
  auto& second = zone.addComponent<Recorder>();
  // Acts on the enter alone. A stay or exit arriving after the destroy would therefore show up in
  // the list rather than be hidden by a second destroy.
  first.react = [&](const std::string& hook, GameObject& other) {
    if (hook == "triggerEnter") w.destroy(&other);
  };
  GameObject& b = ball(w, "Ball", {0, 0.5f, 0});
  std::vector<std::string> ballCalls;
  b.addComponent<Recorder>().copy = &ballCalls;
  // Several fixed steps in one frame: the ball is still there for the
  // later ones, until the end of the frame.
  w.setTimeScale(4.0f);
  h.frames(1);
  EXPECT_EQ(first.calls, std::vector<std::string>{"triggerEnter Ball"});
  // The second recorder sits on the same zone, yet misses even the enter: once the first has
  // destroyed the ball, delivery of that same contact stops.
  EXPECT_EQ(second.calls, std::vector<std::string>{});
  // The ball may have heard of the zone before the zone's call (sides go in
  // a fixed order), but nothing after it.
  EXPECT_LE(ballCalls.size(), 1u);
  for (const std::string& call : ballCalls) EXPECT_EQ(call, "triggerEnter Zone");
  // Further frames, with the ball now really gone, show that its removal does not send a late
  // exit.
  h.frames(5);
  EXPECT_EQ(first.calls, std::vector<std::string>{"triggerEnter Ball"});
  EXPECT_LE(ballCalls.size(), 1u);
  EXPECT_EQ(w.find("Ball"), nullptr);
}

TEST_F(Ground, a_callback_that_deactivates_its_own_object_gets_no_further_calls) {
  GameObject& b = ball(w, "Ball", {0, 0.3f, 0});
  auto& first = b.addComponent<Recorder>();
  auto& second = b.addComponent<Recorder>();
  // Reacts to whichever call comes first. The exact lists below then show that deactivation brings
  // neither a stay nor an exit, and that the second recorder on the object misses the enter as
  // well.
  first.react = [&](const std::string&, GameObject&) { b.setActive(false); };
  h.frames(10);
  EXPECT_EQ(first.calls, std::vector<std::string>{"collisionEnter Floor"});
  EXPECT_EQ(second.calls, std::vector<std::string>{});
}

TEST_F(Ground, a_trigger_switched_off_while_touched_exits_but_a_destroyed_object_goes_quietly) {
  // Three separate pairs, 3 m apart so that none touches another's zone. Each ball starts inside
  // its zone and comes to rest on the floor still inside it, so an exit can only come from what is
  // done to the zone.
  GameObject& zoneA = box(w, "ZoneA", {0, 0.5f, 0}, {1, 1, 1});
  GameObject& zoneB = box(w, "ZoneB", {3, 0.5f, 0}, {1, 1, 1});
  GameObject& zoneC = box(w, "ZoneC", {6, 0.5f, 0}, {1, 1, 1});
  for (GameObject* z : {&zoneA, &zoneB, &zoneC}) z->getComponent<BoxCollider>()->setTrigger(true);
  GameObject& a = ball(w, "A", {0, 0.3f, 0});
  GameObject& b = ball(w, "B", {3, 0.3f, 0});
  GameObject& c = ball(w, "C", {6, 0.3f, 0});
  auto& onA = a.addComponent<Recorder>();
  auto& onB = b.addComponent<Recorder>();
  auto& onC = c.addComponent<Recorder>();
  h.frames(5);
  ASSERT_EQ(onA.count("triggerEnter ZoneA"), 1);
  ASSERT_EQ(onB.count("triggerEnter ZoneB"), 1);
  ASSERT_EQ(onC.count("triggerEnter ZoneC"), 1);

  zoneA.getComponent<BoxCollider>()->setEnabled(false);  // switched off
  w.destroy(zoneB.getComponent<BoxCollider>());          // the collider alone removed
  w.destroy(&zoneC);                                     // the whole object goes
  h.frames(5);
  EXPECT_EQ(onA.count("triggerExit ZoneA"), 1);
  EXPECT_EQ(onB.count("triggerExit ZoneB"), 1);
  EXPECT_EQ(onC.count("triggerExit ZoneC"), 0);
  // Switched on again while still overlapping: a fresh enter.
  zoneA.getComponent<BoxCollider>()->setEnabled(true);
  h.frames(3);
  // The count includes the enter from before the switch-off, so 2 means exactly one new one.
  EXPECT_EQ(onA.count("triggerEnter ZoneA"), 2);
}

TEST_F(Ground, layers_that_do_not_collide_pass_through_each_other) {
  floor.setLayer(9);
  Physics::ignoreLayerCollision(9, 12);
  // Asked with the layers swapped: the matrix is symmetric, so setting (9, 12) also sets (12, 9).
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(12, 9));
  GameObject& ghost = ball(w, "Ghost", {0, 1, 0}, 12);
  GameObject& solid = ball(w, "Solid", {3, 1, 0}, 0);
  h.seconds(1.0);
  // With nothing to stop it, one second of free fall takes the ghost from 1 to about -3.9, far
  // below the floor.
  EXPECT_LT(ghost.transform().position().y, -2.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.25f, 0.02f);
  // Raycasts do not care about the matrix, only about their mask.
  EXPECT_TRUE(Physics::raycast({0, 5, 0}, kDown));
}

TEST_F(Ground, an_ignored_pair_of_colliders_does_not_touch_until_the_ignore_is_lifted) {
  // A grenade thrown from inside the thrower's capsule ignores the thrower.
  GameObject& thrower = box(w, "Thrower", {0, 1, 0}, {1, 2, 1});
  thrower.addComponent<Rigidbody>().setKinematic(true);
  // The thrower fills y from 0 to 2, straight below the grenade. Ignored, the grenade comes to
  // rest at 0.25 on the floor; otherwise it stops at 2 + 0.25 = 2.25.
  GameObject& grenade = ball(w, "Grenade", {0, 2.5f, 0});
  Physics::ignoreCollision(*grenade.getComponent<Collider>(), *thrower.getComponent<Collider>());
  // The arguments are swapped on purpose, as an ignored pair has no order.
  EXPECT_TRUE(Physics::getIgnoreCollision(*thrower.getComponent<Collider>(), *grenade.getComponent<Collider>()));
  h.seconds(1.0);
  EXPECT_NEAR(grenade.transform().position().y, 0.25f, 0.03f) << "fell through the thrower to the floor";
  Physics::ignoreCollision(*grenade.getComponent<Collider>(), *thrower.getComponent<Collider>(), false);
  grenade.getComponent<Rigidbody>()->setPosition({0, 2.5f, 0});
  // Setting the position does not stand in for stopping the body, so the velocity is cleared too
  // and the second drop starts from rest like the first.
  grenade.getComponent<Rigidbody>()->setVelocity(kZero);
  h.seconds(1.0);
  EXPECT_NEAR(grenade.transform().position().y, 2.25f, 0.03f) << "rests on the thrower";
}

TEST(PhysicsWorld, gravity_set_by_a_scene_is_back_to_normal_in_the_next) {
  test::SimHarness h;
  h.loadScene("Drop", [](World&) { Physics::setGravity({0, -3.5f, 0}); });
  EXPECT_EQ(Physics::gravity(), Vec3(0, -3.5f, 0));
  GameObject& b = ball(h.world(), "Ball", {0, 10, 0});
  h.seconds(1.0);
  // Half of 3.5 times one second squared is 1.75 m, so about 8.25 is expected. The tolerance
  // leaves room for the fall being summed in fixed steps.
  EXPECT_NEAR(b.transform().position().y, 10.0f - 0.5f * 3.5f, 0.1f);
  // The second scene sets nothing itself, so the default can only have come back through the
  // loading.
  h.loadScene("Next", [](World&) {});
  EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
}

TEST(PhysicsWorld, lists_the_colliders_in_the_world_for_a_navigation_bake) {
  test::SimHarness h;
  World& w = h.world();
  GameObject& crate = box(w, "Crate", {2, 0.5f, 0}, {1, 1, 1});
  crate.transform().setRotation(math::euler(0, 90, 0));
  crate.transform().setLocalScale({2, 1, 1});
  GameObject& b = ball(w, "Ball", {0, 3, 0});
  GameObject& off = box(w, "Off", {0, 0, 0}, {1, 1, 1});
  off.setActive(false);
  const auto& list = PhysicsWorld::current().colliders();
  // The crate and the ball. The inactive box is left out, and this test does not use the Ground
  // fixture, so there is no floor to count.
  ASSERT_EQ(list.size(), 2u);
  const Collider* crateCollider = crate.getComponent<Collider>();
  EXPECT_TRUE(crateCollider->isStatic());
  EXPECT_FALSE(b.getComponent<Collider>()->isStatic());
  const ColliderShape s = crateCollider->worldShape();
  EXPECT_EQ(s.kind, ColliderKind::Box);
  // The shape's size is scaled but stays in the box's own axes: 1 m times a scale of 2 is 2 along
  // x, whatever the rotation. Only the bounds below follow the turn.
  EXPECT_NEAR(s.size.x, 2.0f, 1e-5f);
  EXPECT_NEAR(s.center.x, 2.0f, 1e-5f);
  // Turned a quarter about y, the 2 m side lies along z.
  const Bounds bounds = crateCollider->bounds();
  EXPECT_NEAR(bounds.size().z, 2.0f, 1e-3f);
  EXPECT_NEAR(bounds.size().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
