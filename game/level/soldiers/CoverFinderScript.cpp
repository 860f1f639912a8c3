/*
 * Picks a place where a soldier is hidden from an enemy, with a point to fire from. FindCover
 * searches the static cover nodes, at random or by combat range, and turns to dynamicFallback when
 * none fits. The navmesh scan answers within the call, but the wall scan may take several frames:
 * FindCover starts it, update() carries it on, and a later FindCover for the same enemy collects
 * the result. An empty answer can therefore mean "not yet", and the caller has to ask again. A
 * spot handed out is kept in lastCoverPos, which the combat range search avoids.
 */
#include "game/level/soldiers/CoverFinderScript.h"


#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/NavmeshInterface.h"
#include "game/level/soldiers/Sight.h"

namespace Marlowen {

void CoverFinderScript::start() {
  if (const BaseScript* brain = getComponent<BaseScript>()) navI = brain->navI;
  // In this combination the vertices are read once here; without useOnlyStaticCover navmeshScan
  // reads them anew at each search.
  if (const NavmeshInterface* nav = navI.get(); nav && useOnlyStaticCover && shouldUseDynamicCover)
    verts = nav->GetNavmeshVertices();
  myTransform = &transform();
  minCoverDistSqrd = minCoverDistFromEnemy * minCoverDistFromEnemy;
  maxCoverDistSqrd = maxCoverDistFromEnemy * maxCoverDistFromEnemy;
  defendingDistSquared = defendingDist * defendingDist;
  // Overwrites the field with its own square, so start must not run twice on the same values.
  minDistToAdvance = minDistToAdvance * minDistToAdvance;
  const ControllerScript* controller = ControllerScript::currentController.get();
  if (!controller) {
    eng::Log::warning("No AI Controller found!  Please add one to the scene.");
    return;
  }
  layerMask = controller->GetLayerMask();
  coverNodeScripts = controller->GetCovers();
}

CoverData CoverFinderScript::FindCover(eng::Transform* targetTransform) { return FindCover(targetTransform, nullptr); }

CoverData CoverFinderScript::FindCover(eng::Transform* targetTransform, eng::Transform* transformToDefend) {
  if (!targetTransform || !myTransform) return {};
  if (currentCoverSeekMethod == CoverSeekMethods::RandomCover) return randomSearch(*targetTransform, transformToDefend);
  return combatRangeSearch(*targetTransform, transformToDefend);
}

bool CoverFinderScript::blocked(eng::Vec3 from, eng::Vec3 to, const eng::Transform& enemy) const {
  // The enemy's body and the soldier's own do not hide anything.
  return sight::blocked(from, to, layerMask, {&enemy, myTransform.get()});
}

CoverData CoverFinderScript::take(CoverNodeScript& node) {
  lastCoverPos = node.GetPosition();
  CoverData out;
  out.foundCover = true;
  out.hidingPosition = node.myPosition;
  out.firingPosition = node.sightNodePosition;
  out.coverNodeScript = &node;
  return out;
}

CoverData CoverFinderScript::dynamicSpot(eng::Vec3 hiding, eng::Vec3 firing) {
  lastCoverPos = hiding;
  CoverData out;
  out.foundCover = true;
  out.hidingPosition = hiding;
  out.firingPosition = firing;
  out.isDynamicCover = true;
  return out;
}

CoverData CoverFinderScript::combatRangeSearch(const eng::Transform& enemy, const eng::Transform* defend) {
  const eng::Vec3 t = enemy.position();
  const eng::Vec3 me = myTransform->position();
  float best = maxDistToCover;
  bool inBandHeld = false;
  CoverNodeScript* chosen = nullptr;
  for (const eng::Handle<CoverNodeScript>& h : coverNodeScripts) {
    CoverNodeScript* node = h.get();
    if (!node || node->isOccupied()) continue;
    const eng::Vec3 p = node->GetPosition();
    // Passes over nodes near the last cover, so the soldier changes place; randomSearch has no
    // such test.
    if (eng::math::sqrMagnitude(p - lastCoverPos) <= minDistBetweenLastCoverSquared) continue;
    if (defend && eng::math::sqrMagnitude(p - defend->position()) >= defendingDistSquared) continue;
    if (!node->ValidCoverCheck(t, {&enemy, myTransform.get()})) continue;
    const float dT = eng::math::sqrMagnitude(p - t);
    const float dS = eng::math::sqrMagnitude(p - me);
    const bool inBand = minCoverDistSqrd < dT && dT < maxCoverDistSqrd;
    // A node within the combat range beats one outside it, and among equals the nearer to the
    // soldier wins. Say a node outside at squared distance 9 is held: one inside at 100 replaces
    // it, one inside at 64 replaces that, and one outside at 4 is then ignored.
    if (inBand ? (!inBandHeld || dS < best) : (!inBandHeld && dS < best)) {
      chosen = node;
      best = dS;
      inBandHeld = inBandHeld || inBand;
    }
  }
  return chosen ? take(*chosen) : dynamicFallback(enemy, defend);
}

CoverData CoverFinderScript::randomSearch(const eng::Transform& enemy, const eng::Transform* defend) {
  const eng::Vec3 t = enemy.position();
  std::vector<CoverNodeScript*> valid;
  for (const eng::Handle<CoverNodeScript>& h : coverNodeScripts) {
    CoverNodeScript* node = h.get();
    if (!node || node->isOccupied() || !node->ValidCoverCheck(t, {&enemy, myTransform.get()})) continue;
    if (defend && eng::math::sqrMagnitude(node->GetPosition() - defend->position()) >= defendingDistSquared) continue;
    valid.push_back(node);
  }
  if (valid.empty()) return dynamicFallback(enemy, defend);
  return take(*valid[static_cast<size_t>(eng::Random::range(0, static_cast<int>(valid.size())))]);
}

CoverData CoverFinderScript::dynamicFallback(const eng::Transform& enemy, const eng::Transform* defend) {
  // Performance mode turns dynamic cover off for all soldiers, whatever their own setting.
  if (!shouldUseDynamicCover || ControllerScript::pMode) return {};
  return dynamicCoverSelectionMode == DynamicCoverMethods::Raycasts ? wallScan(enemy, defend)
                                                                    : navmeshScan(enemy, defend);
}

CoverData CoverFinderScript::wallScan(const eng::Transform& enemy, const eng::Transform* defend) {
  WallScan& w = wallScan_;
  // A scan belongs to one enemy; asking about another drops it, even if it has finished with a
  // result.
  if (w.enemy.get() != &enemy) w = {};
  if (w.running) return {};  // still looking round
  if (!w.done) {
    if (eng::Time::time() < wallScanRetryAt_) return {};
    const eng::Vec3 origin = defend ? defend->position() : myTransform->position();
    eng::Vec3 dir = enemy.position() - origin;
    dir = eng::math::magnitude(dir) < 0.00001f ? eng::Vec3(0) : eng::math::normalized(dir);
    // Starts a quarter turn away from the enemy: with 30 degrees between rays, the fourth one
    // points at him.
    w.dir = eng::math::angleAxis(-90.0f, eng::kUp) * dir;
    eng::RaycastHit ground;
    w.from = origin;
    // Looks for the ground below, so that the rays leave at a fixed height above it; with no
    // ground in reach, the height counts from the origin itself.
    if (sight::blocked(origin, origin + eng::kDown * maxRayDist, layerMask, {myTransform.get()}, &ground))
      w.from = ground.point;
    w.from.y += rayCastHeightOffGround;
    w.enemy = const_cast<eng::Transform*>(&enemy);
    w.running = true;
    // Spends this frame's share at once, so a short scan can finish within the same call.
    advanceWallScan(wallScanDirections());
    if (w.running) return {};
  }
  const bool found = w.found;
  const eng::Vec3 hiding = w.hiding, firing = w.firing;
  // w refers to the member, so the result is copied out before this reset. The next request then
  // starts a new scan, after wallScanRetryTime if this one found nothing.
  w = {};
  if (!found) wallScanRetryAt_ = eng::Time::time() + wallScanRetryTime;
  return found ? dynamicSpot(hiding, firing) : CoverData{};
}

int CoverFinderScript::wallScanDirections() const {
  ControllerScript* controller = ControllerScript::currentController.get();
  // All soldiers draw on one budget per frame, so this may be 0; the scan then just waits for a
  // later frame. Without a controller the soldier's own limit holds.
  return controller ? controller->TakeWallScanDirections(wallScanDirectionsPerFrame) : wallScanDirectionsPerFrame;
}

void CoverFinderScript::update() {
  if (wallScan_.running) advanceWallScan(wallScanDirections());
}

void CoverFinderScript::advanceWallScan(int directions) {
  WallScan& w = wallScan_;
  const eng::Transform* enemy = w.enemy.get();
  if (!enemy || !myTransform) {
    w = {};
    return;
  }
  const eng::Vec3 t = enemy->position();
  const ControllerScript* controller = ControllerScript::currentController.get();
  // An angle of 0 or less would never complete the turn, so it becomes a single ray. At 10 degrees
  // the circle takes 36 rays, or five frames at 8 a frame.
  const int step = angleBetweenCasts > 0 ? angleBetweenCasts : 360;
  for (int n = 0; n < directions && w.turned < 360; ++n, w.turned += step) {
    const eng::Vec3 ray = eng::math::angleAxis(static_cast<float>(w.turned), eng::kUp) * w.dir;
    eng::RaycastHit hit;
    if (!sight::blocked(w.from, w.from + ray * maxRayDist, layerMask, {myTransform.get()}, &hit)) continue;
    if (controller && controller->isDynamicCoverSpotCurrentlyUsed(hit.point)) continue;
    // Steps back from the wall along the ray, so the soldier stands in front of it and not in it.
    const eng::Vec3 hiding = hit.point - ray * distFromWallToBe;
    const eng::Vec3 firing = hiding + eng::Vec3(0, dynamicCoverNodeFireOffset, 0);
    // Cover must hide him at the lower point yet leave a clear line from the point above it.
    if (blocked(hiding, t, *enemy) && !blocked(firing, t, *enemy)) {
      w.found = true;
      w.hiding = hiding;
      w.firing = firing;
      break;
    }
  }
  // The break skips the last increment of turned, so a find has to be tested apart from a full
  // circle.
  if (w.found || w.turned >= 360) {
    w.running = false;
    w.done = true;
  }
}

CoverData CoverFinderScript::navmeshScan(const eng::Transform& enemy, const eng::Transform* defend) {
  if (!useOnlyStaticCover)
    if (const NavmeshInterface* nav = navI.get()) verts = nav->GetNavmeshVertices();
  const eng::Vec3 t = enemy.position();
  const eng::Vec3 origin = defend ? defend->position() : myTransform->position();
  const eng::Vec3 reference = origin + eng::Vec3(0, dynamicCoverNodeHeightOffset, 0);
  // Begins as the squared search radius and shrinks to the best vertex so far, so later vertices
  // must be nearer to count.
  float best = dynamicCoverMaxDistFromMe * dynamicCoverMaxDistFromMe;
  bool have = false;
  eng::Vec3 hiding(0), firing(0);
  const ControllerScript* controller = ControllerScript::currentController.get();
  const eng::Vec3 right = myTransform->right();
  for (const eng::Vec3& v : verts) {
    if (eng::Random::value() <= 0.5f) continue;  // even odds for each vertex
    const eng::Vec3 vf = v + eng::Vec3(0, dynamicCoverNodeFireOffset, 0);
    const eng::Vec3 vh = v + eng::Vec3(0, dynamicCoverNodeHeightOffset, 0);
    const float dR = eng::math::sqrMagnitude(v - reference);
    const float dT = eng::math::sqrMagnitude(v - t);
    if (!(minDistBetweenLastCover < dR && dR < best && minCoverDistSqrd < dT && dT < maxCoverDistSqrd)) continue;
    if (blocked(vf, t, enemy)) continue;
    const eng::Vec3 toward = eng::math::normalized(t - vh);
    // Wants something solid close by on the enemy's side at hiding height; a wall far off towards
    // him does not count.
    if (!sight::blocked(vh, vh + toward * maxDistBehindDynamicCover, layerMask, {&enemy, myTransform.get()})) continue;
    if (controller && controller->isDynamicCoverSpotCurrentlyUsed(vh)) continue;
    if (!blocked(t, vh, enemy) && blocked(vh, t, enemy)) {
      have = true;
      hiding = firing = vh;
      best = dR;
      if (useFirstDynamicCoverFound) break;
      continue;
    }
    // Beside the vertex: the first side found, or (without
    // useFirstDynamicCoverFound) the right one replacing the left.
    for (float k : {-1.0f, 1.0f}) {
      const eng::Vec3 side = vh + right * (k * dynamicCoverWidthNeededToHide);
      // The side spot must have a clear line to the vertex and be hidden from the enemy. The
      // soldier hides there and fires from the vertex.
      if (blocked(side, vh, enemy) || !blocked(side, t, enemy)) continue;
      have = true;
      hiding = side;
      firing = vh;
      best = dR;
      if (useFirstDynamicCoverFound) break;
    }
  }
  // A hiding place at the world origin counts as nothing found.
  if (!have || eng::math::sqrMagnitude(hiding) < 1e-10f) return {};
  return dynamicSpot(hiding, firing);
}

}  // namespace Marlowen
