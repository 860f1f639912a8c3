/*
 * Waits for the source's clip length, corrected for pitch, and then switches obj off; a new
 * DeactivateTimer call cancels the wait already running.
 */
#include "game/player/weapons/TempAudioTimer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void TempAudioTimer::awake() {
  if (!aSource) aSource = getComponent<eng::AudioSource>();
  if (!obj) obj = &gameObject();
}

void TempAudioTimer::DeactivateTimer() {
  stopRoutine("DeactivateTimer");
  const eng::AudioSource* source = aSource.get();
  // A pitch of 0 counts as 1 to avoid dividing by zero. The sign is dropped below, so a 2 s clip
  // at pitch -0.5 waits 4 s.
  const float pitch = source && source->pitch != 0.0f ? source->pitch : 1.0f;
  const float length = source ? source->clip().length() / (pitch < 0 ? -pitch : pitch) : 0.0f;
  startRoutine(Deactivate(length), "DeactivateTimer");
}

eng::Routine TempAudioTimer::Deactivate(float seconds) {
  co_await eng::waitSeconds(seconds);
  if (eng::GameObject* o = obj.get()) o->setActive(false);
}
