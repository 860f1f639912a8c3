/*
 * Plays the start sound, loop, impacts and tail of a held trigger. OnButtonDown raises
 * playGunSound, update plays while it is up, and OnButtonUp drops it and plays the tail.
 * audioIndex latches the start, so the repeated calls from update begin the loop once per hold.
 */
#include "game/player/weapons/MachineGunFire.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/level/hub/AccessibleObjectsHandler.h"

using namespace eng;

MachineGunFire::MachineGunFire() {
  method("OnButtonDown", [this] { OnButtonDown(); });
  method("OnButtonUp", [this] { OnButtonUp(); });
  method("stopAll", [this] { stopAll(); });
}

void MachineGunFire::awake() {
  instance = this;
  // The flag is static and would otherwise carry over from an earlier component.
  firstFireSound = false;
}

void MachineGunFire::start() { bulletImpactsLength = static_cast<int>(bulletImacts.size()); }

bool MachineGunFire::loopArmed() {
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  return hub && hub->turnOffVektShootingSounds;
}

void MachineGunFire::update() {
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  if (!hub || !hub->isgamestarted || !playGunSound) return;
  playFireSoundTimeMgt();
  playBulletImpactSound();
}

void MachineGunFire::playFireSoundTimeMgt() {
  if (Time::time() < nextFireTime) return;
  PlayFireSound();
  nextFireTime = Time::time() + fireRate;
}

void MachineGunFire::PlayFireSound() {
  // Later tests in the same hold stop here, until OnButtonUp sets the index back to 0.
  if (audioIndex != 0) return;
  if (AudioSource* shot = machineGunAudioSource.get()) shot->playOneShot(fireSound, 0.5f);
  if (AudioSource* loop = machineGunAudioSourceLoop.get()) loop->play();
  audioIndex = 1;
}

void MachineGunFire::playBulletImpactSound() {
  if (Time::time() < nextBulletImpactTime) return;
  if (AudioSource* shot = machineGunAudioSource.get(); shot && !bulletImacts.empty()) {
    const AudioClip& clip = bulletImacts[Random::range(0, static_cast<int>(bulletImacts.size()))];
    shot->playOneShot(clip, Random::range(0.7f, 1.0f));
  }
  // A new random gap each time gives roughly five to ten impacts a second.
  nextBulletImpactTime = Time::time() + Random::range(0.1f, 0.2f);
}

void MachineGunFire::OnButtonDown() {
  // Called repeatedly during a hold, so the loop can still begin when the first shot or the arming
  // comes after the press.
  if (loopArmed() && firstFireSound && !playGunSound) playGunSound = true;
}

void MachineGunFire::OnButtonUp() {
  if (!loopArmed()) return;
  if (playGunSound) {
    playGunSound = false;
    if (AudioSource* loop = machineGunAudioSourceLoop.get()) loop->stop();
    if (AudioSource* shot = machineGunAudioSource.get()) shot->playOneShot(postFire);
    audioIndex = 0;
  }
  // Cleared even if the loop never began, so the next hold waits for a shot of its own.
  firstFireSound = false;
}

void MachineGunFire::setSoundForGun(int gunIndex, float pitch, float /*fireRate*/) {
  AudioSource* loop = machineGunAudioSourceLoop.get();
  if (!loop) return;
  // An index without a clip is logged and leaves the previous clip and pitch in place.
  if (gunIndex < 0 || gunIndex >= static_cast<int>(gunFireLoops.size())) {
    Log::warning(fmt::format("MachineGunFire: no loop clip for gun {} ({} clips)", gunIndex, gunFireLoops.size()));
    return;
  }
  loop->setClip(gunFireLoops[static_cast<size_t>(gunIndex)]);
  loop->pitch = pitch;
}

// Silences the loop without the tail sound that a release plays.
void MachineGunFire::stopAll() {
  playGunSound = false;
  if (AudioSource* loop = machineGunAudioSourceLoop.get()) loop->stop();
}
