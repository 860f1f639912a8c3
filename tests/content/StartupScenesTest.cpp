// The start-up scenes as content builds them: the build list, the splash
// scene's wiring, and the persistent objects that carry over from the splash
// into the menu.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/StartupScenes.h"
#include "content/templates/GamePlayTemplate.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AudioManager.h"
#include "engine/prefs/Prefs.h"
#include "game/core/DontDest.h"
#include "game/core/GameMixers.h"
#include "game/core/PrefKeys.h"
#include "game/core/GDPRScript.h"
#include "game/core/SplashSceneController.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "tests/support/SimHarness.h"

namespace {

// Loads the start-up scenes into a simulated world and checks the objects that loading leaves
// there. Each test makes its own Game, which registers the content before any scene is asked for,
// and then loads scenes by build index: 0 for consent, 1 for the splash, 2 for the menu. The tests
// reach objects by type or through static instances, so a scene has to be loaded before they look.
// The carry-over test loads the splash and then the menu in one world, because what it checks is
// what survives that change.
struct Game {
  eng::test::SimHarness h;
  Game() { content::registerAll(h.world()); }
  eng::World& w() { return h.world(); }
  void load(int index) {
    w().loadScene(index);
    h.frames(1);
  }
};

TEST(StartupScenes, build_list_starts_with_consent_splash_and_the_menu) {
  Game g;
  const eng::BuildList& list = g.w().buildList();
  // Stops here on a short list, since the lines below dereference the entries at 0, 1 and 2.
  ASSERT_GE(list.size(), 3);
  EXPECT_EQ(list.byIndex(0)->name, "Consent");
  EXPECT_EQ(list.byIndex(1)->name, "Splash");
  EXPECT_EQ(list.byIndex(2)->name, "Main Menu");
  // The menu also answers to a second name: this lookup gives the entry at index 2, whose own name
  // reads "Main Menu".
  ASSERT_NE(list.byName("NewGameplay_ORG"), nullptr);
  EXPECT_EQ(list.byName("NewGameplay_ORG")->index, 2);
}

TEST(StartupScenes, consent_scene_carries_the_test_devices_of_the_settings) {
  Game g;
  g.load(0);
  GDPRScript* gdpr = g.w().findObjectOfType<GDPRScript>();
  ASSERT_NE(gdpr, nullptr);
  ASSERT_EQ(gdpr->testDeviceIds.size(), 1u);
  EXPECT_EQ(gdpr->testDeviceIds[0].size(), 32u);
}

TEST(StartupScenes, splash_controller_is_wired_to_its_panel_bar_and_mixer) {
  Game g;
  g.load(1);
  SplashSceneController* c = g.w().findObjectOfType<SplashSceneController>();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->privacyPanel);
  EXPECT_FALSE(c->privacyPanel->activeSelf());
  EXPECT_TRUE(c->loadingSlider);
  EXPECT_TRUE(c->loadingPercentageText);
  EXPECT_TRUE(c->LoadingCanvas);
  ASSERT_TRUE(c->soundsMixer);
  EXPECT_TRUE(c->soundsMixer->hasParameter("MusicVol"));
  EXPECT_EQ(c->allAnimators.size(), 1u);
  EXPECT_FALSE(c->privacyUrl.empty());

  // The accept button is found by name under the panel and reaches the
  // controller once the panel is up.
  eng::Button* accept = eng::ui::findButton(g.w(), content::kAcceptButton);
  // The button is found although its panel is still hidden, so the lookup does not depend on the
  // panel being shown.
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->clickStatus(), eng::ClickStatus::Inactive);
  // The panel has to be active before the click: the same button reports Inactive above and
  // Clicked below. The accepted click then sets the static flag and hides the panel again.
  c->privacyPanel->setActive(true);
  EXPECT_EQ(accept->click(), eng::ClickStatus::Clicked);
  EXPECT_TRUE(SplashSceneController::isPrivacyAccepted);
  EXPECT_FALSE(c->privacyPanel->activeSelf());
}

TEST(StartupScenes, the_splash_persistent_objects_carry_into_the_menu_and_its_copies_go) {
  Game g;
  g.load(1);
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  // Kept from the splash so that the holder found after the menu loads can be compared with it.
  const eng::Handle<DontDest> holder = DontDest::_Instance;
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->gamePlayData);
  EXPECT_TRUE(holder->tdmManagerGameObject);
  // Every source the manager plays is set, and its clips have lengths.
  EXPECT_EQ(audio->enemyBulletMissedSfxAudioSources.size(), 2u);
  EXPECT_TRUE(audio->gamePlayMusicAudioSource);
  EXPECT_TRUE(audio->coinsCounterAudioSource);
  for (const auto* list : {&audio->bulletImpacts, &audio->gamePlayMusicClips, &audio->killAudioClips,
                           &audio->enemyBulletMissedSfxAudioClips, &audio->randomAudioClips}) {
    // An empty list would let the loop below pass without checking a clip.
    EXPECT_FALSE(list->empty());
    for (const eng::AudioClip& clip : *list) EXPECT_GT(clip.length(), 0.0f) << clip.name();
  }

  g.load(2);
  // With the frame inside load, the menu has had two frames by the time its copies are counted.
  g.h.frames(1);
  // Equal pointers show that the splash's objects are the ones left; the counts of one below show
  // that no second copy stayed beside them.
  EXPECT_EQ(AudioManager::Instance(), audio);
  EXPECT_EQ(DontDest::_Instance, holder);
  EXPECT_EQ(g.w().findObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(g.w().findObjectsOfType<DontDest>().size(), 1u);
}

TEST(StartupScenes, music_plays_through_the_music_mixer_and_every_other_sound_through_the_sounds_mixer) {
  Game g;
  // Set before the splash loads, so the scene starts with the sounds already off.
  eng::Prefs::setFloat(PrefKeys::GameSoundsPref, 0.0f);  // the player switched the sounds off
  g.load(1);
  g.h.frames(2);
  SplashSceneController* c = g.w().findObjectOfType<SplashSceneController>();
  ASSERT_NE(c, nullptr);
  const std::shared_ptr<eng::AudioMixer> sounds = eng::AudioMixer::find(kSoundsMixer);
  const std::shared_ptr<eng::AudioMixer> music = eng::AudioMixer::find(kMusicMixer);
  ASSERT_TRUE(sounds && music);
  EXPECT_EQ(c->soundsMixer, sounds);
  // A sounds preference of 0 has to arrive as -80 dB on the sounds mixer, while the music mixer
  // stays at 0 dB.
  EXPECT_NEAR(*sounds->getFloat(kMixerVolume), -80.0f, 1e-3f);
  EXPECT_EQ(music->getFloat(kMixerVolume), 0.0f);

  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  int routed = 0;
  for (eng::AudioSource* s : audio->gameObject().getComponentsInChildren<eng::AudioSource>(true)) {
    ASSERT_TRUE(s->outputAudioMixerGroup) << s->gameObject().name;
    // One source counts as music, picked by identity; every other source under the manager must go
    // to the sounds mixer.
    const bool isMusic = s == audio->gamePlayMusicAudioSource.get();
    EXPECT_EQ(&s->outputAudioMixerGroup->audioMixer(), isMusic ? music.get() : sounds.get()) << s->gameObject().name;
    // Music at 0 dB keeps its own volume, so 0.5 stays 0.5. The others must give exactly 0: -80 dB
    // taken as a plain gain would still leave 0.0001 of the volume.
    EXPECT_EQ(s->effectiveVolume(), isMusic ? s->volume : 0.0f) << s->gameObject().name;
    ++routed;
  }
  // Guards against a loop that found few or no sources and so proved little.
  EXPECT_GT(routed, 10);

  // A level's hub holds both mixers.
  eng::GameObject* level = g.w().instantiate(content::kGamePlayTemplate);
  ASSERT_NE(level, nullptr);
  AccessibleObjectsHandler* hub = level->getComponentInChildren<AccessibleObjectsHandler>(true);
  ASSERT_NE(hub, nullptr);
  // The hub's field named just mixer is the music one.
  EXPECT_EQ(hub->mixer, music);
  EXPECT_EQ(hub->soundsMixer, sounds);
}

}  // namespace
