#include "game/boss/autoplay/BossPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/boss/enemies/DamageManager.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/Health.h"
#include "game/boss/player/MyCamera.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/waves/FixedWaveScript.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/boss/waves/WavesSystem7.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

/// The player's own layers: body, blast receiver, lean collider.
constexpr int kPlayerLayers[] = {11, 12, 20};
constexpr float kFullStickDegrees = 12.0f;
constexpr float kSteadyDegrees = 0.25f;
constexpr float kLeastStick = 0.3f;
constexpr int kTapPause = 30;
constexpr int kShotFrames = 20;
/// tan(2 degrees): how far a kicked shot climbs per metre.
constexpr float kKickAllowance = 0.035f;

float stickFor(float errorDegrees) {
  if (std::abs(errorDegrees) < kSteadyDegrees) return 0.0f;
  const float t = eng::math::clamp(std::abs(errorDegrees) / kFullStickDegrees, 0.0f, 1.0f);
  return std::copysign(std::max(std::sqrt(t), kLeastStick), errorDegrees);
}

eng::Vec2 yawPitch(eng::Vec3 d) {
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  return {std::atan2(d.x, d.z) * eng::math::kRad2Deg, std::atan2(d.y, flat) * eng::math::kRad2Deg};
}

/// A target stays one until its death sequence has run: most die at the
/// hit after the one that takes them to 0.
bool alive(const VelmontShooting::DamageManager& t) { return t.isActiveAndEnabled() && !t.hasDied(); }

/// Under the middle of a target's body: a gun's kick lifts its shot by
/// about 2 degrees before it leaves, so the pilot aims that much lower,
/// staying within the body (a soldier no lower than its knees).
eng::Vec3 aimPoint(const VelmontShooting::DamageManager& t, eng::Vec3 eye) {
  const eng::Collider* c = t.getComponent<eng::Collider>();
  const eng::Vec3 middle = c ? c->bounds().center : t.transform().position();
  const float room = c ? c->bounds().extents.y * 0.7f : 0.0f;
  const float drop = std::min(kKickAllowance * eng::math::distance(eye, middle), room);
  return middle - eng::Vec3(0, drop, 0);
}

const VelmontShooting::DamageManager* targetOf(const eng::Collider& c) {
  return c.gameObject().getComponentInParent<VelmontShooting::DamageManager>();
}

const WeaponBehavior* heldGun(const AccessibleObjectsHandler& hub) {
  if (const PlayerWeapons* weapons = hub.playerData.playerWeaponScript.get())
    if (const WeaponBehavior* w = weapons->weaponAt(weapons->currentWeapon)) return w;
  const FPSPlayer* player = hub.playerData.fpsPlayerScript.get();
  return player ? player->WeaponBehaviorComponent.get() : nullptr;
}

}  // namespace

void BossPilot::hold(eng::TouchControls& touch, bool on) {
  if (on == firing_) return;
  firing_ = on;
  if (on)
    touch.press("Fire");
  else
    touch.release("Fire");
}

void BossPilot::releaseAll(eng::TouchControls& touch) {
  hands_.setAxis(touch, "Joystick Look X", 0.0f, lookX_);
  hands_.setAxis(touch, "Joystick Look Y", 0.0f, lookY_);
  hold(touch, false);
}

void BossPilot::afterFrame(eng::World& world) {
  eng::TouchControls& touch = world.system<eng::TouchControls>();
  if (PlayerWapon* station = PlayerWapon::instance.get()) {
    manStation(world, touch, *station);
    return;
  }
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  const eng::Camera* camera = hub ? hub->playerData.mainCamera.get() : nullptr;
  if (!BossModeOrganizer::instance || BossModeOrganizer::bossModeStopped || !hub || !hub->isgamestarted || !camera ||
      !camera->isActiveAndEnabled()) {
    releaseAll(touch);
    return;
  }
  if (reloadWait_ > 0) --reloadWait_;

  const eng::Vec3 eye = camera->transform().position();
  eng::LayerMask mask = eng::kDefaultRaycastLayers;
  for (int layer : kPlayerLayers) mask = mask.without(layer);
  // The nearest target with some part of its body in sight: its aim point
  // (which may lie behind low cover: the kicked shot climbs over it), its
  // middle or its upper body.
  const VelmontShooting::DamageManager* seen = nearestInSight(world, eye, mask, true).target;

  bool onTarget = false;
  if (seen) {
    const eng::Vec2 want = yawPitch(aimPoint(*seen, eye) - eye);
    const eng::Vec2 have = yawPitch(camera->transform().forward());
    const float yawError = eng::math::deltaAngle(have.x, want.x);
    const float pitchError = want.y - have.y;
    onTarget = std::abs(yawError) < kFireCone && std::abs(pitchError) < kFireCone;
    // The view holds still for the shot: a turning view moves the shot off
    // a target a few metres wide before it leaves.
    const bool still = std::abs(yawError) < kFireCone * 0.5f && std::abs(pitchError) < kFireCone * 0.5f;
    hands_.setAxis(touch, "Joystick Look X", still ? 0.0f : stickFor(yawError), lookX_);
    hands_.setAxis(touch, "Joystick Look Y", still ? 0.0f : stickFor(pitchError), lookY_);
  } else {
    hands_.setAxis(touch, "Joystick Look X", 0.0f, lookX_);
    hands_.setAxis(touch, "Joystick Look Y", 0.0f, lookY_);
  }

  const WeaponBehavior* gun = heldGun(*hub);
  const bool empty = gun && gun->bulletsLeft <= 0;
  // Single shots, so that each one's kick settles before the next.
  const bool pull = onTarget && !empty && trigger_++ % kShotFrames == 0;
  if (!onTarget) trigger_ = 0;
  hold(touch, pull);
  if (empty && gun->ammo > 0 && reloadWait_ == 0) {
    touch.tap("Reload");
    reloadWait_ = kTapPause;
  }
}

BossPilot::Sighting BossPilot::nearestInSight(eng::World& world, eng::Vec3 eye, eng::LayerMask mask, bool kicked) {
  Sighting seen;
  float seenDistance = std::numeric_limits<float>::max();
  for (const VelmontShooting::DamageManager* t : world.findObjectsOfType<VelmontShooting::DamageManager>()) {
    if (!alive(*t)) continue;
    const eng::Vec3 at = aimPoint(*t, eye);
    const float d = eng::math::distance(eye, at);
    if (d >= seenDistance) continue;
    const eng::Collider* c = t->getComponent<eng::Collider>();
    const eng::Vec3 middle = c ? c->bounds().center : at;
    const eng::Vec3 upper = c ? middle + eng::Vec3(0, c->bounds().extents.y * 0.6f, 0) : at;
    // A kicked gun tries the lowered aim point first; the station's straight
    // rounds the middle of the body.
    const std::array<eng::Vec3, 3> parts = kicked ? std::array<eng::Vec3, 3>{at, middle, upper}
                                                  : std::array<eng::Vec3, 3>{middle, upper, at};
    for (const eng::Vec3 part : parts) {
      eng::RaycastHit hit;
      const float reach = eng::math::distance(eye, part) + 2.0f;
      if (eng::Physics::raycast(eye, eng::math::normalized(part - eye), hit, reach, mask,
                                eng::QueryTriggerInteraction::Ignore) &&
          targetOf(*hit.collider) == t) {
        seenDistance = d;
        seen = {t, part};
        break;
      }
    }
  }
  return seen;
}

bool BossPilot::fightOn(eng::World& world) {
  if (BossModeOrganizer::instance) return !BossModeOrganizer::bossModeStopped && !BossModeOrganizer::bossModePaused;
  // The side mode has no organiser: its fight runs until its victory panel
  // freezes time.
  return world.findObjectOfType<WavesSystem7>() && eng::Time::timeScale() > 0.0f;
}

void BossPilot::manStation(eng::World& world, eng::TouchControls& touch, PlayerWapon& station) {
  const eng::Camera* camera = station.fpsCam.get();
  MyCamera* look = station.mycamera.get();
  const auto holdFire = [this, &touch](bool on) {
    if (on == firing_) return;
    firing_ = on;
    if (on)
      touch.press("Firebullet");
    else
      touch.release("Firebullet");
  };
  if (!fightOn(world) || !camera || !camera->isActiveAndEnabled() || !look) {
    hands_.setAxis(touch, "Mouse X", 0.0f, lookX_);
    hands_.setAxis(touch, "Mouse Y", 0.0f, lookY_);
    holdFire(false);
    return;
  }
  const eng::Vec3 eye = camera->transform().position();
  // The station's own aim point is on layer 8, its rounds on "Ignore Raycast".
  const eng::LayerMask mask = eng::kDefaultRaycastLayers.without(8);
  const Sighting sighting = nearestInSight(world, eye, mask, false);
  const VelmontShooting::DamageManager* seen = sighting.target;
  bool onTarget = false;
  if (seen) {
    // The station's rounds fly straight: it aims at the part in sight (a
    // soldier in cover shows only its upper body over the sandbags), led by
    // where a moving target will be when the round arrives.
    const eng::Vec3 at = seen->transform().position();
    const float dt = world.time().deltaTime;
    eng::Vec3 velocity{0};
    if (seen == tracked_ && dt > 0.0f) velocity = (at - trackedAt_) / dt;
    // Faster than any vehicle: a new target at an old one's address.
    if (eng::math::magnitude(velocity) > kFastestTarget) velocity = eng::Vec3(0);
    tracked_ = seen;
    trackedAt_ = at;
    const float flight = eng::math::distance(eye, sighting.point) / kRoundSpeed;
    const eng::Vec2 want = yawPitch(sighting.point + velocity * flight - eye);
    const eng::Vec2 have = yawPitch(camera->transform().forward());
    onTarget = std::abs(eng::math::deltaAngle(have.x, want.x)) < kFireCone * 2 &&
               std::abs(want.y - have.y) < kFireCone * 2;
    // The look accumulates its target angles from the swipe: one frame's
    // swipe of (error / sensitivity) sets them on the target, and the view
    // eases after it.
    const float s = std::max(look->sensitivityAmt, 0.01f);
    const float dx = eng::math::deltaAngle(look->rotationX, want.x) / s;
    const float dy = (want.y - look->rotationY) / s;
    hands_.setAxis(touch, "Mouse X", std::abs(dx) < 0.05f ? 0.0f : eng::math::clamp(dx, -20.0f, 20.0f), lookX_);
    hands_.setAxis(touch, "Mouse Y", std::abs(dy) < 0.05f ? 0.0f : eng::math::clamp(dy, -20.0f, 20.0f), lookY_);
  } else {
    tracked_ = nullptr;
    hands_.setAxis(touch, "Mouse X", 0.0f, lookX_);
    hands_.setAxis(touch, "Mouse Y", 0.0f, lookY_);
  }
  // The fire button holds the gun and its launcher; after a reload the gun
  // wants a fresh press.
  if (firing_ && !station.allowShootingBullets && trigger_++ > 2) {
    holdFire(false);
    trigger_ = 0;
    return;
  }
  if (!firing_) trigger_ = 0;
  // The machine gun sprays: it keeps firing while the view closes on the
  // target, so the rounds walk onto it.
  holdFire(seen != nullptr);
  // Rockets for what is not a foot soldier.
  if (onTarget && !seen->getComponent<AiControllor>() && reloadWait_-- <= 0) {
    touch.tap("RocketFire");
    reloadWait_ = kTapPause;
  }
}

autoplay::Progress BossPilot::progress(eng::World& world) {
  autoplay::Progress p;
  // A set-up's own wave script runs the level where it is present.
  const FixedWaveScript* script = nullptr;
  for (const FixedWaveScript* s : world.findObjectsOfType<FixedWaveScript>())
    if (s->isActiveAndEnabled()) script = s;
  if (script) {
    p.wave = script->WaveNumber;
    p.kills = script->DeathCount;
  } else if (const WavesSystem* director = WavesSystem::instance.get()) {
    p.wave = director->WaveNumber;
    p.kills = director->DeathCount;
  }
  if (const PlayerWapon* station = PlayerWapon::instance.get()) {
    if (const Health* health = station->gameObject().getComponentInChildren<Health>())
      p.health = static_cast<int>(health->PlayerHealth);
    p.ammo = station->bulletsLeft;
    return p;
  }
  if (const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) {
    if (const FPSPlayer* player = hub->playerData.fpsPlayerScript.get())
      p.health = static_cast<int>(std::lround(player->hitPoints));
    if (const WeaponBehavior* gun = heldGun(*hub)) p.ammo = gun->bulletsLeft;
  }
  return p;
}
