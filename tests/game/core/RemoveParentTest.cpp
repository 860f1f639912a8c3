// Detaching from the parent: 5 s of game time after the start (keeping the
// world pose), only on request with the method switch, never once destroyed.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/RemoveParent.h"
#include "tests/support/SimHarness.h"

namespace {

struct Rig {
  eng::test::SimHarness h;
  eng::GameObject* parent = nullptr;
  eng::GameObject* child = nullptr;
  RemoveParent* remover = nullptr;
  explicit Rig(bool throughMethod = false) {
    parent = &h.world().create("Truck");
    parent->transform().setPosition({10, 0, 0});
    child = &h.world().create("Shell", &parent->transform());
    // With the parent at (10, 0, 0) and no rotation, this local offset puts the child at (11, 2,
    // 3) in the world, the position it must keep after detaching.
    child->transform().setLocalPosition({1, 2, 3});
    eng::World::BuildScope scope(h.world());
    remover = &child->addComponent<RemoveParent>();
    // The switch is set while the build scope is still open; the scope closes at the end of the
    // constructor.
    remover->removeParentThroughMethod = throughMethod;
  }
};

TEST(RemoveParent, detaches_5_s_after_it_starts_keeping_its_world_position) {
  Rig r;
  // 4.9 s and then 5.1 s bracket the 5 s delay without relying on the exact frame.
  r.h.seconds(4.9);
  EXPECT_EQ(r.child->transform().parent(), &r.parent->transform());
  r.h.seconds(0.2);
  EXPECT_EQ(r.child->transform().parent(), nullptr);
  EXPECT_EQ(r.child->transform().position(), eng::Vec3(11, 2, 3));
}

TEST(RemoveParent, with_the_method_switch_waits_for_the_call) {
  Rig r(true);
  // 8 s is well past the delay, so a timer that ignored the switch would have detached the child
  // by now.
  r.h.seconds(8);
  EXPECT_EQ(r.child->transform().parent(), &r.parent->transform());
  r.remover->call("removeParent");
  EXPECT_EQ(r.child->transform().parent(), nullptr);
}

TEST(RemoveParent, destroyed_before_5_s_never_detaches) {
  Rig r;
  r.h.seconds(3);
  // Only the component is destroyed. The child lives on, so its parent can still be checked at 8
  // s, after the delay would have ended.
  r.h.world().destroy(r.remover);
  r.h.seconds(5);
  EXPECT_EQ(r.child->transform().parent(), &r.parent->transform());
}

}  // namespace
