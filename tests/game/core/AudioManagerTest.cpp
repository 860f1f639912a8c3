// The audio manager on a small rig of named sources: the device-tier gates of
// the voices, the boss gun's alternating fire, the near-miss sources, the
// menu music, and the missing-data cases that must do nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/core/AudioManager.h"
#include "game/core/MusicRandomizer.h"
#include "game/core/deviceinfo.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;

// Creates the source on a child object of the parent. Play on awake is switched off so that the
// sound history holds only what a test starts; some tests compare that history in full.
AudioSource& addSource(eng::World& w, eng::GameObject& parent, const std::string& name, AudioClip clip = {}) {
  AudioSource& s = w.create(name, &parent.transform()).addComponent<AudioSource>();
  s.playOnAwake = false;
  s.setClip(std::move(clip));
  return s;
}

struct Rig {
  eng::test::SimHarness h;
  // Owned by the world inside h, so it is valid only as long as the rig lives.
  AudioManager* audio = nullptr;
  eng::AudioSystem& sound() { return h.world().system<eng::AudioSystem>(); }
  // Counts since the rig was made and never resets, so later checks in a test expect running
  // totals. One-shots are included, as the near-miss test shows.
  int played(const std::string& clip) { return sound().timesPlayed(clip); }

  Rig() {
    eng::World& w = h.world();
    eng::GameObject& root = w.create("AudioManager");
    eng::World::BuildScope scope(w);
    audio = &root.addComponent<AudioManager>();
    audio->killAudioSource = &addSource(w, root, "Kill");
    audio->bossModeFireASource1 = &addSource(w, root, "Boss1", AudioClip("BossFireA", 0.4f));
    audio->bossModeFireASource2 = &addSource(w, root, "Boss2", AudioClip("BossFireB", 0.4f));
    // The order matters: the near-miss tests expect Miss1 to be tried before Miss2.
    audio->enemyBulletMissedSfxAudioSources = {&addSource(w, root, "Miss1"), &addSource(w, root, "Miss2")};
    audio->gamePlayMusicAudioSource = &addSource(w, root, "Music");
    audio->coinsCounterAudioSource = &addSource(w, root, "Coins", AudioClip("CoinTick", 0.2f));
    audio->randomAudioClips = {AudioClip("Radio1", 2.0f), AudioClip("Radio2", 2.5f)};
    audio->killAudioClips = {AudioClip("KillVoice", 1.0f)};
    audio->enemyBulletMissedSfxAudioClips = {AudioClip("Whizz", 3.0f)};
    audio->menuMusicClip = AudioClip("MenuMusic", 90.0f);
    audio->storyModeUIPanelMusicClip = AudioClip("StoryPanelMusic", 80.0f);
  }
};

TEST(AudioManager, radio_voices_need_a_tier_above_3) {
  Rig r;
  deviceinfo::deviceLevel = 3;
  r.audio->startPlayingRandomVoices();
  r.h.seconds(20);
  EXPECT_EQ(r.played("Radio1") + r.played("Radio2"), 0);

  deviceinfo::deviceLevel = 4;
  r.audio->startPlayingRandomVoices();
  r.h.seconds(2.9);
  EXPECT_EQ(r.played("Radio1") + r.played("Radio2"), 0) << "the loop waits 3 s before its first voice";
  r.h.seconds(0.2);
  EXPECT_EQ(r.played("Radio1") + r.played("Radio2"), 1);
  // Later voices follow 3.5 to 8 s apart, each only while the kill source is idle.
  r.h.seconds(30);
  // The window now ends 33.1 s after the start, with the first voice at 3 s. Gaps of 8 s give
  // voices at 3, 11, 19 and 27 s, so at least 4. Gaps of 3.5 s fit 8 more after the first, so 9,
  // within the limit of 10. Both clips are shorter than 3.5 s and leave the source idle in time.
  const int voices = r.played("Radio1") + r.played("Radio2");
  EXPECT_GE(voices, 4);
  EXPECT_LE(voices, 10);

  // Stopping must end the loop itself: 20 s would be time for several more voices.
  r.audio->stopPlayigRandomVoices();
  r.h.seconds(20);
  EXPECT_EQ(r.played("Radio1") + r.played("Radio2"), voices);
}

TEST(AudioManager, starting_the_voices_twice_runs_one_loop) {
  Rig r;
  deviceinfo::deviceLevel = 6;
  r.audio->randomAudioClips = {AudioClip("Radio1", 0.1f)};  // short, so the kill source is idle again at once
  r.audio->startPlayingRandomVoices();
  r.h.seconds(1);
  r.audio->startPlayingRandomVoices();  // starts the 3 s wait over
  // Now at 3.5 s. The first loop would have spoken at 3 s, so a count of 0 shows that the restart
  // replaced it. The new wait ends at 4 s.
  r.h.seconds(2.5);
  EXPECT_EQ(r.played("Radio1"), 0);
  r.h.seconds(0.6);
  EXPECT_EQ(r.played("Radio1"), 1);
  // Now at 7.4 s, while the earliest second voice is due at 4 + 3.5 = 7.5 s. A second loop would
  // be likely to break the count.
  r.h.seconds(3.3);
  EXPECT_EQ(r.played("Radio1"), 1) << "the next voice is at least 3.5 s away";
}

TEST(AudioManager, kill_voice_from_tier_4_and_only_on_an_idle_source) {
  Rig r;
  deviceinfo::deviceLevel = 3;
  r.audio->playKillRandomVoice();
  EXPECT_EQ(r.played("KillVoice"), 0);

  deviceinfo::deviceLevel = 4;
  r.audio->playKillRandomVoice();
  EXPECT_EQ(r.played("KillVoice"), 1);
  r.audio->playKillRandomVoice();  // still speaking
  EXPECT_EQ(r.played("KillVoice"), 1);
  // The clip lasts 1.0 s, so after 1.1 s the source is idle and the voice may play again.
  r.h.seconds(1.1);
  r.audio->playKillRandomVoice();
  EXPECT_EQ(r.played("KillVoice"), 2);
}

TEST(AudioManager, boss_fire_alternates_first_source_first) {
  Rig r;
  // No time passes between the shots, so the third one plays on Boss1 although its 0.4 s clip has
  // not ended. The alternation does not wait for an idle source.
  for (int i = 0; i < 3; ++i) r.audio->playBossModeFireSound();
  std::string order;
  for (const eng::AudioRecord& rec : r.sound().history())
    if (rec.event == eng::AudioEvent::Play) order += rec.source + " ";
  EXPECT_EQ(order, "Boss1 Boss2 Boss1 ");
  EXPECT_EQ(r.audio->bossModeAudioSourceSelectionInt, -1);
}

TEST(AudioManager, near_misses_take_the_first_idle_source_and_none_when_both_play) {
  Rig r;
  r.audio->playRandomEnemyBulletImpaceAudio();
  r.audio->playRandomEnemyBulletImpaceAudio();
  // Both sources are busy with the 3 s clip by now, so this call is dropped and does not cut a
  // sound short.
  r.audio->playRandomEnemyBulletImpaceAudio();
  std::string order;
  for (const eng::AudioRecord& rec : r.sound().history())
    if (rec.event == eng::AudioEvent::OneShot) order += rec.source + " ";
  EXPECT_EQ(order, "Miss1 Miss2 ");

  // After 3.1 s both sources are idle again, so only the switched-off flag can explain why the
  // count stays at 2.
  r.h.seconds(3.1);
  r.audio->shouldPlayEnemyBulletImpactAudio = false;
  r.audio->playRandomEnemyBulletImpaceAudio();
  EXPECT_EQ(r.played("Whizz"), 2);
}

TEST(AudioManager, heli_metal_hits_play_on_the_two_near_miss_sources_each_if_idle) {
  Rig r;
  const AudioManager::Clips metal{AudioClip("MetalHit", 0.5f)};
  const AudioManager::Clips ricochet{AudioClip("Ricochet", 0.5f)};
  r.audio->playRandomEnemyBulletImpaceAudioForHeliMetal(metal, ricochet);
  std::string shots;
  // Source and clip are recorded together, to show that the first list goes to Miss1 and the
  // second to Miss2.
  for (const eng::AudioRecord& rec : r.sound().history())
    if (rec.event == eng::AudioEvent::OneShot) shots += rec.source + "/" + rec.clip + " ";
  EXPECT_EQ(shots, "Miss1/MetalHit Miss2/Ricochet ");
  r.audio->playRandomEnemyBulletImpaceAudioForHeliMetal(metal, ricochet);  // both still busy
  EXPECT_EQ(r.played("MetalHit") + r.played("Ricochet"), 2);
}

TEST(AudioManager, menu_music_already_playing_outside_the_sniper_mode_is_left_alone) {
  Rig r;
  LevelSelectionHandlerV2::modeSelected = 1;
  r.audio->setGamePlayUIMusic();
  EXPECT_EQ(r.played("MenuMusic"), 1);
  EXPECT_TRUE(r.h.logged("MenuMusicisis playing"));
  // The track is still running, so a second play would start it over from the beginning. The count
  // must stay at 1.
  r.audio->setGamePlayUIMusic();
  EXPECT_EQ(r.played("MenuMusic"), 1);

  // In the sniper mode outside the splash it plays the story panel's music.
  LevelSelectionHandlerV2::modeSelected = 3;
  r.audio->setGamePlayUIMusic();
  EXPECT_EQ(r.played("StoryPanelMusic"), 1);
}

TEST(AudioManager, music_without_a_source_borrows_the_scene_randomizer_or_does_nothing) {
  Rig r;
  LevelSelectionHandlerV2::modeSelected = 1;
  r.audio->gamePlayMusicAudioSource = nullptr;
  r.audio->setGamePlayUIMusic();  // no randomizer in the scene: nothing happens
  r.audio->setGamePlayMusicVolume(0.4f);
  EXPECT_EQ(r.played("MenuMusic"), 0);

  eng::GameObject& radio = r.h.world().create("Radio");
  AudioSource& own = radio.addComponent<AudioSource>();
  // Without this, isPlaying below could be true before the audio manager ever touched the borrowed
  // source.
  own.playOnAwake = false;
  radio.addComponent<MusicRandomizer>();
  r.audio->setGamePlayUIMusic();
  EXPECT_EQ(own.clip().name(), "MenuMusic");
  EXPECT_TRUE(own.isPlaying());
  EXPECT_FLOAT_EQ(own.volume, 1.0f);
}

TEST(AudioManager, level_music_volume_by_mode_and_boss_level) {
  Rig r;
  AudioSource& music = *r.audio->gamePlayMusicAudioSource;
  // A list of one clip makes the choice certain, so the clip's name can be checked.
  r.audio->gamePlayMusicClips = {AudioClip("Battle", 120.0f)};
  r.audio->storyModeGamePlayMusicClip = AudioClip("Story", 120.0f);

  LevelSelectionHandlerV2::modeSelected = 1;
  r.audio->setGamePlayMusic();
  EXPECT_EQ(music.clip().name(), "Battle");
  EXPECT_FLOAT_EQ(music.volume, 0.5f);

  LevelSelectionHandlerV2::modeSelected = 3;
  r.audio->setGamePlayMusic();
  EXPECT_EQ(music.clip().name(), "Story");
  EXPECT_FLOAT_EQ(music.volume, 0.2f);

  eng::GameObject& boss = r.h.world().create("Boss");
  // The mode is still 3 here, so 0.1 is the volume of that mode with a boss present, against 0.2
  // without one.
  BossModeOrganizer::instance = &boss.addComponent<BossModeOrganizer>();
  r.audio->setGamePlayMusic();
  EXPECT_FLOAT_EQ(music.volume, 0.1f);
}

TEST(AudioManager, empty_lists_and_missing_sources_do_nothing) {
  Rig r;
  // Tier 8 passes the tier gates of the voices, so it is the empty lists that keep them silent.
  deviceinfo::deviceLevel = 8;
  r.audio->randomAudioClips.clear();
  r.audio->killAudioClips.clear();
  r.audio->enemyBulletMissedSfxAudioClips.clear();
  r.audio->gamePlayMusicClips.clear();
  r.audio->playRandomVoice();
  r.audio->playKillRandomVoice();
  r.audio->playRandomEnemyBulletImpaceAudio();
  r.audio->setGamePlayMusic();
  r.audio->randomBulletImpaceAudio();
  r.audio->playBulletImpact();
  r.audio->playRandomEnemyBulletImpaceAudioForHeliMetal({}, {});

  // Now the other half is missing: the list has a clip again but there is no source to play it on.
  r.audio->killAudioSource = nullptr;
  r.audio->killAudioClips = {AudioClip("KillVoice", 1.0f)};
  r.audio->playKillRandomVoice();
  r.audio->victoryAudioSource = nullptr;
  r.audio->playVictoryVoice();
  r.audio->playVocalEventSound(AudioClip("Win", 1.0f));
  // The first message is logged on entry, while the second must not appear, so the call stops
  // before it tries to play.
  EXPECT_TRUE(r.h.logged("vocal event sound"));
  EXPECT_FALSE(r.h.logged("vocal event sound gona play"));
  // One check covers every call above, since the history spans the whole test.
  EXPECT_TRUE(r.sound().history().empty());
}

TEST(AudioManager, counter_ticks_every_second_of_real_time_until_stopped) {
  Rig r;
  r.h.world().setTimeScale(0.0f);  // the result panels count while the game is paused
  r.audio->startCounterSound();
  // Ticks fall at 1, 2 and 3 s; the extra 0.05 s keeps the third clear of the edge.
  r.h.seconds(3.05);
  EXPECT_EQ(r.played("CoinTick"), 3);
  r.audio->startCounterSound();  // starts over: no second loop
  // The restart at 3.05 s puts the next tick at 4.05 s, just before this check at 4.10 s. An old
  // loop still running would have added one at 4 s and made the count 5.
  r.h.seconds(1.05);
  EXPECT_EQ(r.played("CoinTick"), 4);
  r.audio->stopCounterSound();
  r.h.seconds(3);
  EXPECT_EQ(r.played("CoinTick"), 4);
  EXPECT_FALSE(r.audio->playCounterTikTik);
}

}  // namespace
