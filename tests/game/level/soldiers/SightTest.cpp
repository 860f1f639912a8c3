#include "game/level/soldiers/Sight.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SimHarness.h"

namespace {

// A soldier whose eye is inside its own body capsule, an enemy 10 m ahead,
// and (when asked) a wall between them.
struct Lines {
  eng::test::SimHarness h;
  eng::GameObject& soldier = body("Soldier", {0, 0, 0});
  eng::GameObject& enemy = body("Enemy", {0, 0, 10});

  eng::GameObject& body(const char* name, eng::Vec3 at) {
    eng::GameObject& o = h.world().create(name);
    o.transform().setPosition(at);
    o.addComponent<eng::Rigidbody>().setKinematic(true);
    eng::CapsuleCollider& c = o.addComponent<eng::CapsuleCollider>();
    c.setRadius(0.4f);
    c.setHeight(1.8f);
    c.setCenter({0, 0.9f, 0});
    // Hit boxes on the body, as the soldiers carry them.
    eng::GameObject& chest = h.world().create("Chest", &o.transform());
    chest.transform().setLocalPosition({0, 1.2f, 0});
    chest.addComponent<eng::BoxCollider>().setSize({0.6f, 0.6f, 0.4f});
    return o;
  }
  void wall(float z) {
    eng::GameObject& w = h.world().create("Wall");
    w.transform().setPosition({0, 1, z});
    w.addComponent<eng::BoxCollider>().setSize({4, 4, 0.5f});
  }
  bool blocked(eng::Vec3 from) {
    h.frames(1);
    return Marlowen::sight::blocked(from, enemy.transform().position() + eng::Vec3(0, 1.2f, 0),
                                    eng::kDefaultRaycastLayers, {&soldier.transform(), &enemy.transform()});
  }
};

TEST(Sight, the_ends_own_bodies_never_block_a_line_but_a_wall_does_even_from_inside_the_body) {
  const eng::Vec3 eyeInsideBody{0, 1.2f, 0};
  {
    Lines open;
    EXPECT_FALSE(open.blocked(eyeInsideBody));
  }
  for (float z : {0.6f, 5.0f, 9.3f}) {
    Lines walled;
    walled.wall(z);
    EXPECT_TRUE(walled.blocked(eyeInsideBody)) << "a wall at z " << z;
  }
}

}  // namespace
