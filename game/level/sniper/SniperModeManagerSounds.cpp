// The sniper levels' ambient sound loops: enemy voices, two distant enemy
// gunfire sounds, the alarm (siren and buzzer), the buzzer alone and the
// ship horn. Each loop is held by one handle, and starting a loop stops the
// one it holds, so at most one of each kind runs. The loops run in game
// time: a pause (time scale 0) halts them.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/core/AudioManager.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/SniperModeManager.h"

namespace {

// Looked up anew on each call and may be null, so callers test the result before using it.
AudioManager* audio() { return GenericSingletonClass<AudioManager>::instance.get(); }

bool shown(const eng::Handle<eng::GameObject>& o) {
  const eng::GameObject* g = o.get();
  return g && g->activeInHierarchy();
}

// Asks the level organiser's hub first and falls back to the hub's own static instance; with
// neither, or with no such panel, the answer is false and the buzzer loop that polls this carries
// on.
bool preCompleteShown() {
  const AccessibleObjectsHandler* hub = nullptr;
  if (const LevelsOrganizer* o = LevelsOrganizer::instance.get()) hub = o->accessibleObjectsHandler.get();
  if (!hub) hub = AccessibleObjectsHandler::Instance.get();
  return hub && shown(hub->uIPanels.preCompletePanel);
}

/// A whole number of seconds, 1 or 2.
float oneOrTwo() { return static_cast<float>(eng::Random::range(1, 3)); }

}  // namespace

// Binds the sound methods to the names other parts call them by. The strings keep the methods'
// spelling, "stopPlayigRandomVoices" included, so renaming a method here must not change the
// string its callers pass.
void SniperModeManager::registerSounds() {
  method("startPlayingRandomVoices", [this](const eng::Arg& a) { startPlayingRandomVoices(eng::argFloat(a)); });
  method("stopPlayigRandomVoices", [this] { stopPlayigRandomVoices(); });
  method("playEnemyGunSounds", [this](const eng::Arg& a) { playEnemyGunSounds(eng::argFloat(a)); });
  method("playEnemyGun2Sounds", [this](const eng::Arg& a) { playEnemyGun2Sounds(eng::argFloat(a)); });
  method("stopEnemyGunSound", [this] { stopEnemyGunSound(); });
  method("stopEnemyGun2Sound", [this] { stopEnemyGun2Sound(); });
  method("playSirenAndBuzzer", [this] { playSirenAndBuzzer(); });
  method("playBuzzerSoundContinuesely", [this] { playBuzzerSoundContinuesely(); });
  method("playBuzzerSoundMultipleTimes", [this](const eng::Arg& a) { playBuzzerSoundMultipleTimes(eng::argInt(a)); });
  method("stopSirenAndBuzzer", [this] { stopSirenAndBuzzer(); });
  method("playShipHorn", [this] { playShipHorn(); });
  method("stopShipHorn", [this] { stopShipHorn(); });
  method("playHeliSound", [this] { playHeliSound(); });
}

// --- voices ----------------------------------------------------------------------------

void SniperModeManager::startPlayingRandomVoices(float delayForEnemiesVocals) {
  stopRoutine(randomVoiceCoroutine);
  randomVoiceCoroutine = startRoutine(playRandomVoicesCoroutine(delayForEnemiesVocals), "playRandomVoicesCoroutine");
}

// Tries a voice as soon as the delay ends, then again after each random wait. With a delay of 5
// the first try comes at 5 s and the second between 8.5 and 13 s. The loop has no exit of its own;
// it runs until its handle is stopped.
eng::Routine SniperModeManager::playRandomVoicesCoroutine(float delayForEnemiesVocals) {
  co_await eng::waitSeconds(delayForEnemiesVocals);
  for (;;) {
    playRandomVoice();
    co_await eng::waitSeconds(eng::Random::range(3.5f, 8.0f));
  }
}

void SniperModeManager::playRandomVoice() {
  // A level without voice clips stays silent.
  if (enemiesVocals.empty()) return;
  // The integer range leaves out its upper bound, so with 4 clips the index is 0 to 3. The empty
  // check above must come first, as no valid index exists for an empty list.
  const eng::AudioClip& clip = enemiesVocals[static_cast<size_t>(eng::Random::range(0, static_cast<int>(enemiesVocals.size())))];
  const float volume = eng::Random::range(0.2f, 0.3f);
  eng::AudioSource* source = randomVocalAudioSource.get();
  // A voice still playing is never cut off: this attempt is dropped and the loop tries again after
  // its next wait.
  if (!source || source->isPlaying()) return;
  source->volume = volume;
  source->setClip(clip);
  source->play();
}

// Ends only the loop; a clip that has already started is left to play out.
void SniperModeManager::stopPlayigRandomVoices() { stopRoutine(randomVoiceCoroutine); }

// --- gunfire ----------------------------------------------------------------------------

void SniperModeManager::playEnemyGunSounds(float delay) {
  stopRoutine(playEnemyGunSoundCoroutineRef);
  playEnemyGunSoundCoroutineRef = startRoutine(playEnemyGunSoundCoroutine(delay), "playEnemyGunSoundCoroutine");
}

// Alternates bursts of 1 or 2 s with silences of 1 or 2 s, after an extra lead-in of the same
// length. With a delay of 3 the first burst starts at 4 or 5 s. The source is fetched from its
// handle after each wait, because it may have gone in the meantime.
eng::Routine SniperModeManager::playEnemyGunSoundCoroutine(float delay) {
  co_await eng::waitSeconds(delay);
  co_await eng::waitSeconds(oneOrTwo());
  for (;;) {
    if (eng::AudioSource* s = enemyGunSoundAudioSource1.get()) s->play();
    co_await eng::waitSeconds(oneOrTwo());
    if (eng::AudioSource* s = enemyGunSoundAudioSource1.get()) s->stop();
    co_await eng::waitSeconds(oneOrTwo());
  }
}

void SniperModeManager::playEnemyGun2Sounds(float delay) {
  stopRoutine(playEnemyGunSound2CoroutineRef);
  playEnemyGunSound2CoroutineRef = startRoutine(playEnemyGunSound2Coroutine(delay), "playEnemyGunSound2Coroutine");
}

// Unlike the first gun sound, this one starts its source once and the routine ends; no burst
// timing is applied here.
eng::Routine SniperModeManager::playEnemyGunSound2Coroutine(float delay) {
  co_await eng::waitSeconds(delay);
  if (eng::AudioSource* s = enemyGunSoundAudioSource2.get()) s->play();
}

void SniperModeManager::stopEnemyGunSound() {
  stopRoutine(playEnemyGunSoundCoroutineRef);
  // The routine may be stopped in the middle of a burst, before it reaches its own stop call, so
  // the source has to be silenced here as well.
  if (eng::AudioSource* s = enemyGunSoundAudioSource1.get()) s->stop();
}

void SniperModeManager::stopEnemyGun2Sound() {
  stopRoutine(playEnemyGunSound2CoroutineRef);
  if (eng::AudioSource* s = enemyGunSoundAudioSource2.get()) s->stop();
}

// --- alarm and buzzer ---------------------------------------------------------------------

void SniperModeManager::playSirenAndBuzzer() {
  stopRoutine(sirenAndBuzzerSoundsCoroutineRef);
  sirenAndBuzzerSoundsCoroutineRef = startRoutine(sirenAndBuzzerSoundsCoroutine(), "sirenAndBuzzerSoundsCoroutine");
}

// The buzzer runs as a separate routine under its own handle, while this one only repeats the
// siren, at once and then every 12 s. Ending the alarm therefore takes two stops, which
// stopSirenAndBuzzer makes.
eng::Routine SniperModeManager::sirenAndBuzzerSoundsCoroutine() {
  playBuzzerSoundContinuesely();
  for (;;) {
    playSirenSound();
    co_await eng::waitSeconds(12.0f);
  }
}

// Plays on the audio manager's matchMakingAudioSource, the same source that
// stopBuzzerSoundPlayingContinuesely stops.
void SniperModeManager::playSirenSound() {
  if (AudioManager* a = audio())
    if (eng::AudioSource* s = a->matchMakingAudioSource.get()) s->playOneShot(sirenSoundClip, 0.7f);
}

void SniperModeManager::playBuzzerSoundContinuesely() {
  // The flag covers both buzzer routines, so a call during a counted buzz is ignored, not queued.
  // It also lets the alarm be restarted without disturbing a continuous buzzer that is already
  // sounding.
  if (buzzerSoundCoroutineIsRunning) return;
  stopRoutine(buzzerSoundContinueselyCoroutineRef);
  buzzerSoundContinueselyCoroutineRef =
      startRoutine(buzzerSoundContinueselyCoroutine(), "buzzerSoundContinueselyCoroutine");
}

// Buzzes once a second and checks the panels before each beat. The pre-complete panel ends the
// loop for good, whereas the objective panel only mutes it.
eng::Routine SniperModeManager::buzzerSoundContinueselyCoroutine() {
  buzzerSoundCoroutineIsRunning = true;
  for (;;) {
    if (preCompleteShown()) {
      // Cleared before leaving, or later requests for either kind of buzzer would be refused.
      buzzerSoundCoroutineIsRunning = false;
      co_return;
    }
    // Only the beat is skipped while the panel is up; the loop keeps running, so the buzzer
    // returns within about a second of the panel closing.
    if (!shown(objectiveCompletePanel)) playBuzzerSound();
    co_await eng::waitSeconds(1.0f);
  }
}

void SniperModeManager::playBuzzerSoundMultipleTimes(int howManyTimes) {
  if (buzzerSoundCoroutineIsRunning) return;
  startRoutine(buzzerSoundCoroutine(howManyTimes), "buzzerSoundCoroutine");
}

// A count of 3 buzzes at 0, 1 and 2 s and clears the flag at 3 s, so the last beat gets its full
// second before another buzzer may start. A count of zero or less makes no sound and clears the
// flag at once.
eng::Routine SniperModeManager::buzzerSoundCoroutine(int howManyTimes) {
  buzzerSoundCoroutineIsRunning = true;
  for (int i = 0; i < howManyTimes; ++i) {
    playBuzzerSound();
    co_await eng::waitSeconds(1.0f);
  }
  buzzerSoundCoroutineIsRunning = false;
}

void SniperModeManager::playBuzzerSound() {
  if (AudioManager* a = audio()) a->playBuzzerSound();
}

void SniperModeManager::stopBuzzerSoundPlayingContinuesely() {
  stopRoutine(buzzerSoundContinueselyCoroutineRef);
  if (AudioManager* a = audio())
    if (eng::AudioSource* s = a->matchMakingAudioSource.get()) s->stop();
  // A continuous routine stopped from outside never reaches its own reset, so the flag is cleared
  // here; left set, it would block the next start.
  buzzerSoundCoroutineIsRunning = false;
}

void SniperModeManager::stopSirenAndBuzzer() {
  stopRoutine(sirenAndBuzzerSoundsCoroutineRef);
  stopBuzzerSoundPlayingContinuesely();
}

// --- horn -----------------------------------------------------------------------------------

void SniperModeManager::playShipHorn() {
  eng::Log::info("play ship horn invoked");
  if (eng::AudioSource* s = shipHornAudioSource.get()) s->play();
}

void SniperModeManager::stopShipHorn() {
  if (AudioManager* a = audio()) a->stopShipHorn();
}
