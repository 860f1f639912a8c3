#pragma once
// A combatant's awareness (soldier or player): it registers with the scene's
// registry, and on a soldier notices enemies by sight (field of view, range,
// clear line) or by hearing, chooses one to fight, shouts to its allies,
// forgets enemies it lost, and hands the chosen one to the brain and gun.
// Damage dealt through it goes to the first-person player's ApplyDamage, or
// as the message "Damage" to the holder.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"
#include "game/level/soldiers/Target.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Marlowen {

class BaseScript;

class TargetScript : public eng::Behaviour {
 public:
  /// The point enemies aim at; this object when not set.
  eng::Handle<eng::Transform> targetObjectTransform;
  /// The point enemies check their line of sight to; = the target point.
  eng::Handle<eng::Transform> myLOSTarget;
  /// Preference weight; a negative priority hides the combatant from enemies.
  float targetPriority = 1.0f;
  /// The soldier's brain (absent on the player).
  eng::Handle<BaseScript> myAIBaseScript;
  /// Where damage is delivered; this object when not set.
  eng::Handle<eng::GameObject> healthScriptHolder;
  int myUniqueID = 0;
  int myTeamID = 0;
  std::vector<int> alliedTeamsIDs;
  std::vector<int> enemyTeamsIDs;
  std::vector<Target> listOfCurrentlyNoticedTargets;
  int timeBeforeTargetExpiration = 15;
  /// Every enemy noticed since the noticed list was last emptied.
  std::vector<int> targetIDs;
  std::vector<Target> enemyTargets;
  float timeBetweenTargetChecksIfEngaging = 7.0f;
  float timeBetweenTargetChecksIfNotEngaging = 12.0f;
  float timeBetweenLOSChecks = 0.5f;
  bool engaging = false;
  /// The chosen enemy; `transform` empty when none.
  Target currentEnemyTarget;
  float shoutDist = 50.0f;
  float timeBetweenReactingToSounds = 15.0f;
  bool shouldReactToNewSound = true;
  float maxLineOfSightChecksPerFrame = 3.0f;
  /// Where sight starts; = the target point when not set.
  eng::Handle<eng::Transform> eyeTransform;
  /// Half-angle of sight, degrees: half of myFieldOfView.
  float effectiveFOV = 65.0f;
  float myFieldOfView = 130.0f;
  bool debugFieldOfView = false;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  bool canAcceptDynamicObjectRequests = false;
  /// Squared when created.
  float maxDistToNoticeTarget = 9999.0f;
  bool isPlaying = true;
  std::vector<eng::Vec3> lastKnownTargetPositions;
  /// An unseen enemy this far from its last known position is forgotten.
  float distToLoseAwareness = 35.0f;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationQuit() override { isPlaying = false; }

  void CheckForLOSAwareness(bool shouldCheck360Degrees);
  void UpdateEnemyAndAllyLists(const std::vector<Target>& a, const std::vector<Target>& e);
  void ChooseTarget();
  void CheckIfWeStillHaveAwareness();
  void AlertAlliesOfEnemy_Shout();
  void HearSound(eng::Vec3 soundPos);
  void WarnOfGrenade(eng::Transform* t, float d);
  bool UseDynamicObject(eng::Transform* obj, const std::string& anim, const std::string& methodToCall,
                        bool requireEngaging, float timeToWait);
  int GetUniqueID() const { return myUniqueID; }
  const std::vector<int>& GetEnemyTeamIDs() const { return enemyTeamsIDs; }
  void ApplyDamage(float h);
  void RemoveThisTargetFromPLay();

 private:
  void NoticeATarget(const Target& t);
  bool clearLine(eng::Vec3 from, const eng::Transform& to) const;
  eng::Routine LOSLoop();
  eng::Routine TargetSelectionLoop();
  eng::Routine Deafness();
  bool brainOn() const;
  bool registered_ = false;
};

}  // namespace Marlowen
