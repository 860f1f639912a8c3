#include "game/level/autoplay/ClassicPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/GrenadeScript.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/core/PilotAim.h"
#include "game/level/autoplay/PilotSights.h"

namespace {

using autoplay::alive;
using autoplay::heldGun;
using autoplay::soldierOf;
using autoplay::yawPitch;

/// The player's own layers: body, blast receiver, lean collider.
constexpr int kPlayerLayers[] = {11, 12, 20};
/// Degrees of error that give the full stick.
constexpr float kFullStickDegrees = 12.0f;
/// Errors below this are left alone.
constexpr float kSteadyDegrees = 0.25f;
/// The smallest stick that gets past the sampler's dead zone (it squares the
/// stick, then drops lengths below 0.05).
constexpr float kLeastStick = 0.3f;
/// Frames between two looks around the compound for the soldiers in it
/// (those already found are followed every frame).
constexpr int kLookAroundFrames = 15;
/// A soldier's grenade nearer than this (flat metres) is run from.
constexpr float kGrenadeDanger = 7.0f;
/// The finger that taps the HUD's buttons.
constexpr int kKitFinger = 9;
/// Frames to wait before the same button is tapped again.
constexpr int kTapPause = 30;
/// Walking: facing the corner within this many degrees.
constexpr float kWalkCone = 25.0f;
/// A corner this close (flat metres) is passed.
constexpr float kCornerReached = 0.8f;
/// Frames a way is kept before it is asked again (the soldier moves).
constexpr int kPathFrames = 30;
/// The probe for what stands in the way: its height over the ground (the
/// player's position is 1 m over its feet) and its reach.
constexpr float kProbeHeight = 0.5f;
constexpr float kProbeLength = 1.6f;
/// Walking, less than this far (flat metres) in this many frames: caught on
/// something; it backs off for kUnstickFrames.
constexpr float kStuckDistance = 0.3f;
constexpr int kStuckFrames = 30;
constexpr int kUnstickFrames = 30;

/// Where to aim on a soldier: the chest, the widest part, under its head.
eng::Vec3 aimPoint(const Marlowen::HealthScript& s, const eng::Transform* head) {
  if (head) return head->position() - eng::Vec3(0, ClassicPilot::kChestBelowHead, 0);
  return s.transform().position() + eng::Vec3(0, 1.3f, 0);
}

float flatDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

float ClassicPilot::stickFor(float errorDegrees) {
  return autoplay::LookStick{kFullStickDegrees, kSteadyDegrees, kLeastStick}(errorDegrees);
}

void ClassicPilot::releaseAll(eng::TouchControls& touch) {
  hands_.setAxis(touch, "Joystick Move X", 0.0f, moveX_);
  hands_.setAxis(touch, "Joystick Look X", 0.0f, lookX_);
  hands_.setAxis(touch, "Joystick Look Y", 0.0f, lookY_);
  hands_.setAxis(touch, "Joystick Move Y", 0.0f, moveY_);
  hands_.hold(touch, "Fire", false, firing_);
  trigger_ = 0;
}

eng::Vec3 ClassicPilot::nextCorner(eng::World& world, eng::Vec3 from, eng::Vec3 to) {
  const bool stale = !hasCorner_ || ++pathAge_ >= kPathFrames || flatDistance(to, pathGoal_) > 2.0f ||
                     flatDistance(from, corner_) < kCornerReached;
  if (!stale) return corner_;
  pathAge_ = 0;
  pathGoal_ = to;
  hasCorner_ = true;
  corner_ = to;
  eng::NavPath path;
  if (world.system<eng::NavMeshWorld>().calculatePath(from, to, path))
    for (const eng::Vec3& c : path.corners)
      if (flatDistance(from, c) >= kCornerReached) {
        corner_ = c;
        break;
      }
  return corner_;
}

float ClassicPilot::sidestep(eng::Vec3 feet, float yaw, eng::LayerMask mask) const {
  // Probes at the knee: straight ahead, and to either side of it.
  const auto clearance = [&](float degrees) {
    const float a = (yaw + degrees) * eng::math::kDeg2Rad;
    eng::RaycastHit hit;
    const eng::Vec3 from = feet + eng::Vec3(0, kProbeHeight - 1.0f, 0);
    return eng::Physics::raycast(from, {std::sin(a), 0.0f, std::cos(a)}, hit, kProbeLength, mask,
                                 eng::QueryTriggerInteraction::Ignore)
               ? hit.distance
               : kProbeLength;
  };
  if (clearance(0.0f) >= kProbeLength) return 0.0f;
  return clearance(45.0f) >= clearance(-45.0f) ? 1.0f : -1.0f;
}

void ClassicPilot::lookAround(eng::World& world) {
  if (lookAge_++ % kLookAroundFrames != 0) return;
  soldiers_.clear();
  for (Marlowen::HealthScript* s : world.findObjectsOfType<Marlowen::HealthScript>()) {
    Sighted sighted{s, nullptr};
    for (Marlowen::HitBox* box : s->gameObject().getComponentsInChildren<Marlowen::HitBox>())
      if (box->isHead) sighted.head = &box->transform();
    soldiers_.push_back(std::move(sighted));
  }
  grenades_.clear();
  for (Marlowen::GrenadeScript* g : world.findObjectsOfType<Marlowen::GrenadeScript>()) grenades_.emplace_back(&g->transform());
}

eng::Vec3 ClassicPilot::awayFromGrenades(eng::Vec3 feet) const {
  eng::Vec3 away(0);
  for (const eng::Handle<eng::Transform>& h : grenades_)
    if (const eng::Transform* g = h.get()) {
      eng::Vec3 from = feet - g->position();
      from.y = 0;
      const float d = eng::math::magnitude(from);
      if (d < kGrenadeDanger) away += d > 1e-3f ? from / d : eng::kForward;
    }
  return away;
}

void ClassicPilot::afterFrame(eng::World& world) {
  eng::TouchControls& touch = world.system<eng::TouchControls>();
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  const eng::Camera* camera = hub ? hub->playerData.mainCamera.get() : nullptr;
  const FPSPlayer* player = hub ? hub->playerData.fpsPlayerScript.get() : nullptr;
  if (!hub || !hub->isgamestarted || !camera || !camera->isActiveAndEnabled() || !player || player->hitPoints <= 0.0f ||
      eng::Time::timeScale() <= 0.0f) {
    releaseAll(touch);
    hasCorner_ = false;
    return;
  }
  if (reloadWait_ > 0) --reloadWait_;
  if (kitWait_ > 0) --kitWait_;

  // The nearest soldier in sight, else the nearest one at all.
  const eng::Vec3 eye = camera->transform().position();
  eng::LayerMask mask = eng::kDefaultRaycastLayers;
  for (int layer : kPlayerLayers) mask = mask.without(layer);
  const Marlowen::HealthScript* seen = nullptr;
  const eng::Transform* seenHead = nullptr;
  const Marlowen::HealthScript* nearest = nullptr;
  float seenDistance = std::numeric_limits<float>::max();
  float nearestDistance = seenDistance;
  lookAround(world);
  for (const Sighted& sighted : soldiers_) {
    const Marlowen::HealthScript* s = sighted.health.get();
    if (!s || !alive(*s)) continue;
    const eng::Vec3 at = aimPoint(*s, sighted.head.get());
    const float d = eng::math::distance(eye, at);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = s;
    }
    if (d >= seenDistance) continue;
    eng::RaycastHit hit;
    if (eng::Physics::raycast(eye, eng::math::normalized(at - eye), hit, d + 1.0f, mask,
                              eng::QueryTriggerInteraction::Ignore) &&
        soldierOf(*hit.collider) == s) {
      seenDistance = d;
      seen = s;
      seenHead = sighted.head.get();
    }
  }

  const eng::Vec2 have = yawPitch(camera->transform().forward());
  bool onTarget = false;
  if (seen) {
    hasCorner_ = false;
    const eng::Vec2 want = yawPitch(aimPoint(*seen, seenHead) - eye);
    const float yawError = eng::math::deltaAngle(have.x, want.x);
    const float pitchError = want.y - have.y;
    hands_.setAxis(touch, "Joystick Look X", stickFor(yawError), lookX_);
    hands_.setAxis(touch, "Joystick Look Y", stickFor(pitchError), lookY_);
    // Fire when the crosshair rests on the soldier, or the sights are close
    // enough to its chest.
    eng::RaycastHit sights;
    const bool onIt = eng::Physics::raycast(eye, camera->transform().forward(), sights, seenDistance + 2.0f, mask,
                                            eng::QueryTriggerInteraction::Ignore) &&
                      soldierOf(*sights.collider) == seen;
    onTarget = onIt || (std::abs(yawError) < kFireCone && std::abs(pitchError) < kFireCone);
    hands_.setAxis(touch, "Joystick Move Y", seenDistance > kCloseInBeyond && std::abs(yawError) < kWalkCone ? 1.0f : 0.0f,
            moveY_);
    hands_.setAxis(touch, "Joystick Move X", 0.0f, moveX_);
  } else if (nearest) {
    // Out of sight: along the way to it, the view level, around what stands
    // in the way (the mesh's way does not know the crates).
    const eng::Vec3 feet = player->transform().position();
    const eng::Vec3 corner = nextCorner(world, feet, nearest->transform().position());
    const eng::Vec2 want = yawPitch(corner - feet);
    const float yawError = eng::math::deltaAngle(have.x, want.x);
    hands_.setAxis(touch, "Joystick Look X", stickFor(yawError), lookX_);
    hands_.setAxis(touch, "Joystick Look Y", stickFor(-have.y), lookY_);
    const bool walking = std::abs(yawError) < kWalkCone;
    if (unstickFrames_ > 0) {
      // Caught on a corner: back off to one side, then take the way again.
      --unstickFrames_;
      hands_.setAxis(touch, "Joystick Move Y", -1.0f, moveY_);
      hands_.setAxis(touch, "Joystick Move X", unstickSide_, moveX_);
    } else {
      hands_.setAxis(touch, "Joystick Move Y", walking ? 1.0f : 0.0f, moveY_);
      hands_.setAxis(touch, "Joystick Move X", walking ? sidestep(feet, have.x, mask) : 0.0f, moveX_);
    }
    if (++stuckAge_ >= kStuckFrames) {
      if (walking && unstickFrames_ == 0 && flatDistance(feet, stuckFrom_) < kStuckDistance) {
        unstickFrames_ = kUnstickFrames;
        unstickSide_ = -unstickSide_;
        hasCorner_ = false;
      }
      stuckAge_ = 0;
      stuckFrom_ = feet;
    }
  } else {
    releaseAll(touch);
    hasCorner_ = false;
  }

  // A grenade close by: away from it first, whatever else goes on.
  const eng::Vec3 feetNow = player->transform().position();
  const eng::Vec3 away = awayFromGrenades(feetNow);
  if (eng::math::sqrMagnitude(away) > 0.0f) {
    const float a = have.x * eng::math::kDeg2Rad;
    const eng::Vec3 forward(std::sin(a), 0.0f, std::cos(a));
    const eng::Vec3 right(forward.z, 0.0f, -forward.x);
    const eng::Vec3 run = eng::math::normalized(away);
    hands_.setAxis(touch, "Joystick Move Y", glm::dot(run, forward) > 0.0f ? 1.0f : -1.0f, moveY_);
    hands_.setAxis(touch, "Joystick Move X", glm::dot(run, right) > 0.0f ? 1.0f : -1.0f, moveX_);
  }

  const WeaponBehavior* gun = heldGun(*hub);
  const bool empty = gun && gun->bulletsLeft <= 0;
  // The trigger in short pulls, so single-shot guns fire again.
  const bool pull = onTarget && !empty && trigger_++ % 6 < 4;
  if (!onTarget) trigger_ = 0;
  hands_.hold(touch, "Fire", pull, firing_);
  const bool halfSpent = gun && !seen && gun->bulletsLeft * 2 < gun->bulletsPerClip;
  if (gun && (empty || halfSpent) && gun->ammo > 0 && reloadWait_ == 0) {
    touch.tap("Reload");
    reloadWait_ = kTapPause;
  }

  // The health kit is a button of the HUD: a thumb's tap on it.
  if (player->hitPoints < player->maximumHitPoints * kHealthKitBelow && kitWait_ == 0)
    if (const eng::GameObject* kit = hub->healthReviveButton.get(); kit && kit->activeInHierarchy())
      if (const eng::RectTransform* rect = kit->getComponent<eng::RectTransform>())
        if (const std::optional<eng::Vec2> at = eng::ui::screenCentre(*rect)) {
          eng::UiSystem& ui = world.system<eng::UiSystem>();
          eng::Trace::emit("input", "tap " + kit->name);
          (void)ui.pointerDown(kKitFinger, *at);
          (void)ui.pointerUp(kKitFinger, *at);
          kitWait_ = kTapPause;
        }
}

autoplay::Progress ClassicPilot::progress(eng::World&) {
  autoplay::Progress p;
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  if (!hub) return p;
  if (const EnemySpawner* spawner = hub->enemySpawner.get(); spawner && !spawner->enemyRandomWavesSizes.empty())
    p.wave = spawner->currentEnemyWave + 1;
  p.kills = hub->aiDeathCount;
  if (const FPSPlayer* player = hub->playerData.fpsPlayerScript.get())
    p.health = static_cast<int>(std::lround(player->hitPoints));
  if (const WeaponBehavior* gun = heldGun(*hub)) p.ammo = gun->bulletsLeft;
  return p;
}
