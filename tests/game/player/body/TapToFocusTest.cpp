/*
 * Taps a focus button and follows the view as it turns to a target and is then given back to the
 * mouse look. The look and the turner sit on the same object and both steer it, so the focus
 * switches one off while the other is on. A static flag marks a focus in progress.
 */
#include "game/player/body/TapToFocus.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/SmoothMouseLook.h"
#include "tests/support/SimHarness.h"

namespace {

struct FocusRig {
  eng::test::SimHarness h;
  SmoothMouseLook* look = nullptr;
  TapToFocusLookAt* turner = nullptr;
  TapToFocus* focus = nullptr;

  FocusRig() {
    eng::World::BuildScope scope(h.world());
    AccessibleObjectsHandler& hub = h.world().create("Hub").addComponent<AccessibleObjectsHandler>();
    AccessibleObjectsHandler::Instance = &hub;
    eng::GameObject& lookObj = h.world().create("Camera Look");
    look = &lookObj.addComponent<SmoothMouseLook>();
    turner = &lookObj.addComponent<TapToFocusLookAt>();
    // Off until a focus begins, since the look steers the view at first.
    turner->setEnabled(false);
    hub.smoothCamComponent = look;
    eng::GameObject& target = h.world().create("Target");
    target.transform().setPosition({10, 0, 0});  // 90 degrees to the right
    focus = &h.world().create("Focus Button").addComponent<TapToFocus>();
    focus->target = &target.transform();
  }
  // Gives the heading as a signed angle from straight ahead, so a right turn reads as positive.
  float yaw() const { return eng::math::deltaAngle(0, look->transform().eulerAngles().y); }
};

}  // namespace

TEST(TapToFocus, a_focus_turns_the_view_to_the_target_for_1_5_s_then_hands_back_to_the_look) {
  FocusRig rig;
  rig.h.frames(1);
  rig.focus->focusObject();
  EXPECT_FALSE(rig.look->enabled());
  EXPECT_TRUE(rig.turner->enabled());
  // The turn itself takes 90 / 200 = 0.45 s.
  rig.h.seconds(0.6);  // 200 degrees per second covers the quarter turn
  EXPECT_NEAR(rig.yaw(), 90.0f, 0.01f);
  rig.focus->focusObject();  // a second tap during the turn does nothing
  // Now 1.4 s after the first tap, just before the hand-back at 1.5 s. Had the second tap
  // restarted the focus, the look would still be off at the 1.6 s checked next.
  rig.h.seconds(0.8);
  EXPECT_FALSE(rig.look->enabled());
  rig.h.seconds(0.2);
  EXPECT_TRUE(rig.look->enabled());
  EXPECT_FALSE(rig.turner->enabled());
  EXPECT_FALSE(TapToFocus::settingFocus);
  EXPECT_TRUE(rig.h.logged("taptofocusCoroutineEnd"));
  // Gives the look time to ease away if it had kept its old heading of zero.
  rig.h.frames(20);
  EXPECT_NEAR(rig.yaw(), 90.0f, 0.01f) << "the look goes on from the focused heading";
}
