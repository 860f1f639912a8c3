/*
 * Loads scenes through the harness and checks that a surface in them leaves a navigation mesh
 * behind, made from the static colliders on its layers. No test calls bake: loading the scene has
 * to trigger it, and the tests then ask the world's NavMeshWorld or an agent for the result.
 * Loading a scene with no surface has to take the mesh away again.
 */
#include "engine/nav/NavMeshSurface.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

GameObject& box(World& w, const char* name, Vec3 position, Vec3 size, int layer = 0) {
  GameObject& o = w.create(name);
  o.setLayer(layer);
  o.transform().setPosition(position);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

// A yard of floor with four kinds of box standing on it: a solid crate, a
// trigger, a crate with a rigid body and a crate on a layer the surface
// leaves out. Only the solid crate may cut the mesh.
void yard(World& w) {
  // The floor's centre is half its height below zero, so its top lies at y = 0 and the boxes
  // centred at 0.5 stand on it.
  box(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  box(w, "Crate", {-5, 0.5f, 0}, {2, 1, 2});
  box(w, "Trigger", {0, 0.5f, 5}, {2, 1, 2}).getComponent<BoxCollider>()->setTrigger(true);
  box(w, "Barrel", {5, 0.5f, 0}, {2, 1, 2}).addComponent<Rigidbody>();
  box(w, "Decal", {0, 0.5f, -5}, {2, 1, 2}, 9);
  // Starts at x = 12, past the floor's edge at x = 10, so only the mesh collider can supply ground
  // there.
  MeshCollider& ramp = w.create("Ledge").addComponent<MeshCollider>();
  // A raised square of ground, given as two triangles, 3 m up.
  ramp.setMesh({{12, 3, -2}, {16, 3, -2}, {16, 3, 2}, {12, 3, 2}}, {0, 2, 1, 0, 3, 2});
  NavMeshSurface& surface = w.create("Navigation").addComponent<NavMeshSurface>();
  surface.layers = kAllLayers.without(9);
  surface.settings.agentRadius = 0.4f;
}

TEST(NavMeshSurface, a_scene_with_a_surface_is_baked_from_its_static_colliders_when_it_loads) {
  test::SimHarness h;
  h.loadScene("Yard", yard);
  NavMeshWorld& nav = h.world().system<NavMeshWorld>();
  ASSERT_TRUE(nav.hasMesh()) << nav.lastBakeMessage();
  EXPECT_FLOAT_EQ(nav.settings().agentRadius, 0.4f);

  NavHit hit;
  EXPECT_TRUE(nav.samplePosition({3, 0, 3}, 0.3f, hit));
  // The crate's sides are 1 m from this point and its top 1 m above, all beyond the 0.5 m reach.
  EXPECT_FALSE(nav.samplePosition({-5, 0, 0}, 0.5f, hit)) << "the crate cuts the floor";
  for (Vec3 under : {Vec3(0, 0, 5), Vec3(5, 0, 0), Vec3(0, 0, -5)})
    EXPECT_TRUE(nav.samplePosition(under, 0.3f, hit)) << "trigger, body or left-out layer at " << under.x << ", "
                                                       << under.z;
  EXPECT_TRUE(nav.samplePosition({14, 3, 0}, 0.3f, hit)) << "the mesh collider's ledge";
  EXPECT_NEAR(hit.position.y, 3, 0.06);
}

TEST(NavMeshSurface, the_mesh_goes_with_its_scene) {
  test::SimHarness h;
  h.loadScene("Yard", yard);
  NavMeshWorld& nav = h.world().system<NavMeshWorld>();
  ASSERT_TRUE(nav.hasMesh());

  h.loadScene("Menu", [](World& w) { w.create("Title"); });
  // The reference was taken before the second load, so the system must outlive the scene.
  EXPECT_FALSE(nav.hasMesh());
}

TEST(NavMeshSurface, agents_built_with_the_scene_find_the_mesh_and_walk) {
  test::SimHarness h;
  NavMeshAgent* agent = nullptr;
  h.loadScene("Yard", [&](World& w) {
    yard(w);
    GameObject& soldier = w.create("Soldier");
    soldier.transform().setPosition({-8, 0, -8});
    agent = &soldier.addComponent<NavMeshAgent>();
  });
  h.frames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->setDestination({8, 0, 8}));
  // The straight way is about 22.6 m, so the agent must average over 2.8 m/s to arrive.
  h.seconds(8);
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  const Vec3 at = agent->transform().position();
  EXPECT_LT(glm::length(Vec2(at.x - 8, at.z - 8)), 0.01f);
}

}  // namespace
}  // namespace eng
