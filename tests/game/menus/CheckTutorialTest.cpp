// The onboarding prompts by the state of their stored keys: the one-time
// prompt, the gun-shop step that forces classic, and the team-deathmatch
// step that repeats until completed.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/CheckTutorial.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/StickWithItUI.h"
#include "tests/support/SimHarness.h"

namespace {

// Holds the parts of the mode screen that the prompt works on. The pointers are null until show()
// has run, and each show() fills them anew.
struct ModeScreen {
  eng::test::SimHarness h;
  CheckTutorial* tutorial = nullptr;
  LevelSelectionHandlerV2* levels = nullptr;
  eng::GameObject* panel = nullptr;
  eng::GameObject* screen = nullptr;

  // Stored keys and static flags must be set before this call, as the prompt decides its state
  // while the scene comes up. A second call stands for coming back to the screen.
  void show(std::string key = CheckTutorial::kModeSelection) {
    h.loadScene("Menu", [&](eng::World& w) {
      screen = &w.create("Mode Screen");
      levels = &screen->addComponent<LevelSelectionHandlerV2>();
      for (const char* card : {"Classic", "TDM", "Sniper"}) levels->modeButtons.push_back(&w.create(card).transform());
      levels->mode1Button = levels->modeButtons[0];
      levels->mode2Button = levels->modeButtons[1];
      levels->modeSelector = &w.create("Mode Frame").addComponent<StickWithItUI>();
      tutorial = &screen->addComponent<CheckTutorial>();
      tutorial->tutorialPref = key;
      panel = &w.create("Prompt");
      panel->setActive(false);
      tutorial->tutorialPanel = panel;
    });
  }
  eng::Transform* frameTarget() const { return levels->modeSelector->target.get(); }
};

// An absent key and a stored 0 are different inputs: a first visit has no keys at all, while a
// pending step holds 0.
void store(const char* key, std::optional<int> v) {
  if (v) eng::Prefs::setInt(key, *v);
}

TEST(CheckTutorial, prompts_by_key_state) {
  // The optional values and the coming flag go in; panel and mode are the outcome. CurrentMode is
  // stored as 3, so a mode of 3 means that no step forced another.
  struct Case {
    const char* what;
    std::optional<int> dismissed, gunShop, tdm, classicProgress;
    bool coming;
    bool panel;
    int mode;
  };
  // The deathmatch step needs classic progress of at least 5: with the same keys, 4 leaves the
  // panel hidden and the mode at 3, while 5 shows the panel and forces mode 2. Coming from the
  // next button holds the step back even at 5.
  const Case cases[] = {
      {"first visit", {}, {}, {}, {}, false, true, 1},
      {"second visit after dismissal", 1, 1, 1, {}, false, false, 3},
      {"gun-shop step pending", 1, 0, 1, {}, false, true, 1},
      {"deathmatch step pending, progress 4", 1, 1, 0, 4, false, false, 3},
      {"deathmatch step pending, progress 5", 1, 1, 0, 5, false, true, 2},
      {"deathmatch step, back from level 4", 1, 1, 0, 5, true, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModeScreen m;
    eng::Prefs::setInt("CurrentMode", 3);
    store("ModeSelection", c.dismissed);
    store("GunPurchaseOnBoarding", c.gunShop);
    store("GoToTdmOnBoarding", c.tdm);
    store("MaxLevelCleared_Mode_1", c.classicProgress);
    CheckTutorial::comingFromNextBtn = c.coming;
    m.show();
    EXPECT_EQ(m.panel->activeSelf(), c.panel);
    EXPECT_EQ(LevelSelectionHandlerV2::modeSelected, c.mode);
    // A forced mode must also move the selection frame to its card; with mode 3 nothing is forced,
    // so the frame is not checked.
    if (c.mode != 3) {
      EXPECT_EQ(m.frameTarget(), c.mode == 1 ? m.levels->mode1Button.get() : m.levels->mode2Button.get());
    }
  }
}

TEST(CheckTutorial, dismissing_the_gun_shop_step_ends_the_early_onboarding) {
  ModeScreen m;
  eng::Prefs::setInt("ModeSelection", 1);
  eng::Prefs::setInt("GunPurchaseOnBoarding", 0);
  m.show();
  ASSERT_TRUE(m.panel->activeSelf());
  m.tutorial->UpdateTutorialStatus();
  // The default of -1 tells a key that was not written from one that holds 0.
  EXPECT_EQ(eng::Prefs::getInt("GunPurchaseOnBoarding", -1), 1);
  EXPECT_EQ(eng::Prefs::getInt("LevelCountForNextButton", -1), 50);
  EXPECT_TRUE(m.panel->activeSelf()) << "the prompt key was already 1: the panel stays";
}

TEST(CheckTutorial, the_deathmatch_step_repeats_until_completed) {
  ModeScreen m;
  eng::Prefs::setInt("ModeSelection", 1);
  eng::Prefs::setInt("GoToTdmOnBoarding", 0);
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 6);
  m.show();
  EXPECT_TRUE(m.panel->activeSelf());
  m.tutorial->UpdateTutorialStatus();
  m.show();
  EXPECT_TRUE(m.panel->activeSelf()) << "dismissing the prompt does not close the step";
  m.tutorial->TDM_OnBoardingCompleted();
  // The mode goes back to 1 in both places, so a 2 after the next show could only come from the
  // step forcing it again.
  LevelSelectionHandlerV2::modeSelected = 1;
  eng::Prefs::setInt("CurrentMode", 1);
  m.show();
  EXPECT_FALSE(m.panel->activeSelf());
  EXPECT_EQ(LevelSelectionHandlerV2::modeSelected, 1);
}

TEST(CheckTutorial, another_prompt_only_shows_and_hides_its_panel) {
  ModeScreen m;
  eng::Prefs::setInt("CurrentMode", 3);
  // Both steps are pending and progress is past 5, so the mode would be forced if this prompt
  // looked at them.
  eng::Prefs::setInt("GunPurchaseOnBoarding", 0);
  eng::Prefs::setInt("GoToTdmOnBoarding", 0);
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 9);
  m.show("SettingsTutorial");
  EXPECT_TRUE(m.panel->activeSelf());
  EXPECT_EQ(LevelSelectionHandlerV2::modeSelected, 3);
  m.tutorial->UpdateTutorialStatus();
  EXPECT_FALSE(m.panel->activeSelf());
  EXPECT_EQ(eng::Prefs::getInt("SettingsTutorial", 0), 1);
  // Dismissing writes this prompt's own key and leaves the gun-shop step pending.
  EXPECT_EQ(eng::Prefs::getInt("GunPurchaseOnBoarding", -1), 0);
}

}  // namespace
