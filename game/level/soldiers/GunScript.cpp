/*
 * Runs a soldier's gun as a repeating cycle of firing and pausing. While a target is assigned,
 * update() starts Fire() whenever no cycle is in progress. Fire() may throw a grenade, then runs a
 * Volley() of bursts whose shots come from FireOneShot(), and ends with a pause or a reload. The
 * flags isFiring and isWaiting cover the whole cycle, so cycles do not overlap. Targets can change
 * or vanish during any wait, so they are read again through their handles.
 */
#include "game/level/soldiers/GunScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/AdsAdopter.h"
#include "game/core/deviceinfo.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/BulletScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/Sight.h"
#include "game/level/soldiers/SoundScript.h"
#include "game/level/soldiers/TargetScript.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace Marlowen {

// Fills in references that were not set and converts the tuning values in place. It must run once
// only, because a second run would halve the angles and square the distances again.
void GunScript::awake() {
  if (!myAIBaseScript) myAIBaseScript = getComponent<BaseScript>();
  if (!audioSource) audioSource = getComponent<eng::AudioSource>();
  if (!audioSource && bulletSpawn) audioSource = bulletSpawn->gameObject().getComponent<eng::AudioSource>();
  if (!soundScript) soundScript = getComponent<SoundScript>();
  if (!grenadeSpawn) grenadeSpawn = bulletSpawn;
  isFiring = false;
  isWaiting = false;
  currentBulletsUntilReload = bulletsUntilReload;
  // Rates are per second, so 10 shots per second gives 0.1 s between shots. Both rates must be
  // above zero.
  timeBetweenBurstBullets = 1.0f / burstFireRate;
  timeBetweenBursts = 1.0f / rateOfFire;
  const int perBurst = std::max(shotsPerBurst, 1);
  // Volley sizes are given in rounds but counted in bursts: 12 rounds at 3 shots per burst make 4
  // bursts. The floor of 1 on perBurst avoids a division by zero.
  minBurstsPerVolley = minRoundsPerVolley / perBurst;
  maxBurstsPerVolley = maxRoundsPerVolley / perBurst;
  // The full cone becomes the angle allowed to either side: 40 degrees means up to 20 off the
  // barrel.
  maxFiringAngle /= 2.0f;
  maxSecondaryFireAngle /= 2.0f;
  // Squared because Volley() compares them with a squared distance.
  minimumDistToFireGun *= minimumDistToFireGun;
  maximumDistToFireGun *= maximumDistToFireGun;
}

void GunScript::start() {
  if (const ControllerScript* controller = ControllerScript::currentController.get())
    LOSLayermask = controller->GetLayerMask();
  // Teams set beforehand are kept; only an empty list is filled from the brain.
  if (enemyTeams.empty())
    if (const BaseScript* brain = myAIBaseScript.get()) enemyTeams = brain->GetEnemyTeamIDs();
}

void GunScript::update() {
  // While an ad shows, no new cycle starts and the timer stands still. A cycle already running is
  // not stopped here.
  if (AdsAdopter::adDisplaying) return;
  if (aware) {
    if (bulletObject.empty()) {
      if (!warnedNoBullet_) eng::Log::warning("Can't fire because there is no bullet object selected!");
      warnedNoBullet_ = true;
    } else if (!isFiring && !isWaiting) {
      startRoutine(Fire(), "Fire");
    }
  }
  // Counts update() calls, not seconds. FireOneGrenade() holds back until it has dropped below 0.
  timer -= 1.0f;
}

void GunScript::AssignTarget(eng::Transform* newTarget, eng::Transform* newLOSTarget) {
  targetTransform = newTarget;
  LOSTargetTransform = newLOSTarget;
  aware = true;
}

// Takes the line-of-sight target first, the reverse of AssignTarget(), and leaves aware unchanged.
void GunScript::ChangeTargets(eng::Transform* newl, eng::Transform* newt) {
  LOSTargetTransform = newl;
  targetTransform = newt;
}

// A Fire() already running is not cancelled, but Volley() stops at its next burst because the
// line-of-sight target is null.
void GunScript::EndEngage() {
  targetTransform = nullptr;
  LOSTargetTransform = nullptr;
  aware = false;
}

eng::Vec3 GunScript::muzzle() const { return bulletSpawn ? bulletSpawn->position() : transform().position(); }

// A gun without a brain may fire as far as this test goes, though Fire() itself requires one.
bool GunScript::soldierMayFire() const {
  const BaseScript* brain = myAIBaseScript.get();
  return !brain || (!brain->isSprinting && !brain->inParkour);
}

eng::Routine GunScript::Fire() {
  isFiring = true;
  if (const BaseScript* brain = myAIBaseScript.get(); brain && brain->inCover)
    co_await eng::waitSeconds(coverTransitionTime * 1.5f);
  // Fetched again because the brain may have gone during the wait for cover.
  const BaseScript* brain = myAIBaseScript.get();
  // A gun switched off during the wait (its soldier handed to the kill
  // camera) neither throws nor fires.
  if (enabled() && brain && brain->engaging && !brain->isMeleeing && !brain->inParkour) {
    const eng::Transform* los = LOSTargetTransform.get();
    if (los && !brain->isSprinting) {
      if (!sight::blocked(muzzle(), los->position(), LOSLayermask, {&transform(), los})) {
        const eng::Transform* enemy = targetTransform.get();
        // Remembered so that a grenade can still be aimed at this place once the enemy is out of
        // sight, if needsLOSForSecondaryFire is off.
        lastPosTargetSeen = enemy ? enemy->position() : los->position();
        FireOneGrenade();
      } else if (!needsLOSForSecondaryFire && canFireGrenadeAgain) {
        FireOneGrenade();
      }
      canFireGrenadeAgain = true;
    }
    // The sound is made once per cycle, before the volley and whether or not a shot follows.
    if (soundRadius > 0.0f)
      if (ControllerScript* controller = ControllerScript::currentController.get())
        controller->CreateSound(muzzle(), soundRadius, enemyTeams);
    const AnimationScript* anim = animationScript.get();
    if (!anim || anim->currentlyRotating) co_await Volley();
  }
  isFiring = false;
  // No wait lies between clearing isFiring and setting this, so update() cannot start a second
  // cycle in the gap.
  isWaiting = true;
  // Rounds left in the magazine mean a plain pause. An empty magazine, or a reloadTime of 0, takes
  // the reload branch and refills it.
  if (currentBulletsUntilReload > 0 && reloadTime > 0.0f) {
    co_await eng::waitSeconds(minPauseTime + eng::Random::value() * randomPauseTimeAdd);
  } else {
    isReloading = true;
    if (eng::AudioSource* source = audioSource.get(); source && reloadSound) source->playOneShot(reloadSound, reloadSoundVolume);
    if (AnimationScript* anim = animationScript.get()) anim->PlayReloadAnimation();
    if (SoundScript* voice = soundScript.get()) voice->PlayReloadAudio();
    co_await eng::waitSeconds(reloadTime);
    currentBulletsUntilReload = bulletsUntilReload;
    isReloading = false;
    co_await eng::waitSeconds(minPauseTime * eng::Random::value());
  }
  isWaiting = false;
}

// Draws a number of bursts, then fires them one by one, testing sight before each.
eng::Routine GunScript::Volley() {
  if (const eng::Transform* los = LOSTargetTransform.get()) {
    const float sqr = eng::math::sqrMagnitude(muzzle() - los->position());
    // Out of range no new count is drawn, and since a volley that ran to its end leaves 0 behind,
    // the loop below is then skipped.
    if (sqr >= minimumDistToFireGun && sqr <= maximumDistToFireGun)
      currentRoundsPerVolley =
          std::min(eng::Random::range(minBurstsPerVolley, maxBurstsPerVolley), currentBulletsUntilReload);
  }
  // Checked again after each pause, so a soldier who starts to sprint or a gun switched off ends
  // the volley.
  while (currentRoundsPerVolley >= 1 && enabled() && soldierMayFire()) {
    const eng::Transform* los = LOSTargetTransform.get();
    if (!los || !canCurrentlyFire) break;
    const eng::Vec3 from = muzzle();
    const eng::Vec3 to = los->position();
    // A target 10 away with an allowance of 1 gives a ray of 9. The tiny minimum keeps the length
    // positive when the target is closer than the allowance.
    rayDist = std::max(eng::math::distance(from, to) - distInFrontOfTargetAllowedForCover, 0.00001f);
    // The ray stops short of the target: cover right in front of it does not
    // stop the volley.
    if (!sight::blocked(from, from + eng::math::normalized(to - from) * rayDist, LOSLayermask, {&transform(), los})) {
      // The magazine can cut a burst short. A blocked burst spends no rounds but still counts
      // towards the volley.
      for (int shot = 0; shot < shotsPerBurst && currentBulletsUntilReload > 0; ++shot) {
        FireOneShot();
        --currentBulletsUntilReload;
        if (shot < shotsPerBurst - 1) co_await eng::waitSeconds(timeBetweenBurstBullets);
      }
    }
    --currentRoundsPerVolley;
    if (currentRoundsPerVolley > 0) co_await eng::waitSeconds(timeBetweenBursts);
  }
}

void GunScript::FireOneShot() {
  eng::Transform* target = targetTransform.get();
  const BaseScript* brain = myAIBaseScript.get();
  if (!target || (brain && brain->inParkour)) return;
  const eng::Transform* spawn = bulletSpawn ? bulletSpawn.get() : &transform();
  const eng::Vec3 from = spawn->position();
  for (int pellet = 0; pellet < pelletsPerShot; ++pellet) {
    eng::Vec3 aim = spawn->forward();
    const eng::Vec3 toTarget = target->position() - from;
    // Within the allowed angle the shot goes at the target itself; beyond it the bullet follows
    // the barrel.
    if (eng::math::angle(spawn->forward(), toTarget) < maxFiringAngle) aim = toTarget;
    // The error is drawn anew for each pellet, so the pellets of one shot spread out. It turns
    // pitch and yaw, not roll.
    fireRotation = eng::math::lookRotation(eng::math::normalized(aim)) *
                   eng::math::euler(eng::Random::range(-inaccuracy, inaccuracy),
                                    eng::Random::range(-inaccuracy, inaccuracy), 0.0f);
    eng::GameObject* bullet = world().instantiate(bulletObject, from, fireRotation);
    if (!bullet) continue;
    BulletScript* b = bullet->getComponent<BulletScript>();
    if (!b) continue;
    b->playerBody = playerBody;
    // In mode 2 the bullet takes over the shooter's tpi, when both have a container for it.
    if (LevelSelectionHandlerV2::modeSelected == 2)
      if (const TdmInfoContainer* mine = getComponentInParent<TdmInfoContainer>())
        if (TdmInfoContainer* theirs = bullet->getComponent<TdmInfoContainer>()) theirs->tpi = mine->tpi;
    if (isRocketLauncher) {
      b->SetAsHoming(target);
      // The value passed is the square of the bullet's own distance: 3 goes in as 9.
      b->SetDistToDetonate(b->minDistToDetonate * b->minDistToDetonate);
    }
  }
  if (eng::AudioSource* source = audioSource.get(); source && bulletSound)
    source->playOneShot(bulletSound, bulletSoundVolume);
  if (AnimationScript* anim = animationScript.get()) anim->PlayFiringAnimation();
  if (deviceinfo::deviceLevel >= 4)
    if (eng::GameObject* flash = muzzleFlash.get()) {
      flash->setActive(true);
      startRoutine(HideFlash(flash), "HideFlash");
    }
}

eng::Routine GunScript::HideFlash(eng::Handle<eng::GameObject> flash) {
  co_await eng::waitSeconds(flashDestroyTime);
  // The handle guards against a flash object destroyed during the wait.
  if (eng::GameObject* f = flash.get()) f->setActive(false);
}

void GunScript::FireOneGrenade() {
  const eng::Vec3 from = muzzle();
  const eng::Transform* spawn = bulletSpawn ? bulletSpawn.get() : &transform();
  const float d = eng::math::distance(from, lastPosTargetSeen);
  // A chance of 0.2 lets about one attempt in five through. This attempt comes at most once per
  // Fire() cycle.
  if (eng::Random::value() >= oddsToSecondaryFire || !canThrowGrenade) return;
  if (eng::math::angle(spawn->forward(), lastPosTargetSeen - from) >= maxSecondaryFireAngle) return;
  // Both distance limits are exclusive, so a target exactly at either one gets no grenade.
  if (secondaryFireObject.empty() || d <= minDistForSecondaryFire || d >= maxDistForSecondaryFire || timer >= 0.0f)
    return;
  canFireGrenadeAgain = false;
  startRoutine(GrenadeCoolDown(), "GrenadeCoolDown");
  if (BaseScript* brain = myAIBaseScript.get()) brain->ThrowGrenade(secondaryFireObject, lastPosTargetSeen, grenadeSpawn.get());
}

// Blocks further throws for minTimeBetweenSecondaryFire seconds, separately from the firing cycle,
// which carries on meanwhile.
eng::Routine GunScript::GrenadeCoolDown() {
  canThrowGrenade = false;
  co_await eng::waitSeconds(minTimeBetweenSecondaryFire);
  canThrowGrenade = true;
}

}  // namespace Marlowen
