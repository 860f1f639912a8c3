#include "game/level/sniper/autoplay/SniperPilot.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/props/BreakableObject.h"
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
constexpr float kFullStickDegrees = 6.0f;
constexpr float kSteadyDegrees = 0.02f;
constexpr float kLeastStick = 0.3f;
/// Frames the sights must rest on the target before the trigger.
constexpr int kSteadyFrames = 3;
constexpr int kTapPause = 30;

/// Fine enough for a one-frame turn of a few hundredths of a degree.
/// Errors above this are closed with a steady stick, smaller ones in
/// one-frame turns; the input sampler squares the stick and drops lengths
/// below its dead zone.
constexpr float kCoarseDegrees = 2.0f;
constexpr float kStickDeadzone = 0.05f;
constexpr int kSettleFrames = 12;
/// Metres from the aim point the shot may land.
constexpr float kAimTolerance = 0.12f;
/// Degrees an unzoomed shot's kick lifts the view per degree of the gun's
/// kickUp: on average 1.75 x 1.75 kickUp, of which the camera takes a tenth.
constexpr float kExpectedKickPerKickUp = 0.1f * 1.75f * 1.75f;

float stickFor(float errorDegrees) {
  constexpr autoplay::LookStick stick{kFullStickDegrees, kSteadyDegrees, kLeastStick};
  return std::round(stick(errorDegrees) * 20.0f) / 20.0f;
}

/// Degrees the look turns per frame for a full (squared) stick.
float lookSensitivity(const AccessibleObjectsHandler& hub) {
  const SmoothMouseLook* look = hub.smoothCamComponent.get();
  return look && look->sensitivityAmt > 0.0f ? look->sensitivityAmt : 5.0f;
}

eng::Vec3 chest(const Marlowen::HealthScript& s) {
  for (const Marlowen::HitBox* box : s.gameObject().getComponentsInChildren<Marlowen::HitBox>())
    if (box->isHead) return box->transform().position() - eng::Vec3(0, 0.4f, 0);
  return s.transform().position() + eng::Vec3(0, 1.3f, 0);
}

/// What the pilot shoots at: a target's object or a soldier, and where.
struct Aim {
  const eng::GameObject* target = nullptr;
  const Marlowen::HealthScript* soldier = nullptr;
  eng::Vec3 at{0};
};

bool hits(const eng::RaycastHit& hit, const Aim& aim) {
  if (!hit.collider) return false;
  if (aim.soldier) return soldierOf(*hit.collider) == aim.soldier;
  return &hit.collider->gameObject() == aim.target;
}

}  // namespace

void SniperPilot::releaseAll(eng::TouchControls& touch) {
  hands_.setAxis(touch, "Joystick Look X", 0.0f, lookX_);
  hands_.setAxis(touch, "Joystick Look Y", 0.0f, lookY_);
  hands_.hold(touch, "Fire", false, firing_);
  steady_ = 0;
}

void SniperPilot::afterFrame(eng::World& world) {
  eng::TouchControls& touch = world.system<eng::TouchControls>();
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  const eng::Camera* camera = hub ? hub->playerData.mainCamera.get() : nullptr;
  if (!hub || !hub->isgamestarted || !camera || !camera->isActiveAndEnabled() || !hub->playerData.fpsPlayerScript) {
    releaseAll(touch);
    return;
  }
  if (reloadWait_ > 0) --reloadWait_;

  const eng::Vec3 eye = camera->transform().position();
  eng::LayerMask mask = eng::kDefaultRaycastLayers;
  for (int layer : kPlayerLayers) mask = mask.without(layer);
  const auto inSight = [&](const Aim& aim) {
    eng::RaycastHit hit;
    const float d = eng::math::distance(eye, aim.at);
    return eng::Physics::raycast(eye, eng::math::normalized(aim.at - eye), hit, d + 2.0f, mask,
                                 eng::QueryTriggerInteraction::Ignore) &&
           hits(hit, aim);
  };

  // The objective's targets first, then the nearest soldier in sight.
  Aim aim;
  float best = std::numeric_limits<float>::max();
  for (const BreakableObject* b : world.findObjectsOfType<BreakableObject>()) {
    const eng::BoxCollider* box = b->gameObject().getComponent<eng::BoxCollider>();
    if (b->broken || !box || !box->enabled()) continue;
    const Aim candidate{&b->gameObject(), nullptr, b->transform().position()};
    const float d = eng::math::distance(eye, candidate.at);
    if (d < best && inSight(candidate)) {
      best = d;
      aim = candidate;
    }
  }
  if (!aim.target)
    for (const Marlowen::HealthScript* s : world.findObjectsOfType<Marlowen::HealthScript>()) {
      if (!alive(*s)) continue;
      const Aim candidate{nullptr, s, chest(*s)};
      const float d = eng::math::distance(eye, candidate.at);
      if (d < best && inSight(candidate)) {
        best = d;
        aim = candidate;
      }
    }
  if (!aim.target && !aim.soldier) {
    releaseAll(touch);
    return;
  }

  // The shot leaves after the gun's kick has lifted the view: aim under
  // the mark by the kick it will give, and judge the sights by where the
  // kick will put them.
  const WeaponBehavior* gun = heldGun(*hub);
  const float kick = gun && WeaponBehavior::useKickUp ? kExpectedKickPerKickUp * gun->kickUp : 0.0f;
  eng::Vec2 want = yawPitch(aim.at - eye);
  want.y -= kick;
  const eng::Vec2 have = yawPitch(camera->transform().forward());
  const eng::Vec2 error{eng::math::deltaAngle(have.x, want.x), want.y - have.y};
  const float size = std::sqrt(error.x * error.x + error.y * error.y);
  if (settle_ > 0) {
    // The view eases after the look: let it come to rest before judging.
    --settle_;
    hands_.setAxis(touch, "Joystick Look X", 0.0f, lookX_);
    hands_.setAxis(touch, "Joystick Look Y", 0.0f, lookY_);
  } else if (size > kCoarseDegrees) {
    hands_.setAxis(touch, "Joystick Look X", stickFor(error.x), lookX_);
    hands_.setAxis(touch, "Joystick Look Y", stickFor(error.y), lookY_);
  } else if (size > kSteadyDegrees) {
    // One frame's stick that turns the look by the error, then rest.
    const float sensitivity = lookSensitivity(*hub);
    const float reach = size / sensitivity * (1.0f - kStickDeadzone) + kStickDeadzone;
    hands_.setAxis(touch, "Joystick Look X", std::copysign(std::sqrt(reach * std::abs(error.x) / size), error.x), lookX_);
    hands_.setAxis(touch, "Joystick Look Y", std::copysign(std::sqrt(reach * std::abs(error.y) / size), error.y), lookY_);
    settle_ = kSettleFrames;
  } else {
    hands_.setAxis(touch, "Joystick Look X", 0.0f, lookX_);
    hands_.setAxis(touch, "Joystick Look Y", 0.0f, lookY_);
  }

  eng::RaycastHit sights;
  const eng::Transform& view = camera->transform();
  const eng::Vec3 shot = eng::math::angleAxis(-kick, view.right()) * view.forward();
  const bool onIt = eng::Physics::raycast(eye, shot, sights, best + 2.0f, mask,
                                          eng::QueryTriggerInteraction::Ignore) &&
                    hits(sights, aim);
  // Close to the aim point, not just on the edge of the mark.
  const float tolerance = std::max(kSteadyDegrees, std::atan(kAimTolerance / best) * eng::math::kRad2Deg);
  steady_ = onIt && size <= tolerance ? steady_ + 1 : 0;
  const bool empty = gun && gun->bulletsLeft <= 0;
  const bool pull = steady_ >= kSteadyFrames && lookX_ == 0.0f && lookY_ == 0.0f && !empty && trigger_++ % 6 < 4;
  if (steady_ < kSteadyFrames) trigger_ = 0;
  hands_.hold(touch, "Fire", pull, firing_);
  if (empty && gun->ammo > 0 && reloadWait_ == 0) {
    touch.tap("Reload");
    reloadWait_ = kTapPause;
  }
}

autoplay::Progress SniperPilot::progress(eng::World&) {
  autoplay::Progress p;
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  if (!hub) return p;
  p.kills = hub->aiDeathCount;
  if (const FPSPlayer* player = hub->playerData.fpsPlayerScript.get())
    p.health = static_cast<int>(std::lround(player->hitPoints));
  if (const WeaponBehavior* gun = heldGun(*hub)) p.ammo = gun->bulletsLeft;
  if (const ObjectiveController* objective = ObjectiveController::instance.get())
    p.objective = fmt::format("{} {}/{}", objective->gameObject().name, objective->enemiesKilled, objective->totalEnemies);
  return p;
}
