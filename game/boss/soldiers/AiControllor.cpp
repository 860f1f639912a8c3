/*
 * Runs a soldier through a cycle of running, firing and hiding until a hit kills it. start() sends
 * it to a cover point, the trigger there opens the firing phase, and coverTimer ends that phase,
 * times the hiding and asks for the next point. target links these steps: it is what the soldier
 * turns toward and also the test for having arrived. Landing and unloading join the cycle late, by
 * switching the agent on and then heading for the stored cover point. Hits go through
 * DamageReaction to Death, and isDied stops the cycle.
 */
#include "game/boss/soldiers/AiControllor.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HudNavigation.h"
#include "game/boss/flow/AudioManagerBossMode.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/paratroopers/DemoController.h"
#include "game/boss/soldiers/CoverManager.h"
#include "game/boss/soldiers/SoldierGun.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"

namespace {
constexpr int kSniperMode = 3;
constexpr int kVibrationMs = 40;
constexpr float kRemoveAfterDeath = 1.5f;
constexpr float kBombRemoval = 2.0f;
constexpr float kNextCoverWait = 0.5f;
constexpr float kCoverPhaseEnds = 3.0f;
constexpr float kCoverPhaseLength = 6.0f;
constexpr float kBazookaShotDelay = 0.5f;
constexpr int kDeathSound = 1;
}  // namespace

AiControllor::AiControllor() {
  method("DamageReactionWithSniper", [this] { DamageReactionWithSniper(); });
  method("GetTargetCoverPoint", [this] { GetTargetCoverPoint(); });
  method("Enemyjump", [this] { Enemyjump(); });
  method("FirePointerEnter", [this] { FirePointerEnter(); });
  method("FirePointerExit", [this] { FirePointerExit(); });
  method("agentAfterHit", [this] { agentAfterHit(); });
  routine("AssignNextCoverPoint", [this] { return AssignNextCoverPoint(); });
  routine("enemies", [this] { return enemies(); });
}

// Ids count up from 1 and are not handed out again, so an old id cannot remove a newer handler.
int AiControllor::subscribeOnfire(FireHandler handler) {
  const int id = nextSubscription_++;
  onfire_.push_back({id, std::move(handler)});
  return id;
}

void AiControllor::unsubscribeOnfire(int id) {
  std::erase_if(onfire_, [id](const Subscription& s) { return s.id == id; });
}

void AiControllor::state(AIState s) {
  if (AnimationManager* a = animationManager.get()) a->AnimationState(s);
}

// Does nothing without a point or while the agent is off. A soldier whose agent starts switched
// off therefore needs a second call once it is on, which land() and enemies() make.
void AiControllor::headFor(eng::Transform* point) {
  eng::NavMeshAgent* a = agent.get();
  if (point && a && a->isActiveAndEnabled()) a->setDestination(point->position());
}

// --- created and started -------------------------------------------------------------

void AiControllor::awake() {
  instance = this;
  state(Enemyinboat ? AIState::Idlesit : AIState::Standorjump);
  // The wave director comes first; the hub's first-person player is used only where no director
  // exists. With neither, Player keeps the value it already had.
  if (const WavesSystem* director = WavesSystem::instance.get()) {
    Player = director->player;
    crosshair = director->Redcrosshair;
  } else if (const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) {
    if (const FPSPlayer* p = hub->playerData.fpsPlayerScript.get()) Player = &p->transform();
  }
}

// Every variant takes a cover point here, which the paratrooper and the boat soldier use later
// from targetCoverPoint. Without a CoverManager the point is null and the soldier neither turns
// nor runs.
void AiControllor::start() {
  state(isParashotEnemy ? AIState::Flying : AIState::Running);
  agent = getComponent<eng::NavMeshAgent>();
  eng::Transform* point = nullptr;
  if (CoverManager* covers = CoverManager::Instance.get()) point = covers->GetTargetCoverPoint();
  target = point;
  targetCoverPoint = point;
  if (!bombblast) {
    headFor(point);
    // Keeps the full firing time, because coverTimer counts totelTime down and needs this value to
    // refill it.
    maxCoverTime = totelTime;
    if (SoldierGun* gun = Weapon.get()) gun->fireDelayORG = gun->fireDelay;
  } else {
    state(AIState::BRun);
    target = targetCoverPoint1;
    headFor(targetCoverPoint1.get());
  }
}

// --- each frame ---------------------------------------------------------------------

void AiControllor::update() {
  if (AdsAdopter::adDisplaying || BossModeOrganizer::bossModeStopped) return;
  if (const SoldierGun* gun = Weapon.get(); gun && gun->postShootWait) return;
  const float dt = eng::Time::deltaTime();
  // Turning comes before the isDied check, so a shot soldier still turns toward its target until
  // it is removed.
  if (const eng::Transform* t = target.get()) {
    const eng::Vec3 to = t->position() - transform().position();
    // A target at the soldier's own position gives no direction to look in. Otherwise the turn
    // covers a share of the remaining angle: with damping 5 and a 0.02 s frame, a tenth of it.
    if (glm::length(to) > 1e-4f)
      transform().setRotation(eng::math::slerp(transform().rotation(), eng::math::lookRotation(to), dt * damping));
  }
  // Needed because DamageReaction and Death leave startCoverTIme set, and canFire may be set too:
  // without this return a dead soldier would go on firing and changing cover.
  if (isDied) return;
  if (startCoverTIme) coverTimer(dt);
  if (canFire) {
    // A handler may unsubscribe while it runs: call over a copy.
    const std::vector<Subscription> handlers = onfire_;
    for (const Subscription& s : handlers) s.fn(*this);
  }
}

// Serves both the firing and the hiding phase with one timer. With the defaults totelTime runs
// from 10 to 3, is set to 6 for hiding, runs to 3 again and is refilled to 10 for the next point.
// It is compared before it is lowered, so a phase ends on the frame after the limit is reached.
void AiControllor::coverTimer(float dt) {
  if (totelTime > kCoverPhaseEnds) {
    totelTime -= dt;
    return;
  }
  // canSwitchCover tells which phase has just ended: false means firing, so hiding begins; true
  // means hiding, so the soldier moves on.
  if (!canSwitchCover) {
    // Firing stops here, so a flash that is still showing must be put out as well.
    if (SoldierGun* gun = Weapon.get())
      if (eng::GameObject* flash = gun->gunFlash.get()) flash->setActive(false);
    totelTime = kCoverPhaseLength;
    canFire = false;
    state(AIState::TakeCover);
    canSwitchCover = true;
    return;
  }
  canSwitchCover = false;
  startCoverTIme = false;
  GetTargetCoverPoint();
  totelTime = maxCoverTime;
}

// --- moving between cover points ---------------------------------------------------------

void AiControllor::GetTargetCoverPoint() {
  // The running state is set at once, but the new destination follows only after the routine's
  // wait. Until the next arrival the cover timer stands still.
  startRoutine(AssignNextCoverPoint(), "AssignNextCoverPoint");
  state(bombblast ? AIState::BRun : AIState::Running);
  startCoverTIme = false;
}

eng::Routine AiControllor::AssignNextCoverPoint() {
  // The bomb runner has one fixed destination, so it is sent there again without a wait or a new
  // cover point.
  if (bombblast) {
    target = targetCoverPoint1;
    headFor(targetCoverPoint1.get());
    state(AIState::BRun);
    co_return;
  }
  // Counted in real time, so slowed game time does not lengthen this pause.
  co_await eng::waitRealSeconds(kNextCoverWait);
  eng::Transform* point = nullptr;
  if (CoverManager* covers = CoverManager::Instance.get()) point = covers->GetTargetCoverPoint();
  targetCoverPoint = point;
  target = point;
  // A destination can only be given to an agent standing on the navigation mesh; otherwise just
  // the target and the animation change.
  if (eng::NavMeshAgent* a = agent.get(); point && a && a->isOnNavMesh()) a->setDestination(point->position());
  state(AIState::Running);
}

void AiControllor::onTriggerEnter(eng::Collider& other) {
  if (other.gameObject().compareTag("Player") && bombblast) {
    blastAtPlayer();
    return;
  }
  // Cover points passed on the way are ignored, since only the current target counts. On arrival
  // target becomes the player, so entering the same trigger again does not restart the firing
  // phase.
  if (!other.gameObject().compareTag("CoverPoint") || target.get() != &other.transform()) return;
  state(eng::Random::range(0, 2) == 1 ? AIState::Down : AIState::Aim);
  canFire = true;
  startCoverTIme = true;
  target = Player;
  // A bazooka gun is told to shoot once per arrival, apart from the handlers called each frame.
  if (SoldierGun* gun = Weapon.get(); gun && gun->bazookaMan) gun->shoot2(kBazookaShotDelay);
}

void AiControllor::blastAtPlayer() {
  if (eng::GameObject* blast = Blast.get()) blast->setActive(true);
  state(AIState::BlastEffect);
  targetCoverPoint = nullptr;
  toggleAgent();
  world().destroy(&gameObject(), kBombRemoval);
  DamageReaction();
}

// --- the paratrooper's landing and the boat's unloading -----------------------------------

void AiControllor::onCollisionEnter(const eng::Collision& c) {
  // Only a soldier coming down on a parachute has anything to land.
  if (!isParashotEnemy || !c.gameObject || c.gameObject->name != "ground") return;
  land();
}

// A missing body or parachute rig is thrown and logged here, and isParashotEnemy then stays set,
// so the next touch of the ground tries the landing again.
void AiControllor::land() {
  try {
    state(AIState::Running);
    rb = getComponent<eng::Rigidbody>();
    eng::Rigidbody* body = rb.get();
    if (!body) throw std::runtime_error("the paratrooper has no physics body");
    // Physics lets go of the body before the agent is switched on, so the two do not both move the
    // soldier.
    body->setKinematic(true);
    body->setUseGravity(false);
    body->drag = 0.0f;
    if (eng::NavMeshAgent* a = agent.get()) a->setEnabled(true);
    DemoController* rig = demoController.get();
    if (!rig) throw std::runtime_error("the paratrooper has no parachute rig");
    rig->DropParachute();
    // Must follow the enabling of the agent, because headFor ignores one that is off.
    headFor(targetCoverPoint.get());
    isParashotEnemy = false;
  } catch (const std::exception& e) {
    eng::Log::info(std::string("Exception Caught safely: ") + e.what());
  }
}

void AiControllor::Enemyjump() {
  // Switching the component on is what detaches the soldier, through its onEnable.
  if (eng::Behaviour* detach = detachParant.get()) detach->setEnabled(true);
  state(AIState::Standorjump);
  startRoutine(enemies(), "enemies");
}

// Gives the jump 0.1 s before the agent takes over. agent and targetCoverPoint are filled by
// start(), so that must have run by the end of the wait.
eng::Routine AiControllor::enemies() {
  if (Enemyinboat) co_return;
  co_await eng::waitSeconds(0.1f);
  if (eng::NavMeshAgent* a = agent.get()) a->setEnabled(true);
  // The animation moves nothing by itself here (no root motion to switch off).
  headFor(targetCoverPoint.get());
}

// --- hits and death --------------------------------------------------------------------

void AiControllor::toggleAgent() {
  if (eng::NavMeshAgent* a = agent.get()) a->setEnabled(!a->enabled());
}

void AiControllor::DamageReaction() {
  eng::Log::info("damageReaction invoked");
  if (health <= 0) return;
  // Restores normal speed in case the animation was frozen, or the death animation would not play.
  if (eng::Animator* anim = playerAnimator.get()) anim->speed = 1.0f;
  triggerAnimState = false;
  // A health of 100 falls to one hit. From 250 the hits leave 150, 50 and -50, so Death returns
  // early twice and acts on the third.
  health -= 100;
  Death();
  startCoverTIme = true;
  target = Player;
  targetCoverPoint = nullptr;
  toggleAgent();
}

void AiControllor::Death() {
  // A soldier dies at 0 or below, so one whose health is no multiple of
  // the hit still falls (and its wave can end).
  if (isDied || health > 0 || !gameObject().compareTag("Enemy")) return;
  // Set before the kill is reported, so another call cannot count the same soldier twice. A call
  // on a soldier with health left, or on an object not tagged "Enemy", never gets this far.
  isDied = true;
  state(AIState::Death);
  // The removal is delayed, so the steps below still work on a live object and the death animation
  // has 1.5 s to show.
  world().destroy(&gameObject(), kRemoveAfterDeath);
  if (WavesSystem* director = WavesSystem::instance.get()) director->RemovedEnemy();
  if (eng::HudNavElement* marker = gameObject().getComponentInChildren<eng::HudNavElement>(true))
    marker->gameObject().setActive(false);
  if (eng::NavMeshAgent* a = agent.get(); a && a->isOnNavMesh()) a->stop();
  health = 0;
  startCoverTIme = true;
  // Hits and triggers no longer meet the capsule while the body waits for removal.
  if (eng::CapsuleCollider* body = getComponent<eng::CapsuleCollider>()) body->setEnabled(false);
  triggerAnimState = true;
  showCrosshair();
  if (AudioManagerBossMode* sounds = AudioManagerBossMode::_instance.get()) sounds->PlaySFX(kDeathSound);
  eng::Platform::vibrate(kVibrationMs);
  // In this mode the hub keeps a death count too, beside the director's count above.
  if (LevelSelectionHandlerV2::modeSelected == kSniperMode)
    if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->DeathCountUpdate(false, false, 1);
}

// Takes the same 100 health as any other hit; only the log line differs.
void AiControllor::DamageReactionWithSniper() {
  eng::Log::info("damageReaction with sniper invoked");
  DamageReaction();
}

// These two change the animation only: canFire and the cover timer run on as before.
void AiControllor::FirePointerEnter() { state(AIState::Aim); }
void AiControllor::FirePointerExit() { state(AIState::TakeCover); }

void AiControllor::agentAfterHit() {
  if (eng::NavMeshAgent* a = agent.get()) a->resume();
}

// The object is held by handle, so if something else destroys it during the wait, the lookup gives
// null and nothing is destroyed twice.
eng::Routine AiControllor::DistroyBulletAfterTime(eng::Handle<eng::GameObject> object, float delay) {
  co_await eng::waitSeconds(delay);
  if (eng::GameObject* o = object.get()) world().destroy(o);
}
