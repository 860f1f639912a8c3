// Timed activation: EnableIT switches things on after its delay in game time;
// a deactivation ends the wait and the next activation starts it over.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/EnableIT.h"
#include "tests/support/SimHarness.h"

namespace {

class Marker : public eng::Behaviour {};

// Everything that EnableIT should switch on starts off, and the owner starts inactive so that each
// test decides when the 2 s wait begins.
struct Rig {
  eng::test::SimHarness h;
  eng::GameObject* owner = nullptr;
  eng::GameObject* target = nullptr;
  Marker* first = nullptr;
  Marker* extra = nullptr;
  EnableIT* it = nullptr;

  explicit Rig(bool withTarget = true) {
    eng::World& w = h.world();
    target = &w.create("Target");
    target->setActive(false);
    eng::GameObject& holder = w.create("Holder");
    first = &holder.addComponent<Marker>();
    extra = &holder.addComponent<Marker>();
    first->setEnabled(false);
    extra->setEnabled(false);
    owner = &w.create("Switch");
    owner->setActive(false);
    it = &owner->addComponent<EnableIT>();
    it->delay = 2.0f;
    // Without the target only the reference is missing. The Target object still exists, so a test
    // can check that it stays off.
    if (withTarget) it->target = target;
    // The empty entry checks that a hole in the list does not keep the other components from being
    // switched on.
    it->components = {first, nullptr};
    it->behaviour = extra;
  }
};

TEST(EnableIT, switches_everything_on_after_its_delay_in_game_time) {
  Rig s;
  s.owner->setActive(true);
  s.h.seconds(1.9);
  EXPECT_FALSE(s.target->activeSelf());
  EXPECT_FALSE(s.first->enabled());
  s.h.seconds(0.2);
  EXPECT_TRUE(s.target->activeSelf());
  EXPECT_TRUE(s.first->enabled());
  EXPECT_TRUE(s.extra->enabled());
}

TEST(EnableIT, waits_stand_still_while_the_game_is_paused) {
  Rig s;
  s.owner->setActive(true);
  s.h.world().setTimeScale(0.0f);
  // Longer than the 2 s delay in real time, but no game time passes at time scale 0.
  s.h.seconds(5);
  EXPECT_FALSE(s.target->activeSelf());
  s.h.world().setTimeScale(1.0f);
  s.h.seconds(2.1);
  EXPECT_TRUE(s.target->activeSelf());
}

TEST(EnableIT, deactivation_cancels_and_reactivation_starts_over) {
  Rig s;
  s.owner->setActive(true);
  s.h.seconds(1.5);
  s.owner->setActive(false);
  s.h.seconds(3);
  EXPECT_FALSE(s.target->activeSelf());
  s.owner->setActive(true);
  // The owner has been active for 1.5 + 1.9 = 3.4 s in all, so a wait that resumed would have
  // ended already. Only a fresh one is still running.
  s.h.seconds(1.9);
  EXPECT_FALSE(s.target->activeSelf());
  s.h.seconds(0.2);
  EXPECT_TRUE(s.target->activeSelf());
}

TEST(EnableIT, without_a_target_still_switches_the_components_on) {
  Rig s(false);
  s.owner->setActive(true);
  s.h.seconds(2.1);
  EXPECT_TRUE(s.first->enabled());
  EXPECT_TRUE(s.extra->enabled());
  EXPECT_FALSE(s.target->activeSelf());
}

}  // namespace
