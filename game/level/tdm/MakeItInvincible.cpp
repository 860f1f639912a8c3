/*
 * Switches layers to keep a fresh participant out of ray tests and puts them back after a delay.
 * startProtection clears earlier routines and starts the player's or the soldier's one, which
 * saves the layer, changes it, waits out the countdown and the protection time, and calls
 * endProtection. The player's routine also starts the one that drives the shared
 * playerUndessolveTime.
 */
#include "game/level/tdm/MakeItInvincible.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/Dissolve.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

constexpr int kTeamDeathmatch = 2;

bool countDownShowing() {
  const TDMManager* match = TDMManager::Instance.get();
  const eng::GameObject* countDown = match ? match->PrePlayCountDown.get() : nullptr;
  return countDown && countDown->activeInHierarchy();
}

// With no match object the base is 5.5 s, which leaves an opponent 4 s.
float protectionTime(bool isEnemy) {
  const TDMManager* match = TDMManager::Instance.get();
  const float time = match ? match->invincibilityTime : 5.5f;
  return isEnemy ? time - 1.5f : time;
}

}  // namespace

MakeItInvincible::MakeItInvincible() {
  method("undesolve", [this] { undesolve(); });
  method("startProtection", [this] { startProtection(); });
}

void MakeItInvincible::start() { startProtection(); }

void MakeItInvincible::startProtection() {
  if (LevelSelectionHandlerV2::modeSelected != kTeamDeathmatch) return;
  // A routine that is stopped does not get to its own endProtection call, so the layers are put
  // back here.
  if (protecting_) endProtection();
  stopRoutine("invincibleCoroutine");
  stopRoutine("invincibleCoroutineForPlayer");
  // Two of these at once would both subtract from playerUndessolveTime and empty it twice as fast.
  stopRoutine("invincibilityCountDownCoroutine");
  if (isPlayer)
    startRoutine(invincibleCoroutineForPlayer(), "invincibleCoroutineForPlayer");
  else
    startRoutine(invincibleCoroutine(), "invincibleCoroutine");
}

void MakeItInvincible::undesolve() {
  if (LevelSelectionHandlerV2::modeSelected == 1) return;
  eng::GameObject* target = TargetForDesolveEffect.get();
  if (!target) return;
  for (eng::Dissolve* d : target->getComponentsInChildren<eng::Dissolve>(true)) {
    // Resets the effect first, so that the reverse play begins from 1 whatever value was left.
    d->setValue(1.0f);
    d->playReverse();
  }
}

void MakeItInvincible::setHitBoxLayers(int layer) {
  for (Marlowen::HitBox* box : gameObject().getComponentsInChildren<Marlowen::HitBox>()) box->gameObject().setLayer(layer);
}

void MakeItInvincible::endProtection() {
  if (isPlayer)
    gameObject().setLayer(rememberedLayer_);
  else
    setHitBoxLayers(rememberedLayer_);
  protecting_ = false;
}

eng::Routine MakeItInvincible::waitForCountDown() {
  while (countDownShowing()) co_await eng::waitSeconds(0.1f);
}

eng::Routine MakeItInvincible::invincibleCoroutine() {
  undesolve();
  // The hit boxes later get the soldier's own layer, not one saved for each box, so they are
  // expected to share it.
  rememberedLayer_ = gameObject().layer();
  protecting_ = true;
  setHitBoxLayers(eng::Layers::kIgnoreRaycast);
  co_await waitForCountDown();
  co_await eng::waitSeconds(protectionTime(isEnemy));
  endProtection();
}

eng::Routine MakeItInvincible::invincibleCoroutineForPlayer() {
  startRoutine(invincibilityCountDownCoroutine(), "invincibilityCountDownCoroutine");
  rememberedLayer_ = gameObject().layer();
  protecting_ = true;
  gameObject().setLayer(eng::Layers::kIgnoreRaycast);
  co_await waitForCountDown();
  co_await eng::waitSeconds(protectionTime(false));
  endProtection();
}

eng::Routine MakeItInvincible::invincibilityCountDownCoroutine() {
  playerUndessolveTime = 5.0f;
  co_await waitForCountDown();
  while (playerUndessolveTime > 0.0f) {
    co_await eng::waitSeconds(0.05f);
    playerUndessolveTime -= 0.05f;
  }
  // About 100 subtractions of 0.05 are inexact and can end slightly below zero.
  playerUndessolveTime = 0.0f;
}
