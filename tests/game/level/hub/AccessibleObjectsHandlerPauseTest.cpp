// The hub's pause with its interstitial, and the in-level settings: look
// sensitivity, sound and music through the game's mixers.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/GameplayAnimator.h"
#include "game/menus/UIHandlerV2.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

using eng::Prefs;

// Gives the hub a pause panel with a real animator and counts the interstitials asked for, so a
// test can follow the toggle, the slide and the advert together.
struct Pause : hub_test::HubFixture {
  GameplayAnimator* panel = nullptr;
  eng::RectTransform* body = nullptr;
  int interstitials = 0;

  Pause() {
    eng::World& w = h.world();
    eng::World::BuildScope scope(w);
    eng::GameObject& holder = w.create("Pause Panel");
    panel = &holder.addComponent<GameplayAnimator>();
    eng::GameObject& content = w.create("Pause Content", &holder.transform());
    content.setActive(false);
    panel->parent = &content;
    panel->bg = &w.create("Pause Background", &content.transform()).addComponent<eng::Image>();
    panel->bgRect = &w.create("Pause Strip", &content.transform()).addComponent<eng::RectTransform>();
    body = &w.create("Pause Body", &content.transform()).addComponent<eng::RectTransform>();
    // The body starts out of view at x 2433. The tests read its x as the panel's state: 0 is slid
    // in, and beyond 2000 is slid out.
    body->setAnchoredPosition({2433, 0});
    panel->uiPanel = body;
    hub->uIPanels.pausePanel = panel;
    AdsAdopter::InterstitialDel = [this] { ++interstitials; };
  }

  void play() {
    // One frame runs first, so the hub has been through a frame before the HUD goes on and the
    // first pause comes.
    h.frames(1);
    hub->enableHud(true);
  }
};

TEST(HubPause, still_paused_after_seven_tenths_of_a_second_an_interstitial_shows) {
  Pause t;
  t.play();
  // Paused is a toggle: this call pauses, and the next one that is not ignored resumes.
  t.hub->Paused();
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_FALSE(t.hub->isgamestarted);
  EXPECT_FALSE(t.controls->activeSelf());
  EXPECT_TRUE(AdsAdopter::gamePaused);
  // The two waits end at 0.65 s and 0.75 s, either side of the 0.7 s delay. The time scale is 0
  // throughout, so the delay must run on real time.
  t.h.seconds(0.65);
  EXPECT_EQ(t.interstitials, 0);
  t.h.seconds(0.1);
  EXPECT_EQ(t.interstitials, 1);
  EXPECT_FLOAT_EQ(t.body->anchoredPosition().x, 0.0f) << "the panel has slid in on real time";
}

TEST(HubPause, pause_and_resume_within_seven_tenths_of_a_second_shows_no_interstitial) {
  Pause t;
  t.play();
  t.hub->Paused();
  t.h.seconds(0.65);
  ASSERT_FLOAT_EQ(t.body->anchoredPosition().x, 0.0f);
  // The panel locks the toggle for 0.7 s; a resume inside that time comes
  // from a path the lock does not cover.
  t.hub->canUseEscapePause = true;
  t.hub->Paused();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(t.hub->isgamestarted);
  EXPECT_TRUE(t.controls->activeSelf());
  // The resume came at 0.65 s, just before the interstitial was due. This wait ends at 1.15 s,
  // well past that moment, so a count of 0 shows that the resume stopped it.
  t.h.seconds(0.5);
  EXPECT_EQ(t.interstitials, 0);
  EXPECT_GT(t.body->anchoredPosition().x, 2000.0f) << "the panel has slid out";
}

TEST(HubPause, the_toggle_is_ignored_while_an_offer_panel_is_open_or_pausing_is_locked) {
  Pause t;
  t.play();
  t.saveLifePanel->setActive(true);
  t.hub->Paused();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  t.saveLifePanel->setActive(false);
  t.hub->Paused();
  ASSERT_EQ(eng::Time::timeScale(), 0.0f);
  // At 0.5 s the toggle is still locked and the call changes nothing; the next wait ends at 0.8 s,
  // past the lock, and the same call resumes.
  t.h.seconds(0.5);
  t.hub->Paused();
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "locked for 0.7 s while the panel opens";
  t.h.seconds(0.3);
  t.hub->Paused();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST(HubSettings, sensitivity_below_two_tenths_is_stored_as_set_and_used_as_two_tenths) {
  hub_test::HubFixture t;
  t.hub->SensitivityHandler(0.1f);
  // The two values part below the floor: 0.1 is kept in the prefs as the player set it, while the
  // multiplier in use is raised to 0.2.
  EXPECT_FLOAT_EQ(Prefs::getFloat(PrefKeys::Sensitvity, 0.0f), 0.1f);
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityMultiplier, 0.2f);
  t.hub->SensitivityScopeHandler(0.6f);
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityScopeMultiplier, 0.6f);
}

TEST(HubSettings, music_and_sound_off_silence_their_mixers_and_store_the_off_level) {
  hub_test::HubFixture t;
  t.hub->musicOnOff(false);
  // The off level is 0.0001 and not 0 because the mixer works in decibels: 20 * log10(0.0001) is
  // -80, while the logarithm of 0 has no finite value. The default passed here is 1, so a missing
  // key would fail the check.
  EXPECT_FLOAT_EQ(Prefs::getFloat(PrefKeys::GameMusicPref, 1.0f), 0.0001f);
  EXPECT_NEAR(*t.music->getFloat("MusicVol"), -80.0f, 1e-3);
  // Both mixers name their volume parameter MusicVol, so only the mixer object tells music from
  // sounds.
  EXPECT_NEAR(*t.sounds->getFloat("MusicVol"), 0.0f, 1e-3) << "the sounds mixer is another";
  t.hub->soundOnOff(false);
  EXPECT_NEAR(*t.sounds->getFloat("MusicVol"), -80.0f, 1e-3);
  t.hub->musicOnOff(true);
  EXPECT_NEAR(*t.music->getFloat("MusicVol"), 0.0f, 1e-3);
  EXPECT_FLOAT_EQ(Prefs::getFloat(PrefKeys::GameMusicPref, 0.0f), 1.0f);
}

TEST(HubSettings, the_sliders_set_their_mixers_and_store_their_value) {
  hub_test::HubFixture t;
  eng::World::BuildScope scope(t.h.world());
  eng::Slider& music = t.h.world().create("Music Slider").addComponent<eng::Slider>();
  eng::Slider& sound = t.h.world().create("Sound Slider").addComponent<eng::Slider>();
  t.hub->musicSlider = &music;
  t.hub->soundSlider = &sound;
  // Set without notifying, so the controller call below is what moves the mixer.
  music.setValueWithoutNotify(0.0f);
  t.hub->Music_Controller();
  EXPECT_NEAR(*t.music->getFloat("MusicVol"), -80.0f, 1e-3);
  // The slider stores its raw 0, unlike the off switch, which stores 0.0001.
  EXPECT_FLOAT_EQ(Prefs::getFloat(PrefKeys::GameMusicPref, 1.0f), 0.0f);
  sound.setValueWithoutNotify(0.5f);
  t.hub->Sound_Controller();
  // The controller adds 0.0001 before taking the logarithm, so a slider at 0 gives -80 dB and one
  // at 0.5 gives about -6.02 dB.
  EXPECT_NEAR(*t.sounds->getFloat("MusicVol"), 20.0f * std::log10(0.5001f), 1e-3);
  EXPECT_FLOAT_EQ(Prefs::getFloat(PrefKeys::GameSoundsPref, 1.0f), 0.5f);
}

}  // namespace
