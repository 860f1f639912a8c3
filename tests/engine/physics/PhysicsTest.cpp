// World queries: rays, casts and overlaps with masks and triggers.

#include "engine/physics/Physics.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

GameObject& box(World& w, const char* name, Vec3 pos, Vec3 size, int layer = 0) {
  GameObject& o = w.create(name);
  o.setLayer(layer);
  o.transform().setPosition(pos);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

// Three walls across the +z axis at 5, 10 and 15 m, on layers 0, 9 and 13.
struct Walls : ::testing::Test {
  // The harness comes first because the walls below are created in its world.
  test::SimHarness h;
  // The walls are 0.5 m thick, so a ray from the origin meets each one 0.25 m before its centre:
  // 4.75, 9.75 and 14.75.
  GameObject& near = box(h.world(), "Near", {0, 0, 5}, {4, 4, 0.5f}, 0);
  GameObject& mid = box(h.world(), "Mid", {0, 0, 10}, {4, 4, 0.5f}, 9);
  GameObject& far = box(h.world(), "Far", {0, 0, 15}, {4, 4, 0.5f}, 13);
};

TEST_F(Walls, raycast_reports_the_nearest_wall_on_the_mask) {
  struct Case {
    LayerMask mask;
    const char* expected;
    float distance;
  };
  // Each mask uncovers the next wall: walls on layers left out are passed through and do not block
  // the ray.
  const Case cases[] = {
      {kDefaultRaycastLayers, "Near", 4.75f},
      {LayerMask::layer(9) | LayerMask::layer(13), "Mid", 9.75f},
      {kAllLayers.without(0).without(9), "Far", 14.75f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit, Physics::kInfinity, c.mask)) << c.expected;
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // With no rigid body involved, the hit's transform is that of the collider's own object.
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
}

TEST_F(Walls, raycast_misses_walls_masked_out_or_beyond_reach) {
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, kForward, Physics::kInfinity, LayerMask::layer(4)));
  // A reach of 4.5 m ends 0.25 m before the face of the first wall.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, kForward, 4.5f));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, kBack));
  EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 4.5f}));
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast(Ray{{0, 0, 20}, kBack}, hit));
  EXPECT_EQ(hit.collider, far.getComponent<Collider>());
  // The segment starts between Mid and Far and also crosses Near, so the result shows that nearest
  // means nearest to the start, not to the origin.
  EXPECT_TRUE(Physics::linecast({0, 0, 12}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Mid");
}

TEST_F(Walls, ignore_raycast_layer_is_left_out_unless_asked_for) {
  // Moving the object to another layer must take effect on the very next query, with no frame in
  // between.
  near.setLayer(Layers::kIgnoreRaycast);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Mid");
  // The layer is left out by the default mask alone, so naming all layers brings the wall back.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit, Physics::kInfinity, kAllLayers));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
}

TEST_F(Walls, raycast_all_gives_every_wall_once_nearest_first) {
  // Made in another order than their distance, with one wall hit twice
  // by a second collider on the same object.
  box(h.world(), "Closest", {0, 0, 2}, {1, 1, 1});
  mid.addComponent<BoxCollider>().setSize({1, 1, 2});
  const std::vector<RaycastHit> hits = Physics::raycastAll({0, 0, 0}, kForward, 20.0f, kAllLayers);
  // Hits are counted by collider and not by object: four walls, plus the second box on Mid.
  ASSERT_EQ(hits.size(), 5u);
  std::vector<std::string> names;
  for (size_t i = 0; i < hits.size(); ++i) {
    names.push_back(hits[i].collider->gameObject().name);
    if (i > 0) {
      // Equal distances are allowed, so colliders that tie may come in either order.
      EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Closest", "Near", "Mid", "Mid", "Far"}));
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  // The second box on Mid is 2 m deep and is met at 9 m, before the wall's own face at 9.75. The
  // two hits share an object but not a collider.
  EXPECT_NE(hits[2].collider, hits[3].collider);
}

TEST_F(Walls, queries_see_a_collider_moved_this_frame) {
  // No frame runs in this test, so the queries themselves must pick up changed transforms. The
  // face is now at 3 - 0.25 = 2.75.
  near.transform().setPosition({0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit));
  EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
  // Ten metres up, the wall covers y from 8 to 12 and no longer crosses the ray.
  near.transform().setPosition({0, 10, 3});
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Mid");
  // A resize shows at once too.
  mid.getComponent<BoxCollider>()->setSize({4, 4, 4});
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit));
  // A depth of 4 brings the face forward to 10 - 2 = 8.
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

TEST_F(Walls, disabled_and_deactivated_colliders_are_not_hit) {
  // Two ways out of the world: switching off the component, and deactivating the whole object.
  // Both work at once, and switching back on does too.
  near.getComponent<BoxCollider>()->setEnabled(false);
  mid.setActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Far");
  near.getComponent<BoxCollider>()->setEnabled(true);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
}

TEST(PhysicsQueries, triggers_are_hit_as_the_query_asks) {
  test::SimHarness h;
  GameObject& zone = box(h.world(), "Zone", {0, 0, 3}, {2, 2, 2});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  box(h.world(), "Wall", {0, 0, 8}, {2, 2, 2});
  // Returns the name of the first object hit, or an empty string on a miss. The zone stands in
  // front of the wall, so its name means that triggers were counted.
  auto first = [](QueryTriggerInteraction q) {
    RaycastHit hit;
    return Physics::raycast({0, 0, 0}, kForward, hit, 20.0f, kAllLayers, q) ? hit.collider->gameObject().name
                                                                             : std::string();
  };
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
  EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
  // The global switch decides only for queries that leave the choice to it; Collide and Ignore
  // override it either way.
  Physics::setQueriesHitTriggers(false);
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall");
  EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

TEST(PhysicsQueries, a_collider_alone_is_met_where_the_worlds_ray_meets_it) {
  // A wall in front of a body's head and a standing capsule: each collider
  // answers for itself what the world's ray answers for it, past whatever
  // lies in front; a collider out of the world answers nothing.
  test::SimHarness h;
  World& w = h.world();
  GameObject& wall = box(w, "Wall", {0, 1, 5}, {4, 4, 0.5f});
  GameObject& soldier = w.create("Soldier");
  soldier.transform().setPosition({0, 0, 10});
  // The body has no collider of its own. The head is its child, so a hit on the head must report
  // this body and its transform.
  soldier.addComponent<Rigidbody>().setKinematic(true);
  GameObject& head = w.create("Head", &soldier.transform());
  head.transform().setLocalPosition({0, 1.6f, 0});
  auto& skull = head.addComponent<SphereCollider>();
  skull.setRadius(0.25f);
  GameObject& standing = w.create("Standing");
  standing.transform().setPosition({3, 1, 0});
  auto& pill = standing.addComponent<CapsuleCollider>();
  // Pairs a collider with a ray that would reach it if nothing else were there.
  struct Case {
    const char* what;
    const Collider* alone;
    Vec3 from;
    Vec3 toward;
  } cases[] = {
      {"the head, behind the wall", &skull, {0, 1.6f, 0}, kForward},
      {"the wall", wall.getComponent<BoxCollider>(), {0.3f, 0.2f, 0}, kForward},
      {"the capsule, from the side", &pill, {0, 1, 0}, kRight},
  };
  for (const Case& c : cases) {
    RaycastHit alone;
    // Asks the collider itself, so the wall standing in front of the head does not block the ray.
    ASSERT_TRUE(c.alone->raycast(c.from, c.toward, alone, 50.0f)) << c.what;
    EXPECT_EQ(alone.collider, c.alone) << c.what;
    // The world's ray, with everything in front of that collider moved away.
    RaycastHit world;
    // The casts give the list one common pointer type. Deactivating the others leaves the tested
    // collider as the only one the world's ray can meet.
    for (const Collider* other : {static_cast<const Collider*>(wall.getComponent<BoxCollider>()),
                                  static_cast<const Collider*>(&skull), static_cast<const Collider*>(&pill)})
      if (other != c.alone) const_cast<Collider*>(other)->gameObject().setActive(false);
    ASSERT_TRUE(Physics::raycast(c.from, c.toward, world, 50.0f)) << c.what;
    EXPECT_EQ(world.collider, c.alone) << c.what;
    // Compared exactly, with no tolerance: both ways of asking must give the very same numbers,
    // not just close ones.
    EXPECT_EQ(alone.distance, world.distance) << c.what;
    EXPECT_EQ(alone.point, world.point) << c.what;
    EXPECT_EQ(alone.normal, world.normal) << c.what;
    EXPECT_EQ(alone.rigidbody, world.rigidbody) << c.what;
    EXPECT_EQ(alone.transform, world.transform) << c.what;
    // Everything is switched back on before the next case, which may test a collider that was just
    // turned off.
    for (GameObject* o : {&wall, &head, &standing}) o->setActive(true);
  }
  RaycastHit none;
  EXPECT_FALSE(skull.raycast({0, 1.6f, 0}, kBack, none, 50.0f)) << "it lies the other way";
  // The head's near side is 9.75 m away, well past a reach of 5.
  EXPECT_FALSE(skull.raycast({0, 1.6f, 0}, kForward, none, 5.0f)) << "beyond the reach";
  standing.setActive(false);
  // The wall and the head stay active, but a collider whose own object is inactive gives no hit
  // even when asked directly.
  EXPECT_FALSE(pill.raycast({0, 1, 0}, kRight, none, 50.0f)) << "not in the world";
}

TEST(PhysicsQueries, a_body_reports_the_child_collider_that_was_hit) {
  test::SimHarness h;
  World& w = h.world();
  GameObject& soldier = w.create("Soldier");
  soldier.transform().setPosition({0, 0, 10});
  auto& body = soldier.addComponent<Rigidbody>();
  body.setKinematic(true);
  soldier.addComponent<CapsuleCollider>();
  GameObject& head = w.create("Head", &soldier.transform());
  head.transform().setLocalPosition({0, 1.6f, 0});
  // The child gets a layer of its own, so that a mask can tell the head from the rest of the body.
  head.setLayer(13);
  head.addComponent<SphereCollider>().setRadius(0.25f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 1.6f, 0}, kForward, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &head);
  EXPECT_EQ(hit.rigidbody, &body);
  // The collider names the part that was hit, while rigidbody and transform point to the parent
  // that carries the body. Damage code can thus tell a head shot from its owner.
  EXPECT_EQ(hit.transform, &soldier.transform());
  EXPECT_NEAR(hit.distance, 9.75f, 1e-3f);
  // The head's layer, not the body's, decides.
  EXPECT_FALSE(Physics::raycast({0, 1.6f, 0}, kForward, hit, Physics::kInfinity, kAllLayers.without(13)));
  // With the head masked out, a ray through the body's middle still hits the capsule, so leaving
  // out a child's layer does not hide its parent.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, kForward, hit, Physics::kInfinity, kAllLayers.without(13)));
  EXPECT_EQ(&hit.collider->gameObject(), &soldier);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-2f);
}

TEST(PhysicsQueries, sphere_and_capsule_casts_stop_where_the_shape_touches) {
  test::SimHarness h;
  box(h.world(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
  box(h.world(), "Wall", {0, 1, 6}, {4, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::sphereCast({0, 1, 0}, 0.5f, kForward, hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject().name, "Wall");
  // The distance is how far the sphere's centre travels, not where it touches. The wall's face is
  // at z = 5.5, less the radius of 0.5.
  EXPECT_NEAR(hit.distance, 5.0f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
  ASSERT_TRUE(Physics::sphereCast({0, 3, 0}, 0.5f, kDown, hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject().name, "Floor");
  // From a height of 3 m, the centre stops a radius above the floor: 3 - 0.5 = 2.5.
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f);
  // Resting on the floor and moving along it does not count as hitting it.
  EXPECT_FALSE(Physics::sphereCast({0, 0.5f, -5}, 0.5f, kBack, hit, 10.0f));
  // A standing capsule swept sideways meets the wall with its side.
  ASSERT_TRUE(Physics::capsuleCast({0, 0.6f, 0}, {0, 1.4f, 0}, 0.3f, kForward, hit, 10.0f));
  // The same sum with the capsule's radius: 5.5 - 0.3 = 5.2.
  EXPECT_NEAR(hit.distance, 5.2f, 0.02f);
  // The capsule's lowest point is 2.6 - 0.3 = 2.3, which clears the wall's top at y = 2.
  EXPECT_FALSE(Physics::capsuleCast({0, 2.6f, 0}, {0, 3.4f, 0}, 0.3f, kForward, hit, 10.0f));
}

TEST(PhysicsQueries, a_capsule_check_tells_whether_there_is_room_to_stand) {
  test::SimHarness h;
  World& w = h.world();
  box(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  // The ceiling reaches only 2 m from the middle along x and z, so x = 5 is in the open.
  box(w, "Ceiling", {0, 1.55f, 0}, {4, 0.1f, 4});  // a crawl space 1.5 m high
  // The crouched player's own capsule, on the player's layer.
  GameObject& player = w.create("Player");
  player.setLayer(11);
  player.transform().setPosition({0, 0.6f, 0});
  auto& capsule = player.addComponent<CapsuleCollider>();
  capsule.setHeight(1.2f);
  capsule.setRadius(0.4f);

  // The player's own layer must be left out, or its capsule would count as an obstacle wherever it
  // stands.
  const LayerMask blocking = kDefaultRaycastLayers.without(11);
  // The two points are the centres of the capsule's round ends. The lower end reaches down to 0.45
  // - 0.4 = 0.05 and the upper one up to 1.6 + 0.4 = 2, so the floor does not count as an
  // obstacle.
  auto roomToStand = [&](Vec3 feet) {
    // A standing capsule 2 m tall, its ends 0.4 m in from top and bottom,
    // lifted clear of the floor.
    return !Physics::checkCapsule(feet + Vec3(0, 0.45f, 0), feet + Vec3(0, 1.6f, 0), 0.4f, blocking);
  };
  // The ceiling's underside is at 1.5 m, and a 2 m capsule does not fit under it.
  EXPECT_FALSE(roomToStand({0, 0, 0}));
  EXPECT_TRUE(roomToStand({5, 0, 0}));
  // The crouched player crawls out from under the ceiling: room there.
  player.transform().setPosition({5, 0.6f, 0});
  EXPECT_TRUE(roomToStand({5, 0, 0}));
  // Leaving its own layer out matters: its capsule fills the check.
  EXPECT_TRUE(Physics::checkCapsule({5, 0.45f, 0}, {5, 1.6f, 0}, 0.4f));
}

TEST(PhysicsQueries, overlap_sphere_finds_what_it_touches_on_the_mask) {
  test::SimHarness h;
  World& w = h.world();
  box(w, "Crate", {1, 0, 0}, {1, 1, 1});
  box(w, "Barrel", {0, 0, 2.2f}, {1, 1, 1}, 12);
  box(w, "FarCrate", {6, 0, 0}, {1, 1, 1});
  GameObject& mine = w.create("Mine");
  mine.transform().setPosition({-1.5f, 0, 0});
  auto& sphere = mine.addComponent<SphereCollider>();
  sphere.setTrigger(true);
  sphere.setRadius(0.2f);

  // Sorts the names, so the checks do not depend on the order in which an overlap lists its finds.
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name);
    std::sort(out.begin(), out.end());
    return out;
  };
  // Touching is enough: the barrel's near side is at z = 1.7, inside the radius of 2, though its
  // centre at 2.2 is not. The far crate begins at x = 5.5.
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"Barrel", "Crate", "Mine"}));
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2.0f, kAllLayers, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Barrel", "Crate"}));
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2.0f, LayerMask::layer(12))),
            (std::vector<std::string>{"Barrel"}));
  // The far crate's top is at y = 0.5. A sphere of radius 0.6 reaches down to 0.4 from a height of
  // 1, but only to 0.6 from 1.2.
  EXPECT_TRUE(Physics::checkSphere({6, 1, 0}, 0.6f));
  EXPECT_FALSE(Physics::checkSphere({6, 1.2f, 0}, 0.6f));
  // A thin capsule lying along x ends at 3.1, short of the far crate, and passes the barrel by
  // well over a metre.
  EXPECT_EQ(names(Physics::overlapCapsule({-3, 0, 0}, {3, 0, 0}, 0.1f)), (std::vector<std::string>{"Crate", "Mine"}));
}

TEST(PhysicsQueries, a_mesh_collider_is_hit_on_its_triangles_where_its_object_stands) {
  test::SimHarness h;
  GameObject& ground = h.world().create("Terrain");
  ground.transform().setPosition({10, 1, 0});
  // Doubling x and z makes the quad cover x from 8 to 12 and z from -2 to 2 in the world; heights
  // keep their scale.
  ground.transform().setLocalScale({2, 1, 2});
  // A 2 x 2 quad in local space, raised at one corner.
  auto& mesh = ground.addComponent<MeshCollider>();
  // The last triangle names vertex 7, but there are only four. It is logged and dropped, and the
  // two good triangles stay.
  mesh.setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 1, 1}, {-1, 0, 1}}, {0, 3, 2, 0, 2, 1, 0, 2, 7});
  EXPECT_TRUE(h.logged("MeshCollider on 'Terrain': 3 indices do not make whole triangles"));
  RaycastHit hit;
  // Local (-0.75, 0.5) lies in the first triangle, an eighth of the way up.
  ASSERT_TRUE(Physics::raycast({8.5f, 5, 1}, kDown, hit));
  EXPECT_EQ(hit.collider, &mesh);
  // The height in that triangle is (x + 1) / 2, so x = -0.75 gives 0.125, on top of the object's
  // own height of 1.
  EXPECT_NEAR(hit.point.y, 1.125f, 1e-3f);
  EXPECT_FALSE(Physics::raycast({5, 5, 0}, kDown)) << "beyond the scaled quad";
  // The triangles a navigation bake reads are in world space too.
  std::vector<Vec3> verts;
  std::vector<int> tris;
  mesh.worldTriangles(verts, tris);
  ASSERT_EQ(verts.size(), 4u);
  // Six indices are the two valid triangles; the rejected one must not reach the bake either.
  EXPECT_EQ(tris.size(), 6u);
  // The raised corner (1, 1, 1) is scaled to (2, 1, 2) and then moved by (10, 1, 0).
  EXPECT_EQ(verts[2], Vec3(12, 2, 2));
}

TEST(PhysicsQueries, bad_numbers_are_logged_and_find_nothing) {
  test::SimHarness h;
  box(h.world(), "Wall", {0, 0, 5}, {4, 4, 1});
  RaycastHit hit;
  // A NaN in the origin is caught and logged before the query runs, and the answer is a plain
  // miss.
  EXPECT_FALSE(Physics::raycast({0, NAN, 0}, kForward, hit));
  EXPECT_TRUE(h.logged("Physics.raycast"));
  EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, -1.0f, kForward, hit));
  EXPECT_TRUE(h.logged("Physics.sphereCast: radius -1 is not valid"));
  // A bad radius gives an empty list, so a caller can loop over the result without a special case.
  EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, NAN).empty());
  // Zero direction or distance is not an error: there is just nothing there.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, kZero));
  // A negative reach is a miss as well, even with the wall straight ahead.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, kForward, -1.0f));
}

}  // namespace
}  // namespace eng
