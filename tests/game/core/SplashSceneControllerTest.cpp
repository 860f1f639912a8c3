// The splash controller: the sound volume's mixer level, the direct-play
// button, and the privacy panel's accept button pressed more than once.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/SplashSceneController.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/support/SimHarness.h"

namespace {

// Counts the lines that equal the text exactly, including any leading space. The tests use it
// where a step must happen once, which a plain check for presence could not show.
long countLogged(const std::string& text) {
  long n = 0;
  for (const eng::LogLine& l : eng::Log::lines()) n += l.text == text;
  return n;
}

TEST(SplashSceneController, music_volume_in_decibels) {
  struct Case {
    float stored;
    float dB;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Half volume is about 6 dB down, since 20 * log10(0.5) is about -6.02. Zero has no logarithm,
  // so it ends at a floor of -80 dB. 1.7 is treated as 1 and -0.3 as 0.
  const Case cases[] = {
      {1.0f, 0.000868f}, {0.5f, -6.0197f}, {0.0f, -80.0f},
      // Out of range or not a number: clamped (a NaN reads as the default 1).
      {1.7f, 0.000868f}, {-0.3f, -80.0f},  {nan, 0.000868f},
  };
  for (const Case& c : cases) EXPECT_NEAR(SplashSceneController::musicVolumeDb(c.stored), c.dB, 1e-3f) << c.stored;
}

// The constructor only registers the scenes. The panel and controller pointers stay null until
// start() builds the splash scene, which leaves a test room to set preferences and delegates
// before the controller runs.
struct Splash {
  eng::test::SimHarness h;
  SplashSceneController* controller = nullptr;
  eng::GameObject* panel = nullptr;
  std::shared_ptr<eng::AudioMixer> mixer;

  Splash() {
    eng::World& w = h.world();
    // The parameter starts at 0 dB, so a reading of -80 can only come from the controller. The
    // mixer must exist before the scene is built, as the builder hands it over.
    mixer = w.system<eng::AudioSystem>().defineMixer("GameMixer", {{"MusicVol", 0.0f}});
    // The order of these calls sets the build indices: consent 0, splash 1, main menu 2, guns 3
    // and gameplay loading 4. The tests compare against these numbers.
    w.buildList().add("Consent", [](eng::World&) {});
    w.buildList().add("Splash", [this](eng::World& world) {
      panel = &world.create("Privacy Panel");
      panel->setActive(false);
      eng::GameObject& bar = world.create("Loading Slider");
      eng::Slider& slider = bar.addComponent<eng::Slider>();
      eng::Text& label = world.create("Percent").addComponent<eng::Text>();
      controller = &world.create("SplashSceneController").addComponent<SplashSceneController>();
      controller->privacyPanel = panel;
      controller->loadingSlider = &slider;
      controller->loadingPercentageText = &label;
      controller->soundsMixer = mixer;
      // Slider changes reach the controller through this binding, by method name; the percentage
      // label depends on it.
      slider.onValueChanged.bind(*controller, "OnChangeValueSlider");
    });
    w.buildList().add("Main Menu", [](eng::World&) {});
    w.buildList().add("Guns And Inapps", [](eng::World&) {});
    w.buildList().add("GamePlayData Loading Scene", [](eng::World&) {});
  }
  void start() {
    h.world().loadScene(1);
    h.frames(1);
  }
  int scene() const { return const_cast<Splash*>(this)->h.world().activeScene().buildIndex; }
};

TEST(SplashSceneController, applies_the_stored_sound_volume_to_the_mixer) {
  Splash s;
  eng::Prefs::setFloat("GameSoundsPref", 0.0f);
  s.start();
  s.h.frames(1);
  EXPECT_NEAR(*s.mixer->getFloat("MusicVol"), -80.0f, 1e-3f);
}

TEST(SplashSceneController, first_run_shows_the_panel_and_empties_the_app_open_slots) {
  Splash s;
  // The slots are filled with empty functions so that finding them empty later proves that the
  // controller cleared them.
  AdsAdopter::loadAppOpenAdDel = [] {};
  AdsAdopter::showAppOpenAdDel = [] {};
  std::vector<std::string> events;
  AdsAdopter::firebaseLogDel = [&](const std::string& name) { events.push_back(name); };
  s.start();
  // 2.9 s and then 3.1 s bracket the panel's appearance at 3 s.
  s.h.seconds(2.9);
  EXPECT_FALSE(s.panel->activeSelf());
  s.h.seconds(0.2);
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_FALSE(AdsAdopter::loadAppOpenAdDel);
  EXPECT_FALSE(AdsAdopter::showAppOpenAdDel);
  s.h.seconds(30);
  EXPECT_EQ(s.scene(), 1) << "nothing happens until the player accepts";
  EXPECT_FALSE(SplashSceneController::isPrivacyAccepted);
  s.controller->call("AcceptButton");
  EXPECT_EQ(events, (std::vector<std::string>{"privacy_panel_enabled", "privacy_accepted"}));
}

TEST(SplashSceneController, a_second_accept_press_starts_no_second_sequence) {
  Splash s;
  s.start();
  s.h.seconds(3.1);
  s.controller->call("AcceptButton");
  EXPECT_FALSE(s.panel->activeSelf());
  EXPECT_TRUE(SplashSceneController::isPrivacyAccepted);
  EXPECT_EQ(eng::Prefs::getString("PrivacyStatus"), "Accepted");
  s.h.seconds(1);
  // This press comes 1 s into the first sequence, which starts the ads at 2 s. A second sequence
  // would start them again at 3 s, within the 9 s that follow, so the count must still be 1 at the
  // end.
  s.controller->call("AcceptButton");
  s.h.seconds(1.1);
  EXPECT_EQ(countLogged("admobSdkInitDel delegate is null"), 1);
  // This brings the time since the first press to 11.1 s, just past the menu load at 11 s.
  s.h.seconds(9);
  EXPECT_EQ(s.scene(), 2);
  EXPECT_EQ(countLogged("admobSdkInitDel delegate is null"), 1);
  EXPECT_EQ(countLogged(" Pre application.LoadLevel(1)"), 1);
}

TEST(SplashSceneController, after_acceptance_ads_start_at_2_s_the_app_open_advert_at_8_s_the_menu_at_11_s) {
  Splash s;
  s.start();
  s.h.seconds(3.05);
  s.controller->call("AcceptButton");
  const double acceptedAt = s.h.world().time().time;
  // Stand in for the app-open manager, which fills the slots again once
  // privacy is accepted.
  double appOpenAt = -1;
  // This must come after the start, because the first run empties the slot before the panel shows
  // and would discard a function set earlier.
  AdsAdopter::showAppOpenAdDel = [&] { appOpenAt = s.h.world().time().time; };
  double admobAt = -1;
  AdsAdopter::admobSdkInitDel = [&] { admobAt = s.h.world().time().time; };
  s.h.seconds(12);
  EXPECT_NEAR(admobAt - acceptedAt, 2.0, 1e-3);
  EXPECT_NEAR(appOpenAt - acceptedAt, 8.0, 1e-3);
  EXPECT_TRUE(s.h.logged("showAppOpenAdDel delegate Invoked"));
  EXPECT_EQ(s.scene(), 2);
}

TEST(SplashSceneController, the_loading_bar_fills_in_2_s_and_labels_its_percentage) {
  Splash s;
  // With acceptance already stored, the loading goes ahead without a press of the button.
  eng::Prefs::setString("PrivacyStatus", "Accepted");
  s.start();
  eng::Slider* slider = s.controller->loadingSlider.get();
  eng::Text* label = s.controller->loadingPercentageText.get();
  // The bar starts to fill at about 3 s, so at 4 s it is near half, and at 5.1 s its 2 s are over.
  s.h.seconds(4);
  EXPECT_GT(slider->value(), 0.4f);
  EXPECT_LT(slider->value(), 1.0f);
  s.h.seconds(1.1);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(label->text, "100%");
}

TEST(SplashSceneController, direct_play_opens_level_1_of_mode_1_and_never_lowers_progress) {
  // 0 stands for no stored progress, which direct play raises to 1; a stored 7 must stay 7.
  for (const int stored : {0, 7}) {
    Splash s;
    if (stored) eng::Prefs::setInt("MaxLevelCleared_Mode_1", stored);
    // The mode and weapon start at values other than 1, so the checks below prove that direct play
    // overwrites them.
    LevelSelectionHandlerV2::modeSelected = 3;
    GunSelectionManager::weaponSelected = 9;
    s.start();
    s.controller->call("directGamePlay");
    s.h.frames(1);
    EXPECT_EQ(s.scene(), 4);
    EXPECT_EQ(LevelSelectionHandlerV2::modeSelected, 1);
    EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, 1);
    EXPECT_EQ(GunSelectionManager::weaponSelected, 1);
    EXPECT_EQ(eng::Prefs::getInt("MaxLevelCleared_Mode_1"), stored ? stored : 1);
    EXPECT_EQ(eng::Prefs::getString("Pistol"), "Purchased");
    EXPECT_EQ(eng::Prefs::getString("FN Scar"), "Purchased");
    EXPECT_EQ(eng::Prefs::getInt("firstTimeGameOpenDone"), 1);
  }
}

TEST(SplashSceneController, a_failing_analytics_start_up_is_logged_and_the_privacy_panel_still_comes) {
  Splash s;
  // The delegate is set before the start so that the controller meets the exception during its own
  // start-up; the panel must still appear after the usual 3 s.
  AdsAdopter::initializeFirebaseDel = [] { throw std::runtime_error("analytics unavailable"); };
  s.start();
  s.h.seconds(3.1);
  EXPECT_EQ(countLogged("exception caught Safely: analytics unavailable"), 1);
  EXPECT_TRUE(s.panel->activeSelf());
}

}  // namespace
