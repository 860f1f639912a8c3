/*
 * Flies the kill camera's bullet and carries out its hit. awake() sets up blood and sound,
 * update() homes on the target, and bulletCollision() finishes the soldier and then destroys the
 * bullet's object. Nothing here measures the distance to the target, so the caller decides when
 * the hit happens.
 */
#include "game/level/killcam/ActionCamBullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

}  // namespace

ActionCamBullet::ActionCamBullet() { method("bulletCollision", [this] { bulletCollision(); }); }

// A weapon without a blood particle leaves the one already set on the bullet. The music and ocean
// sound are not turned back on by this class.
void ActionCamBullet::awake() {
  if (const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get())
    if (const PlayerWeapons* weapons = hub->playerData.playerWeaponScript.get())
      if (const WeaponBehavior* weapon = weapons->weaponAt(weapons->currentWeapon))
        if (weapon->bloodParticle) bloodParticle = weapon->bloodParticle;
  if (AudioManager* audio = audioManager()) {
    audio->lastBulletBlast();
    audio->stopOceanFx();
    if (eng::AudioSource* music = audio->gamePlayMusicAudioSource.get()) music->stop();
  }
  if (eng::AudioSource* swim = bulletSwimAudiosource.get()) swim->play();
}

void ActionCamBullet::update() {
  if (AdsAdopter::adDisplaying) return;
  const eng::Transform* goal = target.get();
  // Turning before moving makes each step head for the target's present position; without a target
  // the bullet keeps its last direction.
  if (goal) transform().lookAt(goal->position());
  transform().setPosition(transform().position() + transform().forward() * (speed * eng::Time::deltaTime()));
}

void ActionCamBullet::bulletCollision() {
  // The call can also come by name, and a second one must not kill or sound again.
  if (hit_) return;
  hit_ = true;
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->killActionCamSoldier();
  if (AudioManager* audio = audioManager()) audio->randomBulletImpaceAudio();
  if (eng::QualitySettings::current().qualityLevel() == 1)
    if (eng::ParticleSystem* blood = bloodParticle.get()) {
      // Moved before playing so the burst starts at the hit point.
      if (const eng::Transform* point = WeaponBehavior::lastHitPointRef.get())
        blood->transform().setPosition(point->position());
      blood->play();
    }
  world().destroy(&gameObject());
}
