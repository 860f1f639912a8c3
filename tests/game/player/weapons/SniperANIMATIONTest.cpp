/*
 * Drives a SniperANIMATION through the static InputControl::isFiring flag and watches the
 * transform it shakes. Each test builds a ShakeRig, sets the flag, steps simulated time through
 * the harness, then reads the view's position and asks the tween system whether a tween still runs
 * on it. Together they pin down the 0.3 s length of a shake, the gap between shakes under held
 * fire, and the return to rest on release.
 */
#include "game/player/weapons/SniperANIMATION.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/player/body/InputControl.h"
#include "tests/support/SimHarness.h"

namespace {

// View and rest are siblings at the same height, so their distance starts at zero and a later gap
// comes from the shake. Both pointers refer to objects in h's world and are valid only as long as
// the rig.
struct ShakeRig {
  eng::test::SimHarness h;
  eng::Transform* view = nullptr;
  eng::Transform* rest = nullptr;

  ShakeRig() {
    eng::World::BuildScope scope(h.world());
    eng::GameObject& root = h.world().create("Sniper View");
    eng::GameObject& restObj = h.world().create("Rest", &root.transform());
    restObj.transform().setPosition({0, 1.5f, 0});
    eng::GameObject& viewObj = h.world().create("View", &root.transform());
    viewObj.transform().setPosition({0, 1.5f, 0});
    SniperANIMATION& shake = root.addComponent<SniperANIMATION>();
    shake.target = &viewObj.transform();
    shake.org_Pos = &restObj.transform();
    view = &viewObj.transform();
    rest = &restObj.transform();
  }
};

}  // namespace

TEST(SniperANIMATION, a_shake_ends_on_its_own_after_its_duration_back_where_it_began) {
  ShakeRig rig;
  rig.h.world().findObjectOfType<SniperANIMATION>()->org_Pos = nullptr;  // no settling: only the shake moves
  const eng::Vec3 start = rig.view->position();
  InputControl::isFiring = true;
  // One frame of fire starts the shake; clearing the flag keeps a second from following. The
  // checks then fall at about 0.15 s, mid-shake, and 0.35 s, just past its end.
  rig.h.frames(1);
  InputControl::isFiring = false;
  rig.h.seconds(0.15);
  EXPECT_TRUE(eng::tween::isTweening(*rig.view));
  EXPECT_GT(eng::math::distance(rig.view->position(), start), 1e-4f) << "shaking";
  rig.h.seconds(0.2);
  EXPECT_FALSE(eng::tween::isTweening(*rig.view)) << "over after its 0.3 s";
  EXPECT_LT(eng::math::distance(rig.view->position(), start), 1e-4f);
}

TEST(SniperANIMATION, holding_fire_starts_the_next_shake_only_when_the_last_has_ended) {
  ShakeRig rig;
  InputControl::isFiring = true;
  // Each 0.3 s shake ends by itself; the next begins on the following frame.
  int ended = 0;
  // False at first, so a frame before the first shake is not counted as an end.
  bool wasShaking = false;
  for (int frame = 0; frame < 60; ++frame) {
    rig.h.frames(1);
    const bool shaking = eng::tween::isTweening(*rig.view);
    if (wasShaking && !shaking) ++ended;
    if (!shaking) {
      rig.h.frames(1);
      // The extra frame counts towards the 60, so the loop's total simulated time stays the same
      // however many shakes end.
      ++frame;
      ASSERT_TRUE(eng::tween::isTweening(*rig.view)) << "the next shake waits no longer than a frame";
    }
    wasShaking = true;
  }
  EXPECT_EQ(ended, 3);  // at 0.3, 0.6 and 0.9 s
  // One shake running, none piled onto it.
  EXPECT_EQ(eng::tween::kill(*rig.view), 1);
}

TEST(SniperANIMATION, releasing_fire_brings_the_view_back_to_its_rest_point) {
  ShakeRig rig;
  InputControl::isFiring = true;
  // org_Pos stays set here, unlike in the first test, so settling takes part and the result is
  // measured against the rest point.
  rig.h.seconds(0.15);
  EXPECT_GT(eng::math::distance(rig.view->position(), rig.rest->position()), 1e-4f) << "shaking";
  InputControl::isFiring = false;
  rig.h.seconds(0.3);
  EXPECT_LT(eng::math::distance(rig.view->position(), rig.rest->position()), 1e-4f);
  EXPECT_FALSE(eng::tween::isTweening(*rig.view));
}
