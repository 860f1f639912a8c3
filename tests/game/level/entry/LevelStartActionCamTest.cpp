// The intro camera and the fade cover: the far clip they leave by device
// tier and mode, the intro's fade and flight in game time (fifteen times
// faster while skipped), and the fade cover's default steps.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPathPlayer.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/FadeCover.h"
#include "game/level/entry/LevelStartActionCam.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

std::shared_ptr<const eng::AnimatorController> fade() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->parameters = {{.name = "fadeIn", .type = eng::AnimParamType::Trigger},
                   {.name = "fadeOut", .type = eng::AnimParamType::Trigger}};
  // Both transitions take no time, so a trigger changes the state at once and covered() gives a
  // plain yes or no, with no blend in between.
  c->layers = {{.states = {{.name = "Clear", .loop = true}, {.name = "Covered", .loop = true}},
                .transitions = {{.to = "Covered", .conditions = {{.parameter = "fadeIn"}}, .duration = 0},
                                {.to = "Clear", .conditions = {{.parameter = "fadeOut"}}, .duration = 0}}}};
  return c;
}

// Holds a hub with a main camera and a fade animator, but no intro until buildRig is called. Tests
// set device tier, mode and level before they switch the rig on.
struct Intro {
  eng::test::SimHarness h;
  eng::Camera* camera = nullptr;
  eng::Animator* animator = nullptr;
  eng::CameraPathPlayer* path = nullptr;
  eng::GameObject* rig = nullptr;

  Intro() {
    level_test::resetLevelStatics();
    eng::World& w = h.world();
    eng::World::BuildScope scope(w);
    AccessibleObjectsHandler& hub = w.create("Hub").addComponent<AccessibleObjectsHandler>();
    camera = &w.create("Main Camera").addComponent<eng::Camera>();
    // No tier or mode gives a far clip of 2, so as long as it reads 2 the intro has not set it
    // yet.
    camera->farClipPlane = 2.0f;
    hub.playerData.mainCamera = camera;
    AccessibleObjectsHandler::Instance = &hub;
    animator = &w.create("Fade").addComponent<eng::Animator>(fade());
  }
  ~Intro() {
    level_test::resetLevelStatics();
    // The device tier is a static apart from the level's own, so it is put back separately.
    deviceinfo::deviceLevel = 0;
  }
  bool covered() const { return animator->currentStateInfo(0).isName("Covered"); }

  LevelStartActionCam& buildRig() {
    eng::World& w = h.world();
    eng::World::BuildScope scope(w);
    rig = &w.create("Level (2)");
    // The rig stays off while it is being put together, so the intro begins only when a test
    // switches it on, with its animator and path already in place.
    rig->setActive(false);
    LevelStartActionCam& intro = rig->addComponent<LevelStartActionCam>();
    intro.fadeAnimator = animator;
    eng::GameObject& p = w.create("Path", &rig->transform());
    path = &p.addComponent<eng::CameraPathPlayer>();
    path->points = {{{0, 30, 0}, eng::kIdentity, 1.0f}, {{0, 2, 0}, eng::kIdentity, 1.0f}};
    intro.camPathComponents = {path};
    return intro;
  }
};

TEST(IntroFarClip, the_working_far_clip_goes_by_device_tier_and_mode) {
  struct Case {
    int mode;
    int tier;
    float farClip;
  };
  // Tiers 1 and 2 get 71 in any mode. From tier 3 up the mode decides: 500 in mode 3 and 150 in
  // modes 1 and 2.
  for (const Case& c : {Case{3, 2, 71}, Case{3, 5, 500}, Case{1, 5, 150}, Case{1, 2, 71}, Case{2, 3, 150},
                        Case{2, 1, 71}, Case{3, 3, 500}, Case{1, 8, 150}})
    EXPECT_FLOAT_EQ(LevelStartActionCam::farClipFor(c.mode, c.tier), c.farClip) << c.mode << " " << c.tier;
}

TEST(IntroCamera, fades_flies_the_path_then_sets_the_far_clip_and_switches_itself_off) {
  Intro t;
  deviceinfo::deviceLevel = 5;
  LevelSelectionHandlerV2::modeSelected = 1;
  t.buildRig();
  t.rig->setActive(true);
  t.h.frames(1);
  EXPECT_TRUE(t.covered());
  // The steps in game time are cover at 0, uncover at 0.5, path from 0.8 to 4.8, and far clip at
  // 5.3. With the first frame counted, this check falls at about 0.57 s and the later ones at
  // 0.87, 5.17 and 5.37 s, just before or after a step.
  t.h.seconds(0.55);
  EXPECT_FALSE(t.covered()) << "uncovered 0.5 s later";
  t.h.seconds(0.3);
  EXPECT_TRUE(t.path->isPlaying());
  EXPECT_NEAR(t.path->totalDuration(), 4.0f, 0.01f);
  t.h.seconds(4.3);
  EXPECT_FLOAT_EQ(t.camera->farClipPlane, 2.0f) << "not before the last 0.5 s";
  t.h.seconds(0.2);
  EXPECT_FLOAT_EQ(t.camera->farClipPlane, 150.0f);
  EXPECT_FALSE(t.rig->activeSelf());
}

TEST(IntroCamera, skipped_at_time_scale_15_it_still_ends_with_the_far_clip) {
  Intro t;
  deviceinfo::deviceLevel = 2;
  LevelSelectionHandlerV2::modeSelected = 3;
  LevelSelectionHandlerV2::levelSelected = 4;
  t.buildRig();
  t.rig->setActive(true);
  t.h.world().setTimeScale(15.0f);
  // 0.5 + 0.3 + 4 + 0.5 s of game time take 0.35 s of real time.
  t.h.seconds(0.4);
  // Tier 2 gives 71 even in mode 3, where a higher tier would give 500.
  EXPECT_FLOAT_EQ(t.camera->farClipPlane, 71.0f);
  EXPECT_FALSE(t.rig->activeSelf());
}

TEST(IntroCamera, sniper_level_2_flies_at_once_without_a_fade_and_keeps_the_rig_on) {
  Intro t;
  deviceinfo::deviceLevel = 5;
  LevelSelectionHandlerV2::modeSelected = 3;
  LevelSelectionHandlerV2::levelSelected = 2;
  t.buildRig();
  t.rig->setActive(true);
  t.h.frames(1);
  EXPECT_FALSE(t.animator->gameObject().activeSelf()) << "the fade is hidden";
  EXPECT_TRUE(t.path->isPlaying());
  // Without the fade's 0.8 s only the 4 s path and the last 0.5 s remain, so the far clip is due
  // at 4.5 s.
  t.h.seconds(4.6);
  EXPECT_FLOAT_EQ(t.camera->farClipPlane, 500.0f);
  // A long extra wait, so that a late switch-off would show as well.
  t.h.seconds(2.0);
  EXPECT_TRUE(t.rig->activeSelf());
}

TEST(FadeCover, by_default_it_does_not_uncover_and_covers_after_four_seconds) {
  Intro t;
  deviceinfo::deviceLevel = 4;
  FadeCover* cover = nullptr;
  {
    eng::World::BuildScope scope(t.h.world());
    cover = &t.h.world().create("Fade Cover").addComponent<FadeCover>();
    cover->fadeAnimator = t.animator;
  }
  // Starting covered makes an unwanted uncover visible; from a clear start it would change
  // nothing.
  t.animator->play("Covered");
  t.h.frames(2);
  EXPECT_TRUE(t.covered()) << "no uncover at the start by default";
  // Cleared by hand so that the cover due at four seconds can be seen to happen. The two frames
  // already run count too: the next checks fall at about 3.93 and 4.13 s.
  t.animator->play("Clear");
  t.h.seconds(3.9);
  EXPECT_FALSE(t.covered());
  EXPECT_FLOAT_EQ(t.camera->farClipPlane, 2.0f);
  t.h.seconds(0.2);
  EXPECT_TRUE(t.covered());
  EXPECT_FLOAT_EQ(t.camera->farClipPlane, 150.0f);
}

}  // namespace
