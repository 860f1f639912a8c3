/*
 * Decides whether a spot hides a soldier from an enemy yet leaves a clear shot, using sight lines
 * from two points cached at start. Start sets the pose and the wall direction before the lean
 * side, which is computed from both. The checks read the cached points, so a node that moves needs
 * TakePose again.
 */
#include "game/level/soldiers/CoverNodeScript.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/level/soldiers/Sight.h"

namespace Marlowen {

CoverNodeScript::CoverNodeScript() {
  routine("ActivateNode", [this](const eng::Arg& a) { return ActivateNode(eng::argFloat(a)); });
}

void CoverNodeScript::start() {
  TakePose();
  if (shouldAutoChooseDirection) AutoSetCoverDirection();
  FindFaceDir();
}

void CoverNodeScript::TakePose() {
  const eng::Transform& t = transform();
  myPosition = t.position();
  sightNodePosition = myPosition + t.forward() * SightNodeOffSet.x + t.up() * SightNodeOffSet.y +
                      t.right() * SightNodeOffSet.z;
}

bool CoverNodeScript::ValidCoverCheck(eng::Vec3 targetPos, std::initializer_list<const eng::Transform*> ends) const {
  return isActive && sight::blocked(myPosition, targetPos, layerMask, ends) &&
         !sight::blocked(sightNodePosition, targetPos, layerMask, ends);
}

bool CoverNodeScript::CheckForSafety(eng::Vec3 targetPos, std::initializer_list<const eng::Transform*> ends) const {
  // The vector runs from the enemy to the firing point, so a small angle to the wall direction
  // puts the enemy opposite the wall. With the default 100 degrees, 50 or less is unsafe and no
  // ray is cast.
  if (isAdvancedCover &&
      eng::math::angle(advancedCoverDirection, sightNodePosition - targetPos) <= angleForAdvancedCover / 2.0f)
    return false;  // the enemy stands on the open side
  return sight::blocked(myPosition, targetPos, layerMask, ends);
}

eng::Routine CoverNodeScript::ActivateNode(float t) {
  co_await eng::waitSeconds(t);
  isActive = true;
}

void CoverNodeScript::AutoSetCoverDirection() {
  myPosition = transform().position();
  // World forward remains the result when none of the four rays hits a wall.
  eng::Vec3 dir = eng::kForward;
  // CompareDists keeps its running minimum here, so a value left from an earlier run would reject
  // farther walls.
  closestDistSoFar = 999999.0f;
  const eng::Transform& t = transform();
  for (eng::Vec3 axis : {t.right(), -t.right(), -t.forward(), t.forward()}) dir = CompareDists(dir, axis);
  advancedCoverDirection = dir;
}

eng::Vec3 CoverNodeScript::CompareDists(eng::Vec3 oldDir, eng::Vec3 dirNow) {
  eng::RaycastHit hit;
  if (!eng::Physics::raycast(myPosition, dirNow, hit, wallSearchDistance, layerMask, eng::QueryTriggerInteraction::Ignore))
    return oldDir;
  const float d = eng::math::sqrMagnitude(hit.point - myPosition);
  // On a tie the axis tried earlier wins.
  if (d >= closestDistSoFar) return oldDir;
  closestDistSoFar = d;
  return dirNow;
}

void CoverNodeScript::FindFaceDir() {
  // The wall direction turned a quarter about the vertical: the lean side
  // is where the firing point lies along the wall.
  const eng::Vec3 along = eng::math::angleAxis(90.0f, eng::kUp) * advancedCoverDirection;
  const eng::Vec3 toSight = sightNodePosition - myPosition;
  const float dot = toSight.x * along.x + toSight.z * along.z;
  // Small offsets round to the centre: 0.3 gives 0, 0.8 gives 1.
  faceDir = eng::math::roundToInt(dot);
}

}  // namespace Marlowen
