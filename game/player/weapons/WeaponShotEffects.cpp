/*
 * Turns a shot into short effects in two halves: routines started by name switch things on, and
 * update() fades the flash and the light out again frame by frame. The halves share flashAlpha_
 * and flashColor_, while the weapon record carries state between shots, such as barrelSmokeActive,
 * shootStartTime and tracerOrigin. Smoke and tracers are placed from the camera, shells from the
 * ejection points on the weapon. MuzzFlash, EmitTracers and SpawnShell refresh the links before
 * using them; BarrelSmoke relies on links found earlier.
 */
#include "game/player/weapons/WeaponShotEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/AdsAdopter.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/ShellEjection.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponEffects.h"

namespace {

// Tries the two linked renderers in order and falls back to the one on the flash object. Null
// means the weapon has no flash to show, and the callers then skip it.
eng::Renderer* flashRenderer(const WeaponBehavior& w) {
  if (eng::Renderer* r = w.muzzleRendererComponent.get()) return r;
  if (eng::Renderer* r = w.FPmuzzleRenderer.get()) return r;
  return w.muzzleFlash ? w.muzzleFlash->getComponent<eng::Renderer>() : nullptr;
}

eng::Light* muzzleLight(const WeaponBehavior& w) {
  if (eng::Light* l = w.muzzleLightComponent.get()) return l;
  return w.muzzleLightObj ? w.muzzleLightObj->getComponentInChildren<eng::Light>(true) : nullptr;
}

void tint(eng::Renderer& r, eng::Vec4 color) {
  if (eng::Material* m = r.material(0)) m->setColor("_TintColor", color);
}

}  // namespace

void WeaponShotEffects::awake() {
  // The routines belong to the weapon: they run (and stop) with its record.
  eng::Behaviour* owner = getComponent<WeaponBehavior>();
  // Without a weapon record the routines are registered on this component instead.
  if (!owner) owner = this;
  owner->routine("MuzzFlash", [this] { return MuzzFlash(); });
  owner->routine("BarrelSmoke", [this] { return BarrelSmoke(); });
  owner->routine("EmitTracers", [this](const eng::Arg& a) {
    // The cast gives null when the argument is missing or is not a Vec3, and the tracer direction
    // then falls back to forward.
    const eng::Vec3* dir = std::any_cast<eng::Vec3>(&a);
    return EmitTracers(dir ? *dir : eng::kForward);
  });
  owner->routine("SpawnShell", [this] { return SpawnShell(); });
}

// Fills only the empty links, so it can be repeated before each effect without replacing a link
// that still holds.
void WeaponShotEffects::findLinks() {
  if (!weapon_) weapon_ = getComponent<WeaponBehavior>();
  const PlayerRigLinks rig = PlayerRigLinks::find();
  if (!player_) player_ = rig.player;
  if (!walker_) walker_ = rig.walker;
  if (!input_) input_ = rig.input;
  if (!inventory_) inventory_ = getComponentInParent<PlayerWeapons>();
  // Effects found on a parent take precedence; the player's own are the fallback.
  if (!effects_) effects_ = getComponentInParent<WeaponEffects>();
  if (!effects_) effects_ = WeaponEffects::findPlayers();
}

// The record's camera transform comes before the main camera. The result can be null, so callers
// check it before placing anything.
eng::Transform* WeaponShotEffects::camera() const {
  const WeaponBehavior* w = weapon_.get();
  if (w && w->mainCamTransform) return w->mainCamTransform.get();
  eng::Camera* cam = eng::Camera::main();
  return cam ? &cam->transform() : nullptr;
}

void WeaponShotEffects::onEnable() { findLinks(); }

void WeaponShotEffects::update() {
  if (AdsAdopter::adDisplaying) return;
  setTracerAccordingToSprint();
  // A paused game leaves the flash and light as they are.
  if (eng::Time::timeScale() > 0.0f) fadeMuzzle();
}

void WeaponShotEffects::setTracerAccordingToSprint() {
  WeaponBehavior* w = weapon_.get();
  if (!w) return;
  const float now = eng::Time::time();
  WeaponEffects* fx = effects_.get();
  eng::GameObject* tracerObj = fx && fx->playerTracerParticles ? &fx->playerTracerParticles->gameObject() : nullptr;
  const InputControl* input = input_.get();
  if (input && input->sprintHold) {
    w->useTracers = false;
    if (tracerObj) tracerObj->setActive(false);
    // Stamped again on each frame the button is held, so the wait counts from the last of them:
    // held until 10.0, tracers return on the first frame after 10.5.
    w->tracerRecoveryTime = now;
  } else if (now > w->tracerRecoveryTime + 0.5f && !w->useTracers && deviceinfo::tracersOn()) {
    w->useTracers = true;
    if (tracerObj) tracerObj->setActive(true);
  }
}

void WeaponShotEffects::fadeMuzzle() {
  WeaponBehavior* w = weapon_.get();
  const FPSPlayer* player = player_.get();
  if (!w || (player && player->hitPoints <= 0.0f)) return;
  const float dt = eng::Time::deltaTime();
  if (eng::Renderer* r = flashRenderer(*w); r && r->enabled() && flashAlpha_ > 0.0f) {
    // The fade is linear in game time: with a reduction of 4, a flash that starts at 0.4 is gone
    // after 0.1 s. The clamp at 0 lets the renderer be switched off below.
    flashAlpha_ = std::max(0.0f, flashAlpha_ - w->muzzleFlashReduction * dt);
    w->muzzleFlashColor.w = flashColor_.w = flashAlpha_;
    tint(*r, flashColor_);
    if (flashAlpha_ <= 0.0f) r->setEnabled(false);
  }
  // The light keeps its full strength until muzzleLightDelay has passed since the shot began, then
  // falls linearly. From 8, with a reduction of 100, it is out 0.08 s later.
  if (eng::Light* light = muzzleLight(*w); light && light->enabled() && light->intensity > 0.0f &&
                                           eng::Time::time() - w->shootStartTime > w->muzzleLightDelay) {
    light->intensity = std::max(0.0f, light->intensity - w->muzzleLightReduction * dt);
    if (light->intensity <= 0.0f) light->setEnabled(false);
  }
}

eng::Routine WeaponShotEffects::MuzzFlash() {
  findLinks();
  WeaponBehavior* w = weapon_.get();
  if (!w || !w->muzzleFlash) co_return;
  const FPSRigidBodyWalker* walker = walker_.get();
  const bool underWater = walker && walker->holdingBreath;
  const bool zoomed = AccessibleObjectsHandler::isZoomed;
  eng::Transform* cam = camera();

  // Holding breath counts as being under water, which leaves out both the light and the muzzle
  // smoke but not the flash.
  if (!underWater) {
    if (eng::Light* light = muzzleLight(*w); light && deviceinfo::muzzleLightOn()) {
      light->setEnabled(true);
      light->intensity = 8.0f;
    }
    eng::ParticleSystem* smoke = w->muzzleSmokeParticles.get();
    if (smoke && cam && w->useMuzzleSmoke && deviceinfo::heavyWeaponEffectsOn()) {
      eng::Vec3 at = cam->position();
      // The side and height offsets apply to an unzoomed gun. When zoomed, the smoke starts from
      // the camera's own axis.
      if (!zoomed) at += cam->right() * w->muzzleSmokeOffset.x + cam->up() * w->muzzleSmokeOffset.y;
      at += cam->forward() * w->smokeForward + w->weaponLookDirection * w->muzzleSmokeOffset.z;
      smoke->transform().setPosition(at);
      smoke->startColor.w = w->muzzleSmokeAlpha;
      WeaponEffects::EmitBurst(*smoke);
    }
  }
  if (deviceinfo::deviceLevel >= 7 && w->barrelSmokeParticles && w->bulletsJustFired >= w->barrelSmokeShots &&
      !w->barrelSmokeActive) {
    // Set before the routine starts, so further shots do not start a second one while it runs.
    w->barrelSmokeActive = true;
    w->startRoutine("BarrelSmoke");
  }
  // Checked after the light and smoke, so a zoomed shot of a scoped gun can still have those.
  if (zoomed && w->hasScope) co_return;

  eng::Renderer* flash = flashRenderer(*w);
  if (!flash) co_return;
  // Under water the flash takes the water's colour for this shot; the
  // weapon's own colour is kept for the shots above it.
  flashColor_ = w->muzzleFlashColor;
  if (const PlayerWeapons* inventory = inventory_.get(); inventory && underWater) {
    const eng::Vec3 c = inventory->waterMuzzleFlashColor;
    // The zero alpha does not last: the strength drawn below replaces it before the tint is
    // applied.
    flashColor_ = eng::Vec4(c.x, c.y, c.z, 0.0f);
  }
  // A zoomed flash is about a tenth as strong, 0.025 to 0.05 against 0.3 to 0.5.
  flashAlpha_ = zoomed ? eng::Random::range(0.025f, 0.05f) : eng::Random::range(0.3f, 0.5f);
  w->muzzleFlashColor.w = flashColor_.w = flashAlpha_;
  tint(*flash, flashColor_);
  flash->setEnabled(true);
  eng::Transform& t = w->muzzleFlash->transform();
  const eng::Vec3 angles = t.localEulerAngles();
  // A random turn about the local z axis keeps successive flashes from looking the same.
  t.setLocalEulerAngles({angles.x, angles.y, eng::Random::range(0.0f, 360.0f)});
  co_await eng::waitRealSeconds(0.0001f);
}

eng::Routine WeaponShotEffects::BarrelSmoke() {
  WeaponBehavior* w = weapon_.get();
  if (!w) co_return;
  // The duration counts from here, before the wait below. With a barrelSmokeDuration of 2, smoke
  // can show from 0.45 s to 2 s; a duration of 0.45 or less shows none.
  w->barrelSmokeTime = eng::Time::time();
  w->barrelSmokeActive = true;
  co_await eng::waitSeconds(0.45f);
  for (;;) {
    // Fetched again on each pass because the weapon can go away while the routine is suspended.
    w = weapon_.get();
    if (!w) co_return;
    const float now = eng::Time::time();
    const FPSRigidBodyWalker* walker = walker_.get();
    const PlayerWeapons* inventory = inventory_.get();
    // A melee swing counts until meleeAttackTime has passed since it began, and it ends the smoke
    // early, as sprinting and an offhand throw do.
    const bool striking = w->meleeActive && now - w->lastMeleeTime < w->meleeAttackTime;
    if (now >= w->barrelSmokeTime + w->barrelSmokeDuration || striking || (walker && walker->sprintActive) ||
        (inventory && inventory->offhandThrowActive))
      break;
    const InputControl* input = input_.get();
    const bool fireHeld = input && input->fireHold;
    eng::ParticleSystem* smoke = w->barrelSmokeParticles.get();
    eng::Transform* cam = camera();
    // Smoke is held back while the gun keeps firing. With the button down it still shows during a
    // reload, or once 0.1 s has passed since the last shot began.
    if (smoke && cam && (!fireHeld || w->isReloading || now - w->shootStartTime > 0.1f)) {
      const SmoothMouseLook* look = cam->gameObject().getComponentInParent<SmoothMouseLook>();
      const bool dz = look && look->dzAiming;
      eng::Vec3 at = cam->position();
      // Dead-zone aiming keeps the side and height offsets even when zoomed.
      if (!AccessibleObjectsHandler::isZoomed || dz)
        at += cam->right() * w->barrelSmokeOffset.x + cam->up() * w->barrelSmokeOffset.y;
      at += cam->forward() * w->smokeForward + w->weaponLookDirection * w->barrelSmokeOffset.z;
      smoke->transform().setPosition(at);
      // The loop keeps running while the game is paused, but emits nothing.
      if (eng::Time::timeScale() > 0.0f) WeaponEffects::EmitBurst(*smoke);
    }
    co_await eng::nextFrame();
  }
  // Lets MuzzFlash start the smoke again after a later string of shots.
  if (WeaponBehavior* alive = weapon_.get()) alive->barrelSmokeActive = false;
}

eng::Routine WeaponShotEffects::EmitTracers(eng::Vec3 tracerDirection) {
  findLinks();
  WeaponBehavior* w = weapon_.get();
  WeaponEffects* fx = effects_.get();
  eng::Transform* cam = camera();
  if (!w || !fx || !cam || LevelSelectionHandlerV2::modeSelected == 3 || !deviceinfo::tracersOn()) co_return;
  const FPSRigidBodyWalker* walker = walker_.get();
  const bool sprinting = walker && walker->sprintActive;
  // An unzoomed shot while sprinting does not move the origin, so its tracer leaves from the one
  // stored earlier.
  if (AccessibleObjectsHandler::isZoomed || !sprinting) {
    eng::Vec3 at = cam->position();
    // The record carries one tracer offset: the sideways one.
    if (!AccessibleObjectsHandler::isZoomed) at += cam->right() * w->tracerOffset;
    at += cam->forward() * w->smokeForward;
    w->tracerOrigin = at;
  }
  fx->BulletTracers(w->weaponLookDirection + tracerDirection, w->tracerOrigin, w->tracerDist, w->tracerSwimDist, true);
  co_await eng::waitRealSeconds(0.001f);
}

eng::Routine WeaponShotEffects::SpawnShell() {
  findLinks();
  WeaponBehavior* w = weapon_.get();
  if (!w || !w->spawnShell || !deviceinfo::heavyWeaponEffectsOn()) co_return;
  if (w->shellEjectDelay > 0.0f) co_await eng::waitSeconds(w->shellEjectDelay);
  // The weapon may have gone during the eject delay, so it is looked up again before use.
  w = weapon_.get();
  BrelObjectPool* pool = BrelObjectPool::instance.get();
  if (!w || !pool) co_return;
  const eng::Transform* cam = camera();
  const SmoothMouseLook* look = cam ? cam->gameObject().getComponentInParent<SmoothMouseLook>() : nullptr;
  const bool dz = look && look->dzAiming;
  const FPSPlayer* player = player_.get();
  const bool zoomed = player && player->zoomed;
  // The zoom port is used when it is set, the player is zoomed and dead-zone aiming is off; other
  // cases use the normal port.
  eng::Transform* point = w->shellEjectPositionZoom && zoomed && !dz ? w->shellEjectPositionZoom.get()
                                                                      : w->shellEjectPosition.get();
  if (!point) co_return;
  eng::GameObject* shell = pool->SpawnPooledObj(w->shellRBPoolIndex, point->position(), point->rotation());
  if (!shell) co_return;  // the pool had no shell to give

  shell->transform().setLocalScale(w->shellScale);
  ShellEjection* ejection = shell->getComponent<ShellEjection>();
  if (ejection) {
    // The shell comes from a pool and may still be running routines from an earlier use, which
    // would act on it during this one.
    ejection->stopAllRoutines();
    ejection->playerObj = player_ ? &player_->gameObject() : nullptr;
    ejection->dzAiming = dz;
    ejection->FPSWalkerComponent = walker_;
    ejection->FPSPlayerComponent = player_;
    ejection->PlayerWeaponsComponent = inventory_;
    ejection->WeaponBehaviorComponent = w;
    ejection->gunObj = &gameObject();
    ejection->RBPoolIndex = w->shellRBPoolIndex;
  }
  // The shell is inactive while it changes parent, and goes live again after its links and scale
  // are set.
  shell->setActive(false);
  shell->transform().setParent(point->parent(), true);
  shell->setActive(true);
  if (eng::Rigidbody* body = shell->getComponent<eng::Rigidbody>()) {
    // A reused body can still carry motion from its last flight, which would add to the new
    // impulse.
    body->setVelocity(eng::Vec3(0));
    body->setAngularVelocity(eng::Vec3(0));
    body->maxAngularVelocity = 1000.0f;
    // Each axis gets its own random share: 0.7 to 1.1 of shellSide, 0.6 to 1.1 of shellUp and 0.4
    // to 0.6 of shellForward. A shellSide of 2 thus gives 1.4 to 2.2 before shellForce. The vector
    // is in the weapon's space and is turned to world space below.
    const eng::Vec3 local(w->shellSide * (0.7f + 0.4f * eng::Random::value()),
                          w->shellUp * (0.6f + 0.5f * eng::Random::value()),
                          w->shellForward * (0.4f + 0.2f * eng::Random::value()));
    body->addForce(transform().transformDirection(local) * w->shellForce, eng::ForceMode::Impulse);
  }
  // Comes last, when the links, parent and velocity are in place.
  if (ejection) ejection->InitializeShell();
}
