#pragma once
// The game's one persistent sound hub: menu and level music, radio voices
// during play, kill, victory and reload voices, bullet impacts and near
// misses, coin-counter ticks, the boss gun's alternating fire and the UI
// one-shots. The first instance survives every scene load; callers reach it
// through GenericSingletonClass<AudioManager>::instance.
//
// Sources and clips are scene data. An operation whose source or clip is
// missing, or whose clip list is empty, does nothing. "If idle" below means
// only when that source is not playing.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/core/GenericSingletonClass.h"

namespace eng {
class AudioSource;
}

class AudioManager : public GenericSingletonClass<AudioManager> {
 public:
  using Source = eng::Handle<eng::AudioSource>;
  using Clips = std::vector<eng::AudioClip>;

  // --- Sources --------------------------------------------------------------
  Source bulletImpactsAudioSource;
  Source lastBulletBlastAudioSource;
  Source oceanFxAudioSource;
  /// The music source; the scene's MusicRandomizer source stands in when it
  /// is missing.
  Source gamePlayMusicAudioSource;
  Source moveAudioSource;
  Source reloadingAudioSource;
  Source wooshEffectAudioSource;
  Source matchMakingAudioSource;
  Source mvpCrankBellAudioSource;
  Source bellAudioSource;
  Source gunFireAudioSource;
  Source victoryAudioSource;
  Source coinsCounterAudioSource;
  Source bossModeFireASource1;
  Source bossModeFireASource2;
  Source vocalOnEventAudioSource;
  /// Radio voices and kill voices.
  Source killAudioSource;
  /// Not used: the near misses play on the two sources of the list below.
  Source enemyBulletMissedSfxAudioSource;
  /// Not used.
  std::vector<Source> randomAudioSources;
  /// The two near-miss sources, first one first.
  std::vector<Source> enemyBulletMissedSfxAudioSources;

  // --- Clips ----------------------------------------------------------------
  Clips bulletImpacts;
  Clips gamePlayMusicClips;
  eng::AudioClip menuMusicClip;
  eng::AudioClip storyModeUIPanelMusicClip;
  eng::AudioClip storyModeGamePlayMusicClip;
  eng::AudioClip buttonClick;
  eng::AudioClip youWinClip;
  eng::AudioClip youLoseClip;
  eng::AudioClip pickupClip;
  eng::AudioClip shipHornAudioClip;
  eng::AudioClip helicopterPassBy;
  eng::AudioClip buzzerClip;
  eng::AudioClip gotSpinReward;
  eng::AudioClip claimSpinReward;
  Clips killAudioClips;
  Clips enemyBulletMissedSfxAudioClips;
  /// Radio voices.
  Clips randomAudioClips;

  // --- State ----------------------------------------------------------------
  /// The radio-voice loop may go on.
  bool playRandomVoices = true;
  /// Follows the player's moving flag; nothing else reads it.
  bool playedMoveSound = false;
  /// Not read by any code.
  std::vector<bool> randomPlayArray{false, false, true, true, false};
  /// Near-miss sounds allowed; the level hub sets it at level start and
  /// clears it when a level ends.
  bool shouldPlayEnemyBulletImpactAudio = true;
  /// The running radio-voice loop.
  eng::RoutineHandle randomVoiceCoroutine;
  /// The running counter-tick loop.
  eng::RoutineHandle startCounterCoroutineObject;
  /// The counter-tick loop may go on.
  bool playCounterTikTik = false;
  /// Seconds of real time between counter ticks.
  float delay = 1.0f;
  /// Which boss fire source plays next: 0 the first, otherwise the second.
  int bossModeAudioSourceSelectionInt = 0;

  /// Registers the operations without arguments as named methods, for
  /// buttons and animation events.
  AudioManager();
  /// Follows the player's moving flag (not while an advert is on screen).
  void update() override;

  // --- Music ----------------------------------------------------------------
  void setGamePlayUIMusic();
  void setGamePlayMusic();
  void setGamePlayMusicVolume(float volume);

  // --- Voices ---------------------------------------------------------------
  /// Above device tier 3 only. A loop already running starts over.
  void startPlayingRandomVoices();
  void stopPlayigRandomVoices();
  void playRandomVoice();
  /// From device tier 4 only.
  void playKillRandomVoice();
  void playVictoryVoice();
  /// Not in the sniper mode.
  void playreloadingVoice();
  void playMoveVoice();
  void playVocalEventSound(const eng::AudioClip& clip);

  // --- One-shots and effects ------------------------------------------------
  void playButtonClickSound();
  void playPickupSound();
  void playSpinRewardSound();
  void playClaimSpinRewardSound();
  void playBuzzerSound();
  void playWhooshEffect();
  void playTransitionEffect();
  void playBellEffect();
  void playGunFireEffect();
  void playMVPCrankBellEffect();
  void playBulletImpact();
  /// The kill-camera bullet's hits.
  void randomBulletImpaceAudio();
  /// The kill camera's last bullet.
  void lastBulletBlast();
  /// A near miss on the first idle near-miss source.
  void playRandomEnemyBulletImpaceAudio();
  /// Hits on a helicopter's metal in the sniper mode: a metal-hit clip on
  /// near-miss source 1 and a ricochet on source 2, each if idle. The caller
  /// passes the sniper-mode manager's two lists.
  void playRandomEnemyBulletImpaceAudioForHeliMetal(const Clips& metalHitClips, const Clips& ricochetClips);
  void playOceanFx();
  void stopOceanFx();
  void playShipHorn();
  void stopShipHorn();
  void playHeliPassby();
  /// Alternates between the two boss fire sources, the first one first.
  void playBossModeFireSound();

  // --- Coin counter ---------------------------------------------------------
  /// A loop already running starts over.
  void startCounterSound();
  void stopCounterSound();

 private:
  eng::AudioSource* musicSource();
  eng::Routine randomVoiceLoop();
  eng::Routine counterLoop();
};
