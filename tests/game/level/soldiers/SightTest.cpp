#include "game/level/soldiers/Sight.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SimHarness.h"

namespace {

// A soldier whose eye is inside its own body capsule, an enemy 10 m ahead,
// and (when asked) a wall between them. Without a body, the soldier is its
// hit boxes alone, as the level's soldiers are.
struct Lines {
  explicit Lines(bool withBody = true) : withBody(withBody) {}
  bool withBody;
  eng::test::SimHarness h;
  eng::GameObject& soldier = body("Soldier", {0, 0, 0});
  eng::GameObject& enemy = body("Enemy", {0, 0, 10});

  eng::GameObject& body(const char* name, eng::Vec3 at) {
    eng::GameObject& o = h.world().create(name);
    o.transform().setPosition(at);
    if (withBody) {
      o.addComponent<eng::Rigidbody>().setKinematic(true);
      eng::CapsuleCollider& c = o.addComponent<eng::CapsuleCollider>();
      c.setRadius(0.4f);
      c.setHeight(1.8f);
      c.setCenter({0, 0.9f, 0});
    }
    // Hit boxes on the body, as the soldiers carry them.
    part(o, "Chest", {0, 1.2f, 0}, {0.6f, 0.6f, 0.4f});
    return o;
  }
  void part(eng::GameObject& on, const char* name, eng::Vec3 local, eng::Vec3 size) {
    eng::GameObject& p = h.world().create(name, &on.transform());
    p.transform().setLocalPosition(local);
    p.addComponent<eng::BoxCollider>().setSize(size);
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
  for (const bool withBody : {true, false}) {
    for (const float z : {0.6f, 5.0f, 9.3f}) {
      Lines walled(withBody);
      walled.wall(z);
      EXPECT_TRUE(walled.blocked(eyeInsideBody)) << "a wall at z " << z << (withBody ? " with" : " without") << " a body";
    }
  }
}

TEST(Sight, a_line_through_several_of_its_own_parts_still_meets_the_wall_behind_them) {
  // From behind the soldier, through a pack, the chest and a pouch in front
  // (a ray that starts just inside a part still meets it, so each is left
  // where the line leaves it, not a step at a time).
  const eng::Vec3 behind{0, 1.2f, -2.0f};
  for (const bool walled : {false, true}) {
    Lines lines(false);
    lines.part(lines.soldier, "Pack", {0, 1.2f, -0.4f}, {0.4f, 0.5f, 0.3f});
    lines.part(lines.soldier, "Pouch", {0, 1.2f, 0.35f}, {0.3f, 0.3f, 0.2f});
    if (walled) lines.wall(5.0f);
    EXPECT_EQ(lines.blocked(behind), walled) << (walled ? "with" : "without") << " a wall";
  }
}

}  // namespace
