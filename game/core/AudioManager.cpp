/*
 * Plays music, voices and effects through source handles that are resolved and checked at the
 * moment of use. The current mode and the presence of a boss level decide which music plays and
 * how loud music and radio voices are. Several sounds share one source, so an operation that wants
 * an idle source can drop its sound because of a different one. Radio voices and counter ticks run
 * as routines, each governed by a flag and a handle that its start and stop methods keep in step.
 */
#include "game/core/AudioManager.h"

#include <functional>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/core/AdsAdopter.h"
#include "game/core/MusicRandomizer.h"
#include "game/core/SoundPick.h"
#include "game/core/deviceinfo.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/InputControl.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;

constexpr int kSniperMode = 3;
constexpr int kSplashBuildIndex = 1;

bool sniperMode() { return LevelSelectionHandlerV2::modeSelected == kSniperMode; }
// Any live boss organizer marks the level as a boss level; no mode number is compared.
bool bossLevel() { return static_cast<bool>(BossModeOrganizer::instance); }

// Returns null both for a missing source and for a busy one, so callers need a single check and
// drop the sound instead of queueing it.
AudioSource* idle(const AudioManager::Source& s) {
  AudioSource* source = s.get();
  return source && !source->isPlaying() ? source : nullptr;
}

void play(const AudioManager::Source& s) {
  if (AudioSource* source = s.get()) source->play();
}

// The scale applies to this one shot and leaves the source's own volume field alone.
void oneShot(const AudioManager::Source& s, const AudioClip& clip, float volumeScale = 1.0f) {
  AudioSource* source = s.get();
  if (source && clip) source->playOneShot(clip, volumeScale);
}

}  // namespace

AudioManager::AudioManager() {
  // Buttons and animation events look these strings up, so a changed spelling breaks the scene
  // data that uses it, even where the C++ still builds.
  const std::pair<const char*, void (AudioManager::*)()> operations[] = {
      {"setGamePlayUIMusic", &AudioManager::setGamePlayUIMusic},
      {"setGamePlayMusic", &AudioManager::setGamePlayMusic},
      {"startPlayingRandomVoices", &AudioManager::startPlayingRandomVoices},
      {"stopPlayigRandomVoices", &AudioManager::stopPlayigRandomVoices},
      {"playRandomVoice", &AudioManager::playRandomVoice},
      {"playKillRandomVoice", &AudioManager::playKillRandomVoice},
      {"playVictoryVoice", &AudioManager::playVictoryVoice},
      {"playreloadingVoice", &AudioManager::playreloadingVoice},
      {"playMoveVoice", &AudioManager::playMoveVoice},
      {"playButtonClickSound", &AudioManager::playButtonClickSound},
      {"playPickupSound", &AudioManager::playPickupSound},
      {"playSpinRewardSound", &AudioManager::playSpinRewardSound},
      {"playClaimSpinRewardSound", &AudioManager::playClaimSpinRewardSound},
      {"playBuzzerSound", &AudioManager::playBuzzerSound},
      {"playWhooshEffect", &AudioManager::playWhooshEffect},
      {"playTransitionEffect", &AudioManager::playTransitionEffect},
      {"playBellEffect", &AudioManager::playBellEffect},
      {"playGunFireEffect", &AudioManager::playGunFireEffect},
      {"playMVPCrankBellEffect", &AudioManager::playMVPCrankBellEffect},
      {"playBulletImpact", &AudioManager::playBulletImpact},
      {"randomBulletImpaceAudio", &AudioManager::randomBulletImpaceAudio},
      {"lastBulletBlast", &AudioManager::lastBulletBlast},
      {"playRandomEnemyBulletImpaceAudio", &AudioManager::playRandomEnemyBulletImpaceAudio},
      {"playOceanFx", &AudioManager::playOceanFx},
      {"stopOceanFx", &AudioManager::stopOceanFx},
      {"playShipHorn", &AudioManager::playShipHorn},
      {"stopShipHorn", &AudioManager::stopShipHorn},
      {"playHeliPassby", &AudioManager::playHeliPassby},
      {"playBossModeFireSound", &AudioManager::playBossModeFireSound},
      {"startCounterSound", &AudioManager::startCounterSound},
      {"stopCounterSound", &AudioManager::stopCounterSound},
  };
  for (const auto& [name, fn] : operations) method(name, [this, fn] { (this->*fn)(); });
  // Registered apart from the table because it takes an argument, which the table's parameterless
  // member pointers cannot carry.
  method("setGamePlayMusicVolume", [this](const eng::Arg& a) { setGamePlayMusicVolume(eng::argFloat(a, 1.0f)); });
}

void AudioManager::update() {
  if (AdsAdopter::adDisplaying) return;
  playedMoveSound = InputControl::isMoving;
}

// --- music ------------------------------------------------------------------

AudioSource* AudioManager::musicSource() {
  if (AudioSource* own = gamePlayMusicAudioSource.get()) return own;
  if (auto* randomizer = world().findObjectOfType<MusicRandomizer>())
    if (AudioSource* borrowed = randomizer->getComponent<AudioSource>()) {
      // Keeping the borrowed source saves the scene search next time and also lets
      // setGamePlayMusic(), which reads this handle directly, use it.
      gamePlayMusicAudioSource = borrowed;
      return borrowed;
    }
  return nullptr;
}

void AudioManager::setGamePlayUIMusic() {
  AudioSource* own = gamePlayMusicAudioSource.get();
  // Menu music already on the source is left alone, so moving between menus does not restart it.
  // Only the clip is compared, not the volume or whether it is playing. The sniper mode never
  // leaves here, since its clip depends on the scene.
  if (own && menuMusicClip && own->clip() == menuMusicClip && !sniperMode()) return;
  AudioSource* music = musicSource();
  if (!music) return;
  // This comes before the final play() because it also enables a source that was switched off.
  setGamePlayMusicVolume(1.0f);
  AudioClip clip = menuMusicClip;
  // In the sniper mode the splash scene keeps the menu clip; every other scene gets the story
  // panel clip.
  if (sniperMode() && world().activeScene().buildIndex != kSplashBuildIndex) clip = storyModeUIPanelMusicClip;
  music->setClip(clip);
  music->play();
  eng::Log::info(clip.name() + "is" + (music->isPlaying() ? "is playing" : "is not playing"));
}

void AudioManager::setGamePlayMusic() {
  AudioSource* music = gamePlayMusicAudioSource.get();
  if (!music) return;
  if (sniperMode()) {
    eng::Log::info("music audio source volume");
    music->volume = bossLevel() ? 0.1f : 0.2f;
    music->setClip(storyModeGamePlayMusicClip);
  } else {
    const AudioClip* clip = soundpick::randomClip(gamePlayMusicClips);
    // Leaving before any change means that with an empty clip list the current music and volume
    // stay as they are.
    if (!clip) return;
    music->setClip(*clip);
    music->volume = 0.5f;
  }
  music->play();
}

// More than a volume setter: it enables the source and calls play(), so it also starts music that
// was stopped.
void AudioManager::setGamePlayMusicVolume(float volume) {
  AudioSource* music = musicSource();
  if (!music) return;
  music->setEnabled(true);
  music->volume = volume;
  music->play();
}

// --- voices -----------------------------------------------------------------

void AudioManager::startPlayingRandomVoices() {
  if (!deviceinfo::radioVoicesOn()) return;
  playRandomVoices = true;
  // The old loop must end before its handle is overwritten; otherwise two loops would run and only
  // the newer could be stopped.
  stopRoutine(randomVoiceCoroutine);
  randomVoiceCoroutine = startRoutine(randomVoiceLoop(), "randomVoiceLoop");
}

void AudioManager::stopPlayigRandomVoices() {
  stopRoutine(randomVoiceCoroutine);
  randomVoiceCoroutine = {};
  playRandomVoices = false;
}

// The first voice is tried after 3 s and the next 3.5 to 8 s later, so between 6.5 and 11 s after
// the start. The flag is tested after each wait, so clearing it ends the loop without another
// voice. A turn that finds the source busy is skipped, not made up for.
eng::Routine AudioManager::randomVoiceLoop() {
  co_await eng::waitSeconds(3.0f);
  while (playRandomVoices) {
    playRandomVoice();
    co_await eng::waitSeconds(eng::Random::range(3.5f, 8.0f));
  }
}

void AudioManager::playRandomVoice() {
  // Kill voices use the same source, so a radio voice gives way while one is playing, and the
  // reverse.
  AudioSource* source = idle(killAudioSource);
  const AudioClip* clip = soundpick::randomClip(randomAudioClips);
  if (!source || !clip) return;
  // The volume is passed as a one-shot scale, quieter on boss levels (0.1 to 0.2 instead of 0.2 to
  // 0.3).
  const float volume = bossLevel() ? eng::Random::range(0.1f, 0.2f) : eng::Random::range(0.2f, 0.3f);
  source->playOneShot(*clip, volume);
}

void AudioManager::playKillRandomVoice() {
  if (!deviceinfo::killVoiceOn()) return;
  const AudioClip* clip = soundpick::randomClip(killAudioClips);
  AudioSource* source = idle(killAudioSource);
  if (!source || !clip) return;
  source->volume = 1.0f;
  source->playOneShot(*clip);
}

void AudioManager::playVictoryVoice() {
  if (AudioSource* s = idle(victoryAudioSource)) s->play();
}

void AudioManager::playreloadingVoice() {
  if (sniperMode()) return;
  if (AudioSource* s = idle(reloadingAudioSource)) s->play();
}

void AudioManager::playMoveVoice() {
  if (AudioSource* s = idle(moveAudioSource)) s->play();
}

// A call made while the source is still playing is dropped, and the clip already on it stays in
// place.
void AudioManager::playVocalEventSound(const AudioClip& clip) {
  eng::Log::info("vocal event sound");
  AudioSource* source = idle(vocalOnEventAudioSource);
  if (!source) return;
  eng::Log::info("vocal event sound gona play");
  source->setClip(clip);
  source->play();
}

// --- one-shots and effects --------------------------------------------------

void AudioManager::playButtonClickSound() { oneShot(vocalOnEventAudioSource, buttonClick); }
void AudioManager::playPickupSound() { oneShot(vocalOnEventAudioSource, pickupClip); }
void AudioManager::playSpinRewardSound() { oneShot(vocalOnEventAudioSource, gotSpinReward); }
void AudioManager::playClaimSpinRewardSound() { oneShot(vocalOnEventAudioSource, claimSpinReward); }
// Shares its source with the transition effect and plays at a scale of 0.8.
void AudioManager::playBuzzerSound() { oneShot(matchMakingAudioSource, buzzerClip, 0.8f); }

void AudioManager::playWhooshEffect() {
  play(wooshEffectAudioSource);
  eng::Log::info("woosh effect played");
}

void AudioManager::playTransitionEffect() {
  play(matchMakingAudioSource);
  eng::Log::info("transition effect played");
}

// The bell, gun-fire and crank-bell effects share the whoosh's log line.
void AudioManager::playBellEffect() {
  play(bellAudioSource);
  eng::Log::info("woosh effect played");
}

void AudioManager::playGunFireEffect() {
  play(gunFireAudioSource);
  eng::Log::info("woosh effect played");
}

void AudioManager::playMVPCrankBellEffect() {
  play(mvpCrankBellAudioSource);
  eng::Log::info("woosh effect played");
}

// Takes the first clip of the list every time; randomBulletImpaceAudio() picks among all of them.
void AudioManager::playBulletImpact() {
  if (!bulletImpacts.empty()) oneShot(bulletImpactsAudioSource, bulletImpacts.front());
}

void AudioManager::randomBulletImpaceAudio() {
  AudioSource* source = bulletImpactsAudioSource.get();
  if (!source) return;
  // Set on the source itself, so it stays in force for later sounds there, those of
  // playBulletImpact() included.
  source->volume = 0.5f;
  if (const AudioClip* clip = soundpick::randomClip(bulletImpacts)) source->playOneShot(*clip);
}

void AudioManager::lastBulletBlast() { play(lastBulletBlastAudioSource); }

void AudioManager::playRandomEnemyBulletImpaceAudio() {
  if (!shouldPlayEnemyBulletImpactAudio) return;
  const AudioClip* clip = soundpick::randomClip(enemyBulletMissedSfxAudioClips);
  if (!clip) return;
  // The clip is chosen before the search and played once at most; when every source is busy the
  // near miss stays silent.
  for (const Source& s : enemyBulletMissedSfxAudioSources)
    if (AudioSource* source = idle(s)) {
      source->playOneShot(*clip);
      return;
    }
}

void AudioManager::playRandomEnemyBulletImpaceAudioForHeliMetal(const Clips& metalHitClips,
                                                                 const Clips& ricochetClips) {
  if (!shouldPlayEnemyBulletImpactAudio) return;
  // The index check lets a list with fewer than two sources work: with one source, index 1 gives
  // null and only the metal hit can sound.
  const auto nearMiss = [this](size_t i) -> AudioSource* {
    return i < enemyBulletMissedSfxAudioSources.size() ? idle(enemyBulletMissedSfxAudioSources[i]) : nullptr;
  };
  // The two sounds are independent: a busy source or an empty list on one side does not silence
  // the other. The metal hit varies between 0.3 and 0.7, while the ricochet uses the default
  // scale.
  if (const AudioClip* metal = soundpick::randomClip(metalHitClips))
    if (AudioSource* first = nearMiss(0)) first->playOneShot(*metal, eng::Random::range(0.3f, 0.7f));
  if (const AudioClip* ricochet = soundpick::randomClip(ricochetClips))
    if (AudioSource* second = nearMiss(1)) second->playOneShot(*ricochet);
}

void AudioManager::playOceanFx() { play(oceanFxAudioSource); }

void AudioManager::stopOceanFx() {
  if (AudioSource* s = oceanFxAudioSource.get()) s->stop();
}

void AudioManager::playShipHorn() { oneShot(reloadingAudioSource, shipHornAudioClip); }

// The horn plays on the reload source, but the stop goes to the move source
// (where the helicopter pass-by plays); the sniper mode relies on that.
void AudioManager::stopShipHorn() {
  if (AudioSource* s = moveAudioSource.get()) s->stop();
}

void AudioManager::playHeliPassby() { oneShot(moveAudioSource, helicopterPassBy); }

void AudioManager::playBossModeFireSound() {
  // Starting from 0, the calls give source 1 (value becomes -1), source 2 (back to 0), then source
  // 1 again. The value flips even if the source is missing, so the alternation never sticks.
  if (bossModeAudioSourceSelectionInt == 0) {
    play(bossModeFireASource1);
    bossModeAudioSourceSelectionInt = -1;
  } else {
    play(bossModeFireASource2);
    bossModeAudioSourceSelectionInt = 0;
  }
}

// --- coin counter -----------------------------------------------------------

void AudioManager::startCounterSound() {
  // Set before the routine starts, because the loop tests it and would end at once on false.
  playCounterTikTik = true;
  stopRoutine(startCounterCoroutineObject);
  startCounterCoroutineObject = startRoutine(counterLoop(), "counterLoop");
}

void AudioManager::stopCounterSound() {
  playCounterTikTik = false;
  // Clearing the flag alone would let a loop that is already waiting play one more tick, so the
  // routine is stopped as well.
  stopRoutine(startCounterCoroutineObject);
  startCounterCoroutineObject = {};
}

// Waits before it plays: with a delay of 1 the first tick comes about one second after the start.
// The delay is read again each round, so a change takes effect from the next wait, and real time
// keeps the ticks independent of game time.
eng::Routine AudioManager::counterLoop() {
  co_await eng::nextFrame();
  while (playCounterTikTik) {
    co_await eng::waitRealSeconds(delay);
    play(coinsCounterAudioSource);
  }
}
