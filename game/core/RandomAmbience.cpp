/*
 * Each request looks up the audio source afresh and draws a clip; if either is missing, whatever
 * was set or playing before is left alone.
 */
#include "game/core/RandomAmbience.h"

#include "engine/audio/AudioSource.h"
#include "game/core/SoundPick.h"

RandomAmbience::RandomAmbience() { method("RandomizeAmbience", [this] { RandomizeAmbience(); }); }

void RandomAmbience::RandomizeAmbience() {
  eng::AudioSource* source = getComponent<eng::AudioSource>();
  const eng::AudioClip* clip = soundpick::randomClip(ambience_Clip);
  if (!source || !clip) return;
  source->setClip(*clip);
  source->play();
}
