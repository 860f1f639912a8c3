#pragma once
// The foot soldier of the boss waves, which also stands in some sniper
// levels: it runs to a cover point the scene's CoverManager hands out,
// fires at the player for a while, takes cover, runs to the next point,
// and so on until it is shot; its death is one kill for the live wave
// director. Four variants share the class, chosen by flags of its template:
// the plain soldier, the paratrooper (isParashotEnemy, runs once it lands on
// the object named "ground"), the boat soldier (Enemyinboat, runs once
// unloaded by Enemyjump) and the bomb runner (bombblast, runs to
// targetCoverPoint1 and blows itself up at the player).
//
// With the defaults a soldier fires for 7 s (totelTime 10 down to 3),
// hides for 3 s (6 down to 3), then moves on 0.5 s of real time later.
// Nothing of its frame step runs while an advert shows, after the boss
// level stopped, or while its gun holds it (postShootWait).
//
// The player's first-person weapon reaches it through the named method
// "DamageReactionWithSniper"; "DamageReaction", "Death", "ApplyDamage",
// "GetTargetCoverPoint", "Enemyjump", "FirePointerEnter", "FirePointerExit"
// and "agentAfterHit" are named too.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/boss/enemies/DamageManager.h"
#include "game/boss/soldiers/AnimationManager.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class Slider;
class Transform;
struct Collision;
}  // namespace eng

class DemoController;
class SoldierGun;

class AiControllor : public VelmontShooting::DamageManager {
 public:
  /// The soldier created last.
  static inline eng::Handle<AiControllor> instance;

  /// Where the kill camera's bullet ends for this soldier; may be unset.
  eng::Handle<eng::Transform> actionBulletTarget;
  /// Turn rate: each frame the soldier turns toward target by frame time x damping.
  float damping = 0.0f;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<eng::Transform> targetCoverPoint;
  /// The bomb runner's destination.
  eng::Handle<eng::Transform> targetCoverPoint1;
  /// Its speed freezes (0) and resumes (1) the soldier's animation.
  eng::Handle<eng::Animator> playerAnimator;
  bool triggerAnimState = false;
  /// The cover-cycle timer, seconds, and its reload value (copied at start).
  float totelTime = 10.0f;
  float maxCoverTime = 0.0f;
  bool startCoverTIme = false;
  eng::Handle<eng::Transform> Player;
  float bulletSpeed = 30.0f;
  float lifeTime = 3.0f;
  eng::Handle<eng::Slider> HealthBar;
  bool isDied = false;
  bool canSwitchCover = false;
  bool canFire = false;
  /// What the soldier turns toward: its cover point, or the player while firing.
  eng::Handle<eng::Transform> target;
  /// The paratrooper's parachute rig; it drops the canopy at the landing.
  eng::Handle<DemoController> demoController;
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::GameObject> collision;
  bool isParashotEnemy = false;
  bool Enemyinboat = false;
  /// The component that detaches a boat soldier from its boat.
  eng::Handle<eng::Behaviour> detachParant;
  eng::Handle<SoldierGun> Weapon;
  eng::Handle<AnimationManager> animationManager;
  eng::Handle<eng::GameObject> arrow;
  bool bombblast = false;
  /// The bomb runner's explosion.
  eng::Handle<eng::GameObject> Blast;
  std::string targettriggername;

  /// Raised each frame of the firing phase, with the soldier as sender.
  using FireHandler = std::function<void(AiControllor& sender)>;
  int subscribeOnfire(FireHandler handler);
  void unsubscribeOnfire(int id);

  AiControllor();
  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onCollisionEnter(const eng::Collision& c) override;

  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
  /// The first-person weapon's hit.
  void DamageReactionWithSniper();
  /// Moves on to the next cover point.
  void GetTargetCoverPoint();
  /// Unloads a boat soldier (the caller has cleared Enemyinboat).
  void Enemyjump();
  void FirePointerEnter();
  void FirePointerExit();
  void agentAfterHit();
  /// Game time: destroys `object` after `delay` seconds.
  eng::Routine DistroyBulletAfterTime(eng::Handle<eng::GameObject> object, float delay);

 private:
  void state(AIState s);
  void coverTimer(float dt);
  void land();
  void blastAtPlayer();
  void toggleAgent();
  void headFor(eng::Transform* point);
  eng::Routine AssignNextCoverPoint();
  eng::Routine enemies();

  struct Subscription {
    int id;
    FireHandler fn;
  };
  std::vector<Subscription> onfire_;
  int nextSubscription_ = 1;
};
