/*
 * Checks the kill camera whose bullet is steered by animation events. BulletScript flies at its
 * target and, on touching a tagged collider, kills the soldier that collider belongs to and raises
 * the static flag hitAI. CameraShaking repeats its shakes until that flag is set, and
 * AnimationEventHandler changes the bullet's speed, the shaking and the camera's parent. The flags
 * are static, so a new run has to clear them before it shakes.
 */
#include "game/level/killcam/BulletScript.h"

#include <gtest/gtest.h>

#include "engine/render/CameraShake.h"
#include "game/level/killcam/AnimationEventHandler.h"
#include "game/level/killcam/CameraShaking.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;
using soldier_test::Soldier;

// The animated kill camera over two soldiers: its bullet, the shaking
// camera and the animation's handler.
struct Animated : Field {
  Soldier& first;
  Soldier& second;
  BulletScript* bullet = nullptr;
  CameraShaking* shaking = nullptr;
  eng::CameraShake* shaker = nullptr;
  AnimationEventHandler* events = nullptr;

  Animated()
      : first(soldier({.at = {-4, 0, 12}, .idle = Marlowen::BaseScript::IdleBehaviour::Custom, .name = "First"})),
        second(soldier({.at = {4, 0, 12}, .idle = Marlowen::BaseScript::IdleBehaviour::Custom, .name = "Second"})) {
    // More soldiers than the field holds, so one death does not finish the level.
    hub->totalSoldiers = 5;
    // Only the second soldier carries the tag, so a kill that merely took the first soldier found
    // would show.
    second.chest().gameObject().tag = "actionCamTarget";
    eng::World::BuildScope scope(world);
    eng::GameObject& b = world.create("Animated Bullet");
    eng::GameObject& cam = world.create("Shake Cam", &b.transform());
    shaker = &cam.addComponent<eng::CameraShake>();
    shaking = &cam.addComponent<CameraShaking>();
    bullet = &b.addComponent<BulletScript>();
    bullet->target = &second.chest().transform();
    bullet->shakeCam = &cam;
    events = &b.addComponent<AnimationEventHandler>();
  }
};

TEST(AnimatedKillCamera, the_bullet_kills_the_soldier_whose_tagged_collider_it_reaches) {
  Animated f;
  f.h.frames(2);
  // The contact is delivered by hand, so the result does not depend on the flight or the physics.
  f.bullet->onTriggerEnter(*f.second.chest().gameObject().getComponent<eng::Collider>());
  EXPECT_TRUE(CameraShaking::hitAI);
  EXPECT_FALSE(f.bullet->target);
  EXPECT_FALSE(f.shaking->enabled());
  EXPECT_FALSE(f.second.health->enabled()) << "the soldier it hit died";
  EXPECT_TRUE(f.first.health->enabled()) << "not the first soldier found";
  EXPECT_EQ(f.hub->aiDeathCount, 1);
}

TEST(AnimatedKillCamera, an_untagged_contact_does_nothing) {
  Animated f;
  f.h.frames(2);
  f.bullet->onTriggerEnter(*f.first.chest().gameObject().getComponent<eng::Collider>());
  EXPECT_FALSE(CameraShaking::hitAI);
  EXPECT_EQ(f.hub->aiDeathCount, 0);
}

TEST(AnimatedKillCamera, a_new_run_clears_the_last_runs_hit_and_shakes_every_0_15_s_until_the_hit) {
  // Set before the fixture is built, so that its first frame has to do the clearing.
  CameraShaking::hitAI = true;  // left by an earlier kill camera
  CameraShaking::fullSpeedTravel = true;
  Animated f;
  f.h.frames(1);
  EXPECT_FALSE(CameraShaking::hitAI);
  EXPECT_FALSE(CameraShaking::fullSpeedTravel);
  f.h.seconds(0.5);
  // 0.5 / 0.15 is about 3.3, so at least three shakes have begun.
  EXPECT_GE(f.shaker->activeShakes(), 3) << "a shake every 0.15 s";
  f.events->SpeedUpShaking();
  EXPECT_TRUE(CameraShaking::fullSpeedTravel);
  CameraShaking::hitAI = true;
  // Long enough for the shakes already running to fade out.
  f.h.seconds(8.0);
  EXPECT_EQ(f.shaker->activeShakes(), 0) << "no new shakes after the hit";
}

TEST(AnimatedKillCamera, the_bullet_flies_toward_its_target_at_its_speed_and_events_add_to_it) {
  Animated f;
  f.h.frames(1);
  f.events->SpeedUpBullet(9.5f);
  // The event adds to the speed: 0.5 + 9.5 = 10.
  EXPECT_FLOAT_EQ(f.bullet->speed, 10.0f);
  const float before = eng::math::distance(f.bullet->transform().position(), f.second.chest().transform().position());
  f.h.seconds(1.0);
  const float after = eng::math::distance(f.bullet->transform().position(), f.second.chest().transform().position());
  EXPECT_NEAR(before - after, 10.1f, 0.3f);
  // Without a parent beforehand, the check after the event would prove nothing.
  ASSERT_NE(f.shaking->transform().parent(), nullptr);
  f.events->UnparentCam();
  EXPECT_EQ(f.shaking->transform().parent(), nullptr);
}

}  // namespace
