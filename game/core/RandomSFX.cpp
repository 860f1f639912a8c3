/*
 * The source is looked up once on waking, then an endless routine waits, draws and plays, so the
 * first sound comes only after a full wait.
 */
#include "game/core/RandomSFX.h"

#include "engine/audio/AudioSource.h"
#include "game/core/SoundPick.h"

void RandomSFX::awake() { source_ = getComponent<eng::AudioSource>(); }

void RandomSFX::start() { startRoutine(playLoop(), "playLoop"); }

eng::Routine RandomSFX::playLoop() {
  for (;;) {
    co_await eng::waitRealSeconds(7.0f);
    eng::AudioSource* source = source_.get();
    const eng::AudioClip* clip = soundpick::randomClip(randomSFX);
    // A missing source or clip skips this round only; the loop goes on.
    if (source && clip) source->playOneShot(*clip, 2.0f);
  }
}
