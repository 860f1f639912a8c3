/*
 * Picks afresh on each activation; without a source or a clip, the source is left as it was.
 */
#include "game/core/MusicRandomizer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundPick.h"

void MusicRandomizer::onEnable() {
  eng::AudioSource* source = getComponent<eng::AudioSource>();
  const eng::AudioClip* clip = soundpick::randomClip(musicfiles);
  if (!source || !clip) return;
  source->setClip(*clip);
  source->play();
}
