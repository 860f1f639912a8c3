/*
 * Turns the stream of Onfire calls from the parent soldier into spaced shots. start finds the
 * soldier and keeps the subscription number, onDestroy gives that number back, and onFire lets a
 * call through only when nothing pauses play and the delay has run. A rifle without a soldier
 * above it never subscribes.
 */
#include "game/boss/soldiers/SoldierRifle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boss/flow/AudioManagerBossMode.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/core/AdsAdopter.h"

namespace {
constexpr int kShotSound = 2;
}

void SoldierRifle::start() {
  AiControllor* soldier = getComponentInParent<AiControllor>();
  if (!soldier) return;
  soldier_ = soldier;
  // The callback captures this rifle, so the subscription must not outlive it; onDestroy ends it.
  subscription_ = soldier->subscribeOnfire([this](AiControllor& s) { onFire(s); });
}

void SoldierRifle::onDestroy() {
  if (AiControllor* soldier = soldier_.get()) soldier->unsubscribeOnfire(subscription_);
}

void SoldierRifle::onFire(AiControllor& soldier) {
  if (!isActiveAndEnabled() || AdsAdopter::adDisplaying || BossModeOrganizer::bossModePaused ||
      BossModeOrganizer::bossModeStopped)
    return;
  const double now = eng::Time::timeAsDouble();
  if (now < nextShot_) return;
  // Counted from this shot, not from when it was due, so a late frame is not made up for: with a
  // delay of 0.5, a shot at 10.02 allows the next from 10.52.
  nextShot_ = now + fireDelay;
  if (eng::GameObject* flash = gunFlash.get()) flash->setActive(true);
  if (AudioManagerBossMode* sounds = AudioManagerBossMode::_instance.get())
    sounds->PlaySFX(kShotSound, soldier.transform().position());
  // A hit is a roll of the dice alone; neither distance nor line of sight enters into it.
  if (eng::Random::value() < accuracy)
    if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get()) organizer->applyDamageOnPlayer(damage);
}
