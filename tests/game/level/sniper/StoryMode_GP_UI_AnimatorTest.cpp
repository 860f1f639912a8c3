/*
 * Checks the pause menu's briefing panel, whose slides have to finish while the game clock all but
 * stands still. The pause comes first, then the panel slides in and out, and the clock returns to
 * 1 when the pause is closed.
 */
#include "game/level/sniper/StoryMode_GP_UI_Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/level/hub/HubFixture.h"

TEST(StoryMode_GP_UI_Animator, the_briefing_panel_slides_in_while_the_pause_holds_the_clock) {
  hub_test::HubFixture f;
  eng::World& w = f.h.world();
  StoryMode_GP_UI_Animator& animator = w.create("Animator").addComponent<StoryMode_GP_UI_Animator>();
  // Gives each rect a y of 40, so a slide that disturbed the height would show.
  const auto rect = [&](const char* name, float x) {
    eng::GameObject& o = w.create(name);
    eng::RectTransform& r = o.addComponent<eng::RectTransform>();
    r.setAnchoredPosition({x, 40});
    o.setActive(false);
    return &r;
  };
  animator.ObjectivePanel = rect("Panel", 0);
  animator.ObjectiveBg = rect("Background", 0);
  animator.objectiveDialog = rect("Dialog", 960);
  animator.ObjectiveOkButton = rect("OK", 960);
  AccessibleObjectsHandler::Instance = f.hub;

  animator.PauseAnimateIN();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0001f);
  EXPECT_FALSE(f.hub->canUseEscapePause);
  animator.briefingPanelIN();
  EXPECT_TRUE(animator.ObjectivePanel->gameObject().activeSelf());
  // At a scale of 0.0001 this is 0.00005 s of game time, so the slide can end here just by running
  // on real time.
  f.h.seconds(0.5);
  EXPECT_FLOAT_EQ(animator.objectiveDialog->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(animator.objectiveDialog->anchoredPosition().y, 40.0f);
  EXPECT_FLOAT_EQ(animator.ObjectiveOkButton->anchoredPosition().x, 0.0f);
  // 0.7 s of real time after the pause the hub's pause toggle works again.
  f.h.seconds(0.3);
  EXPECT_TRUE(f.hub->canUseEscapePause);

  animator.briefingPanelOut();
  // The panel goes off after its slide out, still within the pause.
  f.h.seconds(0.5);
  EXPECT_FALSE(animator.ObjectivePanel->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(animator.objectiveDialog->anchoredPosition().x, StoryMode_GP_UI_Animator::kOffScreenX);
  animator.PauseAnimateOUT();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}
