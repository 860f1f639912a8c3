/*
 * Produces the sound, push, debris and light of an explosion, without dealing damage. The work
 * hangs on onEnable(), so an object taken from the pool again repeats its effect with no further
 * call. Sounds play on separate temporary objects and debris comes from the weapon system, so
 * neither depends on the explosion object staying active.
 */
#include "game/boss/weapons/TankExplosion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/boss/weapons/WeaponSystem.h"
#include "game/core/AdsAdopter.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

void playRandomAt(const std::vector<AudioClip>& clips, Vec3 position) {
  if (clips.empty()) return;
  const AudioClip& clip = clips[static_cast<size_t>(Random::range(0, static_cast<int>(clips.size())))];
  World& world = World::current();
  GameObject& speaker = world.create("One Shot Audio");
  speaker.transform().setPosition(position);
  AudioSource& source = speaker.addComponent<AudioSource>();
  source.spatialBlend = 1.0f;
  source.playOneShot(clip);
  // The speaker lives as long as its clip; a clip with no length still gets 0.01 s, which keeps
  // the delay positive.
  world.destroy(&speaker, clip.length() > 0 ? clip.length() : 0.01f);
}

void TankExplosion::onEnable() {
  const Vec3 position = transform().position();
  playRandomAt(Sounds, position);
  for (Collider* c : Physics::overlapSphere(position, static_cast<float>(Radius)))
    if (Rigidbody* body = c->gameObject().getComponent<Rigidbody>())
      body->addExplosionForce(static_cast<float>(Force), position, static_cast<float>(Radius), 3.0f);
}

void TankExplosionObject::onEnable() {
  const Vec3 position = transform().position();
  playRandomAt(Sounds, position);
  if (Prefab.empty()) return;
  for (int i = 0; i < Num; ++i) {
    // Whole-number draws are divided by ten, so a draw of 15 becomes 1.5 units. Pieces scatter
    // about one unit sideways and up to about two units upward.
    const Vec3 offset(static_cast<float>(Random::range(-10, 10)) / 10.0f, static_cast<float>(Random::range(-10, 20)) / 10.0f,
                      static_cast<float>(Random::range(-10, 10)) / 10.0f);
    GameObject* piece = WeaponSystem::spawn(Prefab, position + offset, Random::rotation(), LifeTimeObject);
    if (!piece) continue;
    const int s = RandomScale ? Random::range(1, Scale) : Scale;
    // A Scale of 0 or less without RandomScale leaves the piece at the size it was spawned with.
    if (s > 0) piece->transform().setLocalScale(Vec3(static_cast<float>(s)));
    if (Rigidbody* body = piece->getComponent<Rigidbody>())
      body->addForce(Vec3(Random::range(-Force.x, Force.x), Random::range(-Force.y, Force.y), Random::range(-Force.z, Force.z)));
  }
}

void FlashLight1::awake() {
  // The starting intensity is stored once, before update() drains it, so that onEnable() can
  // restore the full flash on reuse.
  if (Light* light = getComponent<Light>()) intensityTemp = light->intensity;
}

void FlashLight1::onEnable() {
  if (Light* light = getComponent<Light>()) light->intensity = intensityTemp;
}

void FlashLight1::update() {
  // The fade waits while an ad is on screen, so the flash is not used up behind it.
  if (AdsAdopter::adDisplaying) return;
  // With LightMult 2, an intensity of 3 reaches 0 after 1.5 s.
  if (Light* light = getComponent<Light>()) light->intensity -= LightMult * Time::deltaTime();
}

}  // namespace OstrevaneWeaponSystemTank
