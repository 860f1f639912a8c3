/*
 * Flies the bullet to its target and ends the shot on contact. start() launches a routine that
 * turns travel on and picks the visible model from the hub's gun type, while update() aims and
 * moves the bullet for as long as target is set. The trigger callback clears target, which stops
 * that movement, and sets CameraShaking::hitAI, which ends the shake loop.
 */
#include "game/level/killcam/BulletScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraShake.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/killcam/CameraShaking.h"
#include "game/level/soldiers/HealthScript.h"

namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

BulletScript::BulletScript() {
  method("StartBulletTravel", [this] { StartBulletTravel(); });
  method("UnparentCam", [this] { UnparentCam(); });
}

void BulletScript::start() { startRoutine(startSequence(), "startSequence"); }

eng::Routine BulletScript::startSequence() {
  startTravel = true;
  const AccessibleObjectsHandler* hub = world().findObjectOfType<AccessibleObjectsHandler>();
  // Without a hub the type is empty, which selects the generic bullet below.
  const std::string type = hub ? hub->selectedGunType : std::string();
  if (type == "Sniper_Gun") {
    for (size_t i : {size_t{1}, size_t{2}})
      if (i < bullets.size()) show(bullets[i], false);
  }
  const bool shotgun = type == "Shot_Gun";
  show(shotGunBullet, shotgun);
  show(genericBullet, !shotgun);
  if (const eng::Transform* t = target.get()) transform().lookAt(t->position());
  // The wait is in real time, so a time scale changed by animation events does not stretch it.
  co_await eng::waitRealSeconds(0.5f);
  if (eng::Transform* guns = gunsParent.get()) guns->setParent(nullptr);
}

void BulletScript::update() {
  const eng::Transform* t = target.get();
  if (!t) return;
  transform().lookAt(t->position());
  // The added 0.1 keeps the bullet moving even at speed 0; the default 0.5 gives 0.6 units per
  // second. moveTowards stops at the target instead of passing it.
  if (startTravel)
    transform().setPosition(
        eng::math::moveTowards(transform().position(), t->position(), (speed + 0.1f) * eng::Time::deltaTime()));
}

void BulletScript::onTriggerEnter(eng::Collider& other) {
  if (!other.compareTag("actionCamTarget")) return;
  eng::Time::setTimeScale(1.0f);
  CameraShaking::hitAI = true;
  if (CameraShaking* shaking = world().findObjectOfType<CameraShaking>()) shaking->setEnabled(false);
  if (eng::CameraShake* shaker = world().findObjectOfType<eng::CameraShake>()) shaker->setEnabled(false);
  show(bulletObject, false);
  show(bulletTracerLines, false);
  // With no target, update() returns at once and the bullet stays where it hit.
  target = nullptr;
  // The soldier the tagged collider belongs to; the first one in the scene
  // only when the collider is no soldier's.
  Marlowen::HealthScript* soldier = other.gameObject().getComponentInParent<Marlowen::HealthScript>();
  // The soldier's script may sit on another branch of the same hierarchy, so the search goes down
  // from the root before it widens to the scene.
  if (!soldier) soldier = other.transform().root().gameObject().getComponentInChildren<Marlowen::HealthScript>();
  if (!soldier) soldier = world().findObjectOfType<Marlowen::HealthScript>();
  if (soldier) soldier->ActionCameraKill();
}

void BulletScript::StartBulletTravel() {
  if (eng::Transform* flash = muzzleFlash.get()) flash->setParent(nullptr);
  if (eng::GameObject* inner = world().findWithTag("ActionGunInnerCam")) inner->setActive(false);
  show(bulletParent, true);
  startTravel = true;
}

void BulletScript::UnparentCam() {
  if (eng::GameObject* cam = shakeCam.get()) cam->transform().setParent(nullptr);
}
