#include <gtest/gtest.h>

#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

struct Late : System {
  explicit Late(World&) {}
  int updates = 0;
  int lateUpdates = 0;
  void update() override { ++updates; }
  void lateUpdate() override { ++lateUpdates; }
  int order() const override { return -10; }  // would sort before its maker
};

// Makes another system on first use from inside its own update hook.
struct Maker : System {
  explicit Maker(World& w) : world(w) {}
  World& world;
  void update() override { world.system<Late>(); }
};

TEST(System, one_made_inside_a_hook_joins_from_the_next_phase) {
  SimHarness h;
  h.world().system<Maker>();
  h.frames(1);
  Late* late = h.world().findSystem<Late>();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->updates, 0);      // not in the update walk that made it
  EXPECT_EQ(late->lateUpdates, 1);  // but in the next phase of that frame
  h.frames(2);
  EXPECT_EQ(late->updates, 2);
}

}  // namespace
}  // namespace eng::test
