/*
 * Runs a weapon mount: it aims, locks onto targets, fires, reloads and draws its markers.
 * fixedUpdate() finds the aim point and the object under it; update() uses that object for
 * lock-on, fires while the trigger flags are set, and handles reloading. Shoot() passes the
 * current target, owner and tag lists to each projectile, so later changes to the launcher do not
 * reach shots in flight through those fields. A drawing callback registered in start() reads the
 * same aim and target state. Launchers with kitLauncher_ set ignore the boss-mode freeze and are
 * fired only by direct calls to Shoot().
 */
#include "game/boss/weapons/TankWeaponLauncher.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ImGuiHud.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/weapons/DamageBase1.h"
#include "game/boss/weapons/FinderPool1.h"
#include "game/boss/weapons/WeaponSystem.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

namespace {

// Either flag is enough to stop firing and aiming for launchers without kitLauncher_.
bool bossModeFrozen() { return BossModeOrganizer::bossModePaused || BossModeOrganizer::bossModeStopped; }

/// Pixel size of the lock-on and crosshair pictures.
constexpr float kMarkerSize = 32.0f;

}  // namespace

TankWeaponLauncher::TankWeaponLauncher() {
  method("Shoot", [this] { Shoot(); });
  method("fireEnter", [this] { fireEnter(); });
  method("fireExit", [this] { fireExit(); });
  method("Unlock", [this] { Unlock(); });
}

void TankWeaponLauncher::start() {
  // An owner assigned beforehand is kept; otherwise the root of the hierarchy stands as the one
  // who fired.
  if (!Owner) Owner = &transform().root().gameObject();
  if (!audioSource) {
    AudioSource* own = getComponent<AudioSource>();
    // Reuses the object's own audio source if it has one and adds one only when there is none.
    audioSource = own ? own : &gameObject().addComponent<AudioSource>();
  }
  if (!CrosshairObject.empty()) {
    if (GameObject* made = World::current().instantiate(CrosshairObject)) {
      made->transform().setPosition(transform().position());
      crosshair = made;
    }
  }
  if (!WeaponSystem::Finder)
    Log::warning("TankWeaponLauncher: the scene has no weapon-system object, so lock-on and its markers are off");
  World::current().system<ImGuiHud>().add(*this, [this](ImGuiHud& hud) { drawInterface(hud); });
}

void TankWeaponLauncher::update() {
  if (!kitLauncher_) {
    if (bossModeFrozen()) {
      // Clearing the flags means a button held when the freeze began does not resume firing
      // afterwards; fireEnter() has to be called again.
      FireBtnDown = Isfiring = false;
      return;
    }
    if (FireBtnDown || Isfiring) Shoot();
  }
  if (!CurrentCamera) CurrentCamera = Camera::main();
  // Firing is handled above this test, so OnActive governs spin, lock-on and reloading but not the
  // trigger.
  if (!OnActive) return;

  const float dt = Time::deltaTime();
  if (GameObject* spun = TorqueObject.get()) {
    spun->transform().rotate(torqueTemp * dt);
    // The spin dies away gradually: with a dt of 0.02 it loses 2 percent in that frame. The clamp
    // keeps a very long frame from carrying it past zero.
    torqueTemp = math::lerp(torqueTemp, kZero, math::clamp01(dt));
  }
  const float now = Time::time();
  if (Seeker) lockOn(now);
  if (GameObject* locked = target.get()) {
    const Vec3 to = locked->transform().position();
    // Checked after lockOn(), so a target that has left the range or the cone is dropped in the
    // same frame, and the lock delay starts again.
    if (math::distance(to, transform().position()) > DistanceLock || cosineTo(to) <= AimDirection) Unlock();
  }
  if (Reloading) {
    // The value runs from 1 down to 0 as the reload proceeds: with ReloadTime 4 and a start at 10
    // s, it is 0.75 at 11 s.
    ReloadingProcess = (ReloadTime + reloadTimeTemp - now) / ReloadTime;
    if (now >= reloadTimeTemp + ReloadTime) {
      Reloading = false;
      playOnce(SoundReloaded);
      Ammo = AmmoMax;
    }
  } else if (Ammo <= 0) {
    // An empty launcher gives up its lock as the reload begins. Ammo stays at 0 or below until the
    // branch above refills it to AmmoMax.
    Unlock();
    Reloading = true;
    reloadTimeTemp = now;
    playOnce(SoundReloading);
  }
}

float TankWeaponLauncher::cosineTo(Vec3 point) const {
  // The result is 1 straight ahead, 0 at a right angle and -1 directly behind. AimDirection is the
  // smallest value that still counts as inside the lock cone.
  return glm::dot(transform().forward(), math::normalized(point - transform().position()));
}

void TankWeaponLauncher::lockOn(float now) {
  FinderPool1* finder = WeaponSystem::Finder.get();
  if (!finder) return;
  const Vec3 here = transform().position();
  // Unlock() restarts this delay: after an unlock at 10 s with TimeToLock 2, no new target is
  // taken until after 12 s.
  const bool timeUp = now > timetolockcount + TimeToLock;
  for (const std::string& tag : TargetTag) {
    TargetCollector* collector = finder->FindTargetTag(tag);
    if (!collector) continue;
    // An aimed-at object with this tag takes the place of the search through the collector. The
    // search is skipped even when that object is too far away or the delay is still running.
    if (GameObject* aimed = AimObject.get(); aimed && aimed->tag == tag) {
      if (math::distance(aimed->transform().position(), here) < DistanceLock && timeUp) target = aimed;
      continue;
    }
    // The nearest candidate is sought afresh for each tag, so a later tag in TargetTag with a
    // valid candidate replaces the choice made for an earlier one.
    float best = std::numeric_limits<float>::infinity();
    for (const Handle<GameObject>& entry : collector->Targets) {
      GameObject* candidate = entry.get();
      if (!candidate) continue;
      const Vec3 at = candidate->transform().position();
      const float d = math::distance(at, here);
      if (cosineTo(at) >= AimDirection && d < best && d < DistanceLock && timeUp) {
        target = candidate;
        best = d;
      }
    }
  }
}

void TankWeaponLauncher::fixedUpdate() {
  if ((!kitLauncher_ && bossModeFrozen()) || !OnActive) return;
  Vec3 origin = transform().position();
  Vec3 direction = transform().forward();
  if (OnScreenAiming) {
    Camera* camera = CurrentCamera.get();
    if (!camera) return;
    const Vec2 pointer = DeviceInput::current().pointerPosition();
    // On-screen aiming sends the ray from the camera through the pointer instead of along the
    // barrel.
    const Ray ray = camera->screenPointToRay(Vec3(pointer, 0));
    origin = ray.origin;
    direction = ray.direction;
  }
  RaycastHit hit;
  const float range = static_cast<float>(MaxAimRange);
  if (!Physics::raycast(origin, direction, hit, range) || !SnapCrosshair) {
    // With nothing hit, or with snapping off, the aim rests exactly MaxAimRange away and no object
    // is aimed at. Normalizing makes that distance hold whatever the length of the direction.
    AimPoint = origin + math::normalized(direction) * range;
    AimObject.reset();
    return;
  }
  // A ray that meets one of this launcher's own projectiles leaves the aim.
  GameObject& struck = hit.collider->gameObject();
  // missileTag_ is the tag of the last projectile Shoot() spawned. Without a missile template the
  // previous aim also stays as it was.
  if (!Missile.empty() && struck.tag != missileTag_) {
    AimPoint = hit.point;
    AimObject = &struck;
  }
}

Transform* TankWeaponLauncher::outer(const std::vector<Handle<Transform>>& list, int index) const {
  // An index outside the list gives null, as does an entry whose transform has gone, so callers
  // need a fallback position.
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

void TankWeaponLauncher::Shoot() {
  if (InfinityAmmo) {
    // Set before each attempt, so the empty test cannot stop a launcher with infinite ammo.
    Ammo = 1;
  } else if (Ammo <= 0) {
    return;
  }
  const float now = Time::time();
  // update() calls this every frame while the trigger is held, so calls that come too early end
  // here, before they use ammo or move on to the next muzzle.
  if (!(now > nextFireTime + FireRate)) return;
  // The camera shakes only for the player's held fire; a Shoot() call without the trigger flag
  // leaves it still.
  if (!kitLauncher_ && isPlayer && Isfiring && !bossModeFrozen()) shakeCamera(transform().position());
  torqueTemp = TorqueSpeedAxis;
  nextFireTime = now;
  Ammo -= 1;

  Vec3 spawnPos = transform().position();
  Quat spawnRot = transform().rotation();
  if (!MissileOuter.empty()) {
    if (Transform* muzzle = outer(MissileOuter, currentOuter)) {
      spawnPos = muzzle->position();
      spawnRot = muzzle->rotation();
    }
    // The muzzles take turns: with three of them the index runs 0, 1, 2 and back to 0. The pose
    // was read before this step, so all bullets of one shot leave from the same muzzle.
    currentOuter = (currentOuter + 1) % static_cast<int>(MissileOuter.size());
  }

  if (!Muzzle.empty()) {
    if (GameObject* flash = WeaponSystem::spawn(Muzzle, spawnPos, spawnRot, MuzzleLifeTime)) {
      flash->transform().setParent(&transform(), true);
      if (Transform* next = outer(MissileOuter, currentOuter)) flash->transform().setParent(next, true);
    }
  }

  const Vec3 forward = transform().forward();
  for (int i = 0; i < NumBullet && !Missile.empty(); ++i) {
    // Spread is in hundredths per axis: a Spread of 5 shifts each component of the unit forward
    // vector by at most 0.05. Each bullet draws its own offset, so several bullets in one shot fan
    // out.
    const Vec3 d = forward + Vec3(Random::range(-Spread, Spread), Random::range(-Spread, Spread),
                                  Random::range(-Spread, Spread)) /
                                 100.0f;
    GameObject* bullet = WeaponSystem::spawn(Missile, spawnPos, math::lookRotation(d), -1.0f);
    // A failed spawn costs only that bullet; the others, the shell and the sound still follow.
    if (!bullet) continue;
    missileTag_ = bullet->tag;
    if (WeaponSystem::Pool && !kitLauncher_)
      if (ParticleSystem* flash = muzzleFlash.get()) flash->play();
    if (DamageBase1* damage = bullet->getComponent<DamageBase1>()) {
      // A pooled projectile may still hold the values of an earlier shot, perhaps from another
      // launcher, so they are written anew for each one.
      damage->Owner = Owner;
      damage->TargetTag = TargetTag;
      damage->IgnoreTag = IgnoreTag;
      damage->IgnoreSelf(gameObject());
    }
    if (WeaponBase1* mover = bullet->getComponent<WeaponBase1>()) {
      mover->Owner = Owner;
      // The projectile gets the target locked at this moment, which is null when nothing is
      // locked.
      mover->Target = target;
      mover->TargetTag = TargetTag;
      mover->IgnoreTag = IgnoreTag;
    }
    if (Rigidbody* body = bullet->getComponent<Rigidbody>(); body && RigidbodyProjectile) {
      // The projectile starts with the owner's velocity and the shot's force is added to it, so
      // fire from a moving vehicle carries that motion along.
      if (GameObject* owner = Owner.get())
        if (Rigidbody* ownerBody = owner->getComponent<Rigidbody>()) body->setVelocity(ownerBody->velocity());
      // Force mode makes a heavier projectile gain less speed, while acceleration mode ignores its
      // mass.
      body->addForce(d * ForceShoot, kitLauncher_ ? ForceMode::Force : ForceMode::Acceleration);
    }
    bullet->transform().setForward(d);
  }

  if (!Shell.empty()) {
    // A port list shorter than the muzzles' ejects from the launcher itself.
    Transform* port = ShellOuter.empty() ? &transform() : outer(ShellOuter, currentOuter);
    if (!port) port = &transform();
    if (GameObject* shell = WeaponSystem::spawn(Shell, port->position(), Random::rotation(), ShellLifeTime))
      if (Rigidbody* body = shell->getComponent<Rigidbody>())
        body->addForce(port->forward() * static_cast<float>(ShellOutForce));
  }

  if (!SoundGun.empty())
    if (AudioSource* source = audioSource.get())
      source->playOneShot(SoundGun[static_cast<size_t>(Random::range(0, static_cast<int>(SoundGun.size())))]);

  nextFireTime += FireRate;
}

void TankWeaponLauncher::fireEnter() { FireBtnDown = Isfiring = true; }

void TankWeaponLauncher::fireExit() { FireBtnDown = Isfiring = false; }

void TankWeaponLauncher::Unlock() {
  // Restarting the delay here means a lost target cannot be locked again at once.
  timetolockcount = Time::time();
  target.reset();
}

void TankWeaponLauncher::shakeCamera(Vec3 /*position*/) {
  // The weapon kit's shaker: a knock of the main camera of force (0, 1, 0).
  ShakePreset knock = ShakePreset::bump();
  // The vector has length 1, so the shake has magnitude 1 wherever the shot or hit took place.
  knock.magnitude = math::magnitude(Vec3(0, 1, 0));
  CameraShake::once(knock);
}

void TankWeaponLauncher::playOnce(const AudioClip& clip) {
  // A clip without a name counts as an unset slot and is skipped.
  if (clip.name().empty()) return;
  if (AudioSource* source = audioSource.get()) source->playOneShot(clip);
}

void TankWeaponLauncher::drawInterface(ImGuiHud& hud) {
  if (!OnActive) return;
  if (Seeker) {
    // The locked target is marked here first and, while it stays in the collector's list and
    // inside the cone, gets the lock-on picture as well.
    if (GameObject* locked = target.get()) DrawTargetLockon(hud, *locked, true);
    if (FinderPool1* finder = WeaponSystem::Finder.get()) {
      const Vec3 here = transform().position();
      for (const std::string& tag : TargetTag) {
        auto it = finder->TargetList.find(tag);
        if (it == finder->TargetList.end()) continue;
        for (const Handle<GameObject>& entry : it->second.Targets) {
          GameObject* candidate = entry.get();
          if (!candidate) continue;
          const Vec3 at = candidate->transform().position();
          if (cosineTo(at) >= AimDirection && math::distance(at, here) < DistanceLock)
            DrawTargetLockon(hud, *candidate, false);
        }
      }
    }
  }
  DrawCrosshair(hud);
}

void TankWeaponLauncher::DrawTargetLockon(ImGuiHud& hud, const GameObject& aimtarget, bool locked) {
  Camera* camera = CurrentCamera.get();
  if (!ShowHUD || !camera) return;
  if (GameObject* cross = crosshair.get()) {
    cross->transform().setPosition(AimPoint);
    cross->transform().setForward(transform().forward());
  }
  const Vec3 at = aimtarget.transform().position();
  const Vec3 cam = camera->transform().position();
  // Targets 60 degrees or more off the camera's view direction get no marker. This also rules out
  // points behind the camera, which could otherwise project onto the screen.
  if (glm::dot(camera->transform().forward(), math::normalized(at - cam)) <= 0.5f) return;
  const Vec3 screen = camera->worldToScreenPoint(at);
  const float x = screen.x;
  // Screen points count upward from the bottom and the HUD counts downward from the top: at a
  // height of 1080, a y of 300 becomes 780.
  const float y = static_cast<float>(camera->pixelHeight()) - screen.y;
  const float half = std::floor(kMarkerSize / 2);
  if (locked) {
    hud.texture({x - half, y - half, kMarkerSize, kMarkerSize}, TargetLockedTexture);
    // The distance is measured from the launcher, not the camera, and rounded down, so 12.9 shows
    // as 12.
    const int metres = static_cast<int>(std::floor(math::distance(transform().position(), at)));
    hud.label({x + 40, y, 200, 30}, fmt::format("{} {}m.", aimtarget.name, metres));
  } else {
    hud.texture({x - half, y - half, kMarkerSize, kMarkerSize}, TargetLockOnTexture);
  }
}

void TankWeaponLauncher::DrawCrosshair(ImGuiHud& hud) {
  Camera* camera = CurrentCamera.get();
  if (!ShowCrosshair || !camera) return;
  const Vec3 screen = camera->worldToScreenPoint(AimPoint);
  const Vec3 goal(screen.x, static_cast<float>(camera->pixelHeight()) - screen.y, 0);
  // Each draw closes a fifth of the remaining gap, so the crosshair glides: 100 pixels away
  // becomes 80, then 64. This runs before the texture test, so the position keeps following the
  // aim even when there is no picture to draw.
  crosshairPos += (goal - crosshairPos) / 5.0f;
  if (CrosshairTexture.empty()) return;
  const float half = std::floor(kMarkerSize / 2);
  hud.texture({crosshairPos.x - half, crosshairPos.y - half, kMarkerSize, kMarkerSize}, CrosshairTexture);
}

}  // namespace OstrevaneWeaponSystemTank
