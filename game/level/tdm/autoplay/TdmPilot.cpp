/*
 * Plays a match by turning what it reads from the world into stick and button states after each
 * frame. afterFrame refreshes the opponent list, finds the closest opponent in sight and the
 * closest of all, then aims at the first or walks toward the second, and last works the trigger
 * and the reload. Counters and the last target seen carry over between frames, because sight, list
 * and path are not renewed on each one. progress and result stand apart and only read the match
 * state.
 */
#include "game/level/tdm/autoplay/TdmPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/soldiers/TargetScript.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TDMPlayerInfo.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/core/PilotAim.h"
#include "game/level/autoplay/PilotSights.h"

namespace {

using autoplay::headOf;
using autoplay::heldGun;
using autoplay::soldierOf;
using autoplay::yawPitch;

/// The player's own layers: body, blast receiver, lean collider; and the
/// layer a protected player sits on.
constexpr int kPlayerLayers[] = {11, 12, 20};
constexpr float kFullStickDegrees = 12.0f;
constexpr float kSteadyDegrees = 0.25f;
constexpr float kLeastStick = 0.3f;
constexpr autoplay::LookStick stickFor{kFullStickDegrees, kSteadyDegrees, kLeastStick};
// Frames from one "Reload" tap to the earliest next one.
constexpr int kTapPause = 30;

/// A living opponent: team mates carry the tag "Player".
bool opponent(const Marlowen::HealthScript& s) {
  // Asked again on each use of a listed soldier, since one can die or be switched off between two
  // rescans.
  return s.isActiveAndEnabled() && !s.isdead && s.health > 0.0f && !s.gameObject().compareTag("Player");
}

// A head at height 1.7 gives an aim height of 1.3; without a head the same 1.3 is counted up from
// the soldier's own origin.
eng::Vec3 aimPoint(const Marlowen::HealthScript& s, const eng::Transform* head) {
  if (head) return head->position() - eng::Vec3(0, TdmPilot::kChestBelowHead, 0);
  return s.transform().position() + eng::Vec3(0, 1.3f, 0);
}

}  // namespace

// Drops the stored corner too, so the next walk asks for a new path instead of heading for a point
// chosen before the break.
void TdmPilot::releaseAll(eng::TouchControls& touch) {
  hands_.setAxis(touch, "Joystick Look X", 0.0f, lookX_);
  hands_.setAxis(touch, "Joystick Look Y", 0.0f, lookY_);
  hands_.setAxis(touch, "Joystick Move Y", 0.0f, moveY_);
  hands_.hold(touch, "Fire", false, firing_);
  hasCorner_ = false;
}

void TdmPilot::afterFrame(eng::World& world) {
  eng::TouchControls& touch = world.system<eng::TouchControls>();
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  const eng::Camera* camera = hub ? hub->playerData.mainCamera.get() : nullptr;
  const FPSPlayer* player = hub ? hub->playerData.fpsPlayerScript.get() : nullptr;
  const TDMManager* match = TDMManager::Instance.get();
  if (!hub || !hub->isgamestarted || !camera || !camera->isActiveAndEnabled() || !player || !match ||
      match->matchEnded || player->hitPoints <= 0.0f) {
    // Repeated on each frame without play, so that no stick or trigger stays held through a death
    // or the end of the match. The reload wait below does not run down meanwhile.
    releaseAll(touch);
    return;
  }
  if (reloadWait_ > 0) --reloadWait_;

  const eng::Vec3 eye = camera->transform().position();
  eng::LayerMask mask = eng::kDefaultRaycastLayers;
  // The rays start at the player's eye and could otherwise end on the player's own colliders.
  for (int layer : kPlayerLayers) mask = mask.without(layer);
  // Lines of sight are tested every third frame; in between the pilot keeps
  // to the opponent it saw last while it lives.
  const bool lookAround = frame_++ % 3 == 0;
  Marlowen::HealthScript* seen = nullptr;
  Marlowen::HealthScript* nearest = nullptr;
  float seenDistance = std::numeric_limits<float>::max();
  float nearestDistance = seenDistance;
  // The opponents are looked up a few times a second, among the match's
  // registered combatants (a scan of every object would cost more than the
  // match itself).
  if (rescan_-- <= 0) {
    // The count is tested before it is lowered, so 15 frames pass without a look and the next one
    // looks again.
    rescan_ = kRescanFrames;
    soldiers_.clear();
    if (const Marlowen::ControllerScript* combat = Marlowen::ControllerScript::currentController.get())
      for (const Marlowen::Target& t : combat->GetCurrentTargets()) {
        const Marlowen::TargetScript* awareness = t.targetScript.get();
        Marlowen::HealthScript* s = awareness ? awareness->getComponent<Marlowen::HealthScript>() : nullptr;
        // Only the tag is tested here, as life is tested on each use. The head is looked up once
        // and kept with the soldier.
        if (s && !s->gameObject().compareTag("Player")) soldiers_.push_back({s, headOf(*s)});
      }
  }
  eng::Transform* seenHead = nullptr;
  for (const Opponent& o : soldiers_) {
    Marlowen::HealthScript* s = o.health.get();
    if (!s || !opponent(*s)) continue;
    const eng::Vec3 at = aimPoint(*s, o.head.get());
    const float d = eng::math::distance(eye, at);
    // Distance alone decides here, walls or not: this is the one to walk to when nobody is in
    // sight.
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = s;
    }
    // An opponent no closer than the best one seen so far cannot replace it, so its ray is saved:
    // with one seen at 10 m, the next at 25 m costs none.
    if (d >= seenDistance || !lookAround) continue;
    eng::RaycastHit hit;
    // The ray reaches 1 m past the aim point, and the first thing it hits must belong to this
    // soldier; a wall or another soldier in between hides it.
    if (eng::Physics::raycast(eye, eng::math::normalized(at - eye), hit, d + 1.0f, mask,
                              eng::QueryTriggerInteraction::Ignore) &&
        soldierOf(*hit.collider) == s) {
      seenDistance = d;
      seen = s;
      seenHead = o.head.get();
    }
  }

  if (lookAround) {
    // Losing the target or changing to another starts the reaction count again, so a new opponent
    // gets the full delay.
    if (seen != lastSeen_.health.get()) inSight_ = 0;
    lastSeen_ = {seen, seenHead};
  } else if (Marlowen::HealthScript* kept = lastSeen_.health.get(); kept && opponent(*kept)) {
    seen = kept;
    seenHead = lastSeen_.head.get();
    // Measured afresh because both sides move; it sets the length of the sights ray below.
    seenDistance = eng::math::distance(eye, aimPoint(*kept, seenHead));
  }
  bool onTarget = false;
  if (seen) {
    // Once sight is lost again, the walk then begins with a fresh path from where the player
    // stands.
    hasCorner_ = false;
    const eng::Vec2 want = yawPitch(aimPoint(*seen, seenHead) - eye);
    const eng::Vec2 have = yawPitch(camera->transform().forward());
    // Yaw wraps round, so the shorter way is needed: from 350 to 10 degrees is a turn of 20, not
    // of -340. Pitch is a plain difference.
    const float yawError = eng::math::deltaAngle(have.x, want.x);
    const float pitchError = want.y - have.y;
    eng::RaycastHit sights;
    const bool onIt = eng::Physics::raycast(eye, camera->transform().forward(), sights, seenDistance + 2.0f, mask,
                                            eng::QueryTriggerInteraction::Ignore) &&
                      soldierOf(*sights.collider) == seen;
    // Standing, the view turned onto the opponent in sight once the pilot
    // has reacted to it.
    const bool reacted = ++inSight_ > kReactionFrames;
    // Either the view ray meets the target or both errors lie inside the 0.8 degree cone: errors
    // of 0.5 and 0.7 will do, 0.5 and 0.9 need the ray. With a reaction of 60 frames, the 61st is
    // the first that can fire.
    onTarget = reacted && (onIt || (std::abs(yawError) < kFireCone && std::abs(pitchError) < kFireCone));
    hands_.setAxis(touch, "Joystick Look X", reacted ? stickFor(yawError) : 0.0f, lookX_);
    hands_.setAxis(touch, "Joystick Look Y", reacted ? stickFor(pitchError) : 0.0f, lookY_);
    hands_.setAxis(touch, "Joystick Move Y", 0.0f, moveY_);
  } else if (nearest) {
    // Out of sight: along the mesh toward the nearest opponent.
    if (repath_-- <= 0 || !hasCorner_) {
      repath_ = kRepathFrames;
      hasCorner_ = false;
      if (const eng::NavMeshWorld* nav = world.findSystem<eng::NavMeshWorld>(); nav && nav->hasMesh()) {
        eng::NavPath path;
        const eng::Vec3 feet = player->transform().position();
        // Takes the first corner more than 1 m away over the ground, height left out. A nearer one
        // may lie at the player's feet, where it gives no useful direction.
        if (nav->calculatePath(feet, nearest->transform().position(), path))
          for (const eng::Vec3& c : path.corners)
            if (eng::math::distance(eng::Vec3(c.x, 0, c.z), eng::Vec3(feet.x, 0, feet.z)) > 1.0f) {
              cornerX_ = c.x;
              cornerZ_ = c.z;
              hasCorner_ = true;
              break;
            }
      }
      // Without a mesh, a path or a corner far enough away, the pilot heads straight for the
      // opponent.
      if (!hasCorner_) {
        const eng::Vec3 t = nearest->transform().position();
        cornerX_ = t.x;
        cornerZ_ = t.z;
        hasCorner_ = true;
      }
    }
    // The corner is lifted to eye height, so it only gives the heading; the pitch stick brings the
    // view back to level.
    const eng::Vec2 want = yawPitch(eng::Vec3(cornerX_, eye.y, cornerZ_) - eye);
    const eng::Vec2 have = yawPitch(camera->transform().forward());
    const float yawError = eng::math::deltaAngle(have.x, want.x);
    hands_.setAxis(touch, "Joystick Look X", stickFor(yawError), lookX_);
    hands_.setAxis(touch, "Joystick Look Y", stickFor(-have.y), lookY_);
    // Beyond 25 degrees off the heading the pilot turns on the spot first, so it does not walk off
    // to the side.
    hands_.setAxis(touch, "Joystick Move Y", std::abs(yawError) < 25.0f ? 1.0f : 0.0f, moveY_);
  } else {
    releaseAll(touch);
  }

  const WeaponBehavior* gun = heldGun(*hub);
  const bool empty = gun && gun->bulletsLeft <= 0;
  // The count moves on only while on target with rounds left: 0 to 3 pull, 4 and 5 let go, so
  // "Fire" is down four frames in six. The reset below makes each new burst begin with a pull.
  const bool pull = onTarget && !empty && trigger_++ % 6 < 4;
  if (!onTarget) trigger_ = 0;
  hands_.hold(touch, "Fire", pull, firing_);
  // An empty magazine implies a held gun, so gun needs no further test here.
  if (empty && gun->ammo > 0 && reloadWait_ == 0) {
    touch.tap("Reload");
    reloadWait_ = kTapPause;
  }
}

autoplay::Progress TdmPilot::progress(eng::World&) {
  autoplay::Progress p;
  const TDMManager* match = TDMManager::Instance.get();
  if (!match) return p;
  p.score = match->enemyDeathCount;
  // The player's record is the last in its team's list.
  if (!match->playerTeamInfoList.empty())
    if (const TDMPlayerInfo* self = match->playerTeamInfoList.back().get()) p.kills = self->kills;
  if (const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) {
    if (const FPSPlayer* player = hub->playerData.fpsPlayerScript.get())
      p.health = static_cast<int>(std::lround(player->hitPoints));
    if (const WeaponBehavior* gun = heldGun(*hub)) p.ammo = gun->bulletsLeft;
  }
  return p;
}

autoplay::Result TdmPilot::result(eng::World&) {
  const TDMManager* match = TDMManager::Instance.get();
  if (!match) return autoplay::Result::None;
  switch (match->matchResult) {
    case TDMManager::MatchResult::Victory: return autoplay::Result::Won;
    case TDMManager::MatchResult::Defeat: return autoplay::Result::Lost;
    // An undecided match ends here, so the caller can go on asking.
    default: return autoplay::Result::None;
  }
}
