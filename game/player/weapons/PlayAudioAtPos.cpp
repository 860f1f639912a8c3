/*
 * Takes an object from slot 0 of the pool, overwrites the sound settings left by its last use,
 * then starts it and its switch-off timer.
 */
#include "game/player/weapons/PlayAudioAtPos.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/weapons/TempAudioTimer.h"

eng::AudioSource* PlayAudioAtPos::PlayClipAt(const eng::AudioClip& clip, eng::Vec3 pos, float vol, float blend,
                                             float pitch, float minDist, float maxDist) {
  BrelObjectPool* pool = BrelObjectPool::instance.get();
  eng::GameObject* obj = pool ? pool->SpawnPooledObj(0, pos, eng::kIdentity) : nullptr;
  eng::AudioSource* source = obj ? obj->getComponent<eng::AudioSource>() : nullptr;
  if (!source) return nullptr;
  source->setClip(clip);
  source->spatialBlend = blend;
  source->minDistance = minDist;
  source->maxDistance = maxDist;
  source->volume = vol;
  source->pitch = pitch;
  // An object inactive in the hierarchy gets its settings but neither plays nor starts the timer;
  // its source is still returned, so a non-null result doesn't prove that a sound is playing.
  if (obj->activeInHierarchy()) {
    source->play();
    if (TempAudioTimer* timer = obj->getComponent<TempAudioTimer>()) timer->DeactivateTimer();
  }
  return source;
}
