/*
 * Turns named animation events into sound calls. The constructor binds each name to a method; all
 * but the explosion pass a member function of the audio manager to one shared helper, which finds
 * the manager and calls it. The explosion bypasses the manager and needs only its own source.
 */
#include "game/core/audioAdopterForAnimationEvent.h"

#include "engine/audio/AudioSource.h"
#include "game/core/AudioManager.h"

namespace {

// Looks the manager up at each event instead of keeping a pointer; with no instance, the event
// passes silently.
template <class Fn>
void onManager(Fn fn) {
  if (AudioManager* m = AudioManager::Instance()) (m->*fn)();
}

}  // namespace

// These strings are what events are matched by, so renaming a method must leave them as they are.
audioAdopterForAnimationEvent::audioAdopterForAnimationEvent() {
  method("playWooshSound", [this] { playWooshSound(); });
  method("playTransitionSound", [this] { playTransitionSound(); });
  method("playBellSound", [this] { playBellSound(); });
  method("playGunFireSound", [this] { playGunFireSound(); });
  method("playMVPCrankBellSound", [this] { playMVPCrankBellSound(); });
  method("playExplosionSound", [this] { playExplosionSound(); });
}

void audioAdopterForAnimationEvent::playWooshSound() { onManager(&AudioManager::playWhooshEffect); }
void audioAdopterForAnimationEvent::playTransitionSound() { onManager(&AudioManager::playTransitionEffect); }
void audioAdopterForAnimationEvent::playBellSound() { onManager(&AudioManager::playBellEffect); }
void audioAdopterForAnimationEvent::playGunFireSound() { onManager(&AudioManager::playGunFireEffect); }
void audioAdopterForAnimationEvent::playMVPCrankBellSound() { onManager(&AudioManager::playMVPCrankBellEffect); }

void audioAdopterForAnimationEvent::playExplosionSound() {
  if (eng::AudioSource* s = explosion.get()) s->play();
}
