/*
 * Shakes a camera and checks that the offset is a temporary layer over the pose that game code
 * sets. The tests start one-off or sustained shakes, step frames, and compare the transform
 * between frames with the pose it should rest at. Rest poses are compared exactly, because any
 * leftover offset would build up from one shake to the next. The static entry point and switching
 * the component off are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraShake.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// Game code that nudges the camera every frame, as a look script does, and
// notes whether it ever found the camera anywhere but where it left it.
class Nudge : public Behaviour {
 public:
  Vec3 last{0};
  bool sawShake = false;
  void update() override {
    // An exact comparison works because the value stored last frame must come back bit for bit
    // once the shake is taken off. The initial zero matches the camera's starting position.
    if (transform().localPosition() != last) sawShake = true;
    last = transform().localPosition() + Vec3(0.01f, 0, 0);
    transform().setLocalPosition(last);
  }
};

TEST(CameraShake, a_shake_moves_the_camera_and_leaves_it_exactly_at_rest_after_its_fade) {
  SimHarness h;
  GameObject& cam = h.world().create("Cam");
  const Vec3 rest{2, 1.6f, -3};
  const Quat restRot = math::euler(10, 20, 0);
  cam.transform().setLocalPosition(rest);
  cam.transform().setLocalRotation(restRot);
  CameraShake& shake = cam.addComponent<CameraShake>();

  const ShakePreset preset = ShakePreset::bump();
  shake.shakeOnce(preset);
  float largest = 0.0f;
  for (int f = 0; f < 20; ++f) {
    h.frames(1);
    // The largest offset of 20 frames is kept, since a shake may swing close to rest on a single
    // frame.
    largest = std::max(largest, math::distance(cam.transform().localPosition(), rest));
  }
  EXPECT_GT(largest, 0.01f);
  EXPECT_TRUE(shake.isShaking());
  // A one-off shake lives for its fade-in plus its fade-out, and the 20 frames already run carry
  // this step past the end.
  h.seconds(preset.fadeIn + preset.fadeOut);
  EXPECT_FALSE(shake.isShaking());
  EXPECT_EQ(cam.transform().localPosition(), rest);
  EXPECT_EQ(cam.transform().localRotation(), restRot);
}

TEST(CameraShake, game_code_moves_the_unshaken_camera_and_its_last_pose_is_kept) {
  SimHarness h;
  GameObject& cam = h.world().create("Cam");
  Nudge& nudge = cam.addComponent<Nudge>();
  CameraShake& shake = cam.addComponent<CameraShake>();
  shake.shakeOnce(ShakePreset::explosion());
  h.frames(30);
  // Between frames the shake is on top of the game's pose...
  EXPECT_NE(cam.transform().localPosition(), nudge.last);
  h.seconds(2.0);
  EXPECT_FALSE(shake.isShaking());
  // ...but game code never saw it, and the camera ends where the game put it.
  EXPECT_FALSE(nudge.sawShake);
  EXPECT_EQ(cam.transform().localPosition(), nudge.last);
}

TEST(CameraShake, a_sustained_shake_holds_until_stopped_then_fades) {
  SimHarness h;
  GameObject& cam = h.world().create("Cam");
  CameraShake& shake = cam.addComponent<CameraShake>();
  ShakePreset hand = ShakePreset::handheld();
  hand.fadeIn = 0.5f;
  const int id = shake.startShake(hand);
  // Ten times the fade-in, so what is checked here is the hold and not the start.
  h.seconds(5.0);
  EXPECT_TRUE(shake.isShaking());
  // The id names the shake to end, and 0.25 is its fade-out time in seconds, which the next step
  // of 0.3 outlasts.
  shake.stopShake(id, 0.25f);
  h.seconds(0.3);
  EXPECT_FALSE(shake.isShaking());
  EXPECT_EQ(cam.transform().localRotation(), kIdentity);
}

TEST(CameraShake, the_static_shake_reaches_the_first_enabled_shaker) {
  SimHarness h;
  // With no shaker in the world the call reports false and does nothing more.
  EXPECT_FALSE(CameraShake::once(ShakePreset::bump()));
  CameraShake& off = h.world().create("Off").addComponent<CameraShake>();
  // The disabled shaker is created first, so choosing by creation order alone would pick the wrong
  // one.
  off.setEnabled(false);
  CameraShake& on = h.world().create("On").addComponent<CameraShake>();
  EXPECT_EQ(CameraShake::instance(), &on);
  EXPECT_TRUE(CameraShake::once(ShakePreset::bump()));
  EXPECT_EQ(on.activeShakes(), 1);
  EXPECT_EQ(off.activeShakes(), 0);
}

TEST(CameraShake, switching_the_shaker_off_puts_the_camera_back_at_rest) {
  SimHarness h;
  GameObject& cam = h.world().create("Cam");
  CameraShake& shake = cam.addComponent<CameraShake>();
  shake.shakeOnce(5.0f, 10.0f, 0.0f, 3.0f);
  h.frames(10);
  EXPECT_NE(cam.transform().localPosition(), kZero);
  shake.setEnabled(false);
  // No frame runs in between: disabling restores the pose and drops the active shakes within the
  // call.
  EXPECT_EQ(cam.transform().localPosition(), kZero);
  EXPECT_EQ(shake.activeShakes(), 0);
}

}  // namespace
}  // namespace eng::test
