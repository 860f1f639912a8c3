/*
 * Each event handler looks up its handles when it is called and skips any that are empty, so an
 * event with a missing reference is harmless to the rest of the clip.
 */
#include "game/level/killcam/AnimationEventCallingSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/level/hub/AccessibleObjectsHandler.h"

AnimationEventCallingSystem::AnimationEventCallingSystem() {
  method("LoadSelectedLevel", [this] { LoadSelectedLevel(); });
  method("ActivateLastBullet", [this] { ActivateLastBullet(); });
  method("PlayTriggerSound", [this] { PlayTriggerSound(); });
  method("PlayFireSound", [this] { PlayFireSound(); });
}

void AnimationEventCallingSystem::LoadSelectedLevel() {
  gameObject().setActive(false);
  // The far plane is changed only when a hub instance exists, and only if there is a main camera.
  if (AccessibleObjectsHandler::Instance)
    if (eng::Camera* cam = eng::Camera::main()) cam->farClipPlane = 300.0f;
}

void AnimationEventCallingSystem::ActivateLastBullet() {
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->ActionVideoCompleted();
}

void AnimationEventCallingSystem::PlayTriggerSound() {
  if (eng::AudioSource* source = fireAudioSource.get()) source->playOneShot(triggerClip);
}

void AnimationEventCallingSystem::PlayFireSound() {
  eng::AudioSource* source = fireAudioSource.get();
  // The trigger clip plays through this same source, so it is stopped before the shot starts.
  if (source) source->stop();
  if (eng::GameObject* particle = fireParticle.get()) {
    // Switching the object off and on again restarts an effect that is still active from an
    // earlier shot.
    particle->setActive(false);
    particle->setActive(true);
  }
  if (source) source->playOneShot(fireClip);
}
