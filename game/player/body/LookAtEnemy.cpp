/*
 * Turns this object toward the chosen aim point on frames where the gates in update let it. A
 * closed gate releases the assist; otherwise the distance sizes a cone, and the point is either
 * turned to or let go. Results go out through the statics enemyCaptured, canShoot and
 * WeaponBehavior::useKickUp, and the swipe threshold is written back to the look whose deltas gate
 * the next pass.
 */
#include "game/player/body/LookAtEnemy.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/AimAssistTarget.h"
#include "game/player/weapons/GunSway.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"

using namespace eng;

namespace {
constexpr int kTeamDeathmatch = 2;
}

// The cosine is clamped because rounding can push it just past 1, where acos gives NaN. No enemy
// gives 180 degrees; a looker standing on the point gives 0, as if dead ahead.
float LookAtEnemy::angleToEnemy(const GameObject& looker) const {
  const GameObject* point = enemy.get();
  if (!point) return 180.0f;
  const Vec3 to = point->transform().position() - looker.transform().position();
  const Vec3 forward = looker.transform().forward();
  const float lengths = math::magnitude(to) * math::magnitude(forward);
  if (lengths < 1e-15f) return 0.0f;
  return std::acos(math::clamp(glm::dot(to, forward) / lengths, -1.0f, 1.0f)) * math::kRad2Deg;
}

bool LookAtEnemy::EnemyInFieldOfView(const GameObject& looker) {
  const float angle = angleToEnemy(looker);
  const AimAssistTarget* point = enemy ? enemy->getComponent<AimAssistTarget>() : nullptr;
  // Written on each call, so it also switches kick-up back on: with the default limit, a head
  // point at 0.8 degrees turns it off, while 1.5 degrees or a body point turns it on.
  WeaponBehavior::useKickUp = !(point && point->isHead && angle <= minimumAngleToDisableKickup);
  return angle < maxAngle;
}

bool LookAtEnemy::EnemyInFieldOfViewNoResetPoint(const GameObject& looker) const {
  return angleToEnemy(looker) < maxAngle;
}

// Runs on every frame with a closed gate, so each step here must stay harmless when repeated.
void LookAtEnemy::release() {
  WeaponBehavior::useKickUp = true;
  if (GunSway* sway = gunSwayComponent.get()) {
    sway->transform().setParent(nullptr);
    sway->setEnabled(true);
  }
  enemyCaptured = false;
}

void LookAtEnemy::update() {
  if (AdsAdopter::adDisplaying) return;
  if (LevelSelectionHandlerV2::modeSelected == kTeamDeathmatch)
    if (const TDMManager* tdm = TDMManager::Instance.get(); tdm && tdm->matchEnded) return;

  GameObject* point = enemy.get();
  SmoothMouseLook* look = sml.get();
  // Signed deltas: only a rightward or upward look movement past the
  // threshold stops the assist.
  const bool notSwiping = look && look->horizontalDelta <= look->swipeSpeedToBeIgnored &&
                          look->verticalDelta <= look->swipeSpeedToBeIgnored;
  if (!point || !notSwiping || !AimAssist || Time::time() - lastRaycastTime < CoolDownTime) {
    release();
    return;
  }

  lastRaycastTime = Time::time();
  Transform& self = transform();
  const float distance = math::distance(self.position(), point->transform().position());
  // At 10 m the limit is 600 / 70, about 8.6 degrees; at 20 m it is about 4.3.
  maxAngle = maxAngleReset = 600.0f / (distance * 7.0f);

  if (AccessibleObjectsHandler::isZoomed)
    if (GunSway* sway = gunSwayComponent.get()) {
      sway->setEnabled(false);
      sway->transform().setParent(&self);
    }

  const Vec3 startAngles = self.eulerAngles();
  // Uses the arm flags left by the previous pass, since this pass sets them further down.
  if (leftArm || rightArm) canShoot = canShootLeft || canShootRight;

  const GameObject* looker = fovStartPoint ? fovStartPoint.get() : &gameObject();
  if (EnemyInFieldOfView(*looker)) {
    enemyCaptured = true;
    // A captured enemy gets a looser threshold than the 0.007 used without one, so small look
    // movements do not drop it.
    look->swipeSpeedToBeIgnored = 0.2f;
    Vec3 toEnemy = point->transform().position() - self.position();
    if (!canLean) toEnemy.y = 0.0f;
    if (math::magnitude(toEnemy) > math::kEpsilon) targetRotation = math::lookRotation(toEnemy);
    // A dot product near 1 or -1 means the same orientation, because q and -q are the same
    // rotation; the turn is then skipped.
    if (std::fabs(glm::dot(self.rotation(), targetRotation)) < 0.999999f) {
      lookAt = math::rotateTowards(self.rotation(), targetRotation, lookSpeed * Time::deltaTime());
      self.setRotation(lookAt);
    }
    if (leftArm) canShootLeft = true;
    if (rightArm) canShootRight = true;
  } else {
    enemyCaptured = false;
    look->swipeSpeedToBeIgnored = 0.007f;
    if (leftArm || rightArm) {
      self.setLocalRotation(math::rotateTowards(self.localRotation(), math::euler(90.0f, 0.0f, 0.0f),
                                                lookSpeed * Time::deltaTime()));
      canShootLeft = canShootRight = false;
    }
  }

  // Puts back the pitch from before the turn, so the yaw still follows a body point but the
  // vertical aim stays the player's.
  if (horizontalAssist) {
    const Vec3 now = self.eulerAngles();
    self.setEulerAngles({startAngles.x, now.y, now.z});
  }
}
