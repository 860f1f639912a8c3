/*
 * Brings the game back after a full-screen advert through two routines, each started by the public
 * Call methods. The cover routine waits, turns the cameras on, then clears the pause or grants the
 * reward; the early-close check reads flags on AdsAdopter and restores the cameras without a
 * reward. Both use SetGamePlayCameraStatus, which picks the level's cameras or the gun screen's by
 * which manager is alive.
 */
#include "game/services/AdsOptimizationHandling.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AdsAdopter.h"
#include "game/core/EnableIT.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/UIHandlerV2.h"

namespace {
constexpr int kSkipLevel = 2;
constexpr float kPreClosedCheckSeconds = 0.1f;
}  // namespace

AdsOptimizationHandling::AdsOptimizationHandling() {
  // Started by name, the cover has the rewarded ending, since false is bound here.
  routine("PostRewardDelayCoroutine", [this] { return PostRewardDelayCoroutine(false); });
  routine("CheckPreClosedRewardedAd", [this] { return CheckPreClosedRewardedAd(); });
}

void AdsOptimizationHandling::start() {
  // A handle reads as empty once its object is gone, so a later scene's handler can take the slot.
  if (!instance) instance = this;
}

void AdsOptimizationHandling::SetGamePlayCameraStatus(bool status) {
  // During a level a skip-level video leaves the cameras running.
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) {
    // This returns for both values of status, and only while a level hub exists; the gun screen's
    // cameras are switched whatever the reward index is.
    if (UIHandlerV2::rewardIndex == kSkipLevel) return;
    if (eng::Camera* camera = hub->playerData.mainCamera.get()) camera->setEnabled(status);
    if (eng::GameObject* killCamera = hub->actionBulletCamera.get())
      if (eng::Camera* camera = killCamera->getComponent<eng::Camera>()) camera->setEnabled(status);
  } else if (GunSelectionManager* shop = GunSelectionManager::Instance.get()) {
    // The gun screen's cameras stand still under an advert too.
    for (const auto& c : shop->allCameras)
      if (eng::Camera* camera = c.get()) camera->setEnabled(status);
  }
}

void AdsOptimizationHandling::PostRewardDelayCoroutineCall() {
  startRoutine(PostRewardDelayCoroutine(false), "PostRewardDelayCoroutine");
}

// Shares its routine name with the rewarded cover, so the name alone does not tell which ending is
// running.
void AdsOptimizationHandling::PostPauseAdDelayCoroutineCall() {
  startRoutine(PostRewardDelayCoroutine(true), "PostRewardDelayCoroutine");
}

// The closing advert tells which ending the cover has: the pause menu's
// interstitial grants nothing, a rewarded video always grants.
eng::Routine AdsOptimizationHandling::PostRewardDelayCoroutine(bool pauseAdvert) {
  eng::Log::info("postRewardDelayCoroutine()");
  if (eng::GameObject* cover = afterAdDelayLoading.get()) cover->setActive(true);
  // Real time passes even when the time scale is 0, so the cover also ends while the game is
  // stopped.
  co_await eng::waitRealSeconds(kCoverSeconds);
  SetGamePlayCameraStatus(true);
  // The handle is resolved again because the cover may have been destroyed during the wait.
  if (eng::GameObject* cover = afterAdDelayLoading.get()) cover->setActive(false);
  if (pauseAdvert) {
    // A link of this chain may be absent, for example when there is no level hub; the pause flag
    // is cleared regardless.
    if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get())
      if (eng::CanvasGroup* hud = hub->uIPanels.gameplayUIPanel.get())
        if (EnableIT* enabler = hud->gameObject().getComponentInChildren<EnableIT>(true))
          if (eng::GameObject* target = enabler->target.get()) target->setActive(false);
    AdsAdopter::gamePaused = false;
    co_return;
  }
  // Comes last, so the reward is granted with the cameras on and the cover gone.
  AdsAdopter::rewardedVideoComplete();
}

void AdsOptimizationHandling::CheckPreClosedRewardCoroutineCall() {
  startRoutine(CheckPreClosedRewardedAd(), "CheckPreClosedRewardedAd");
}

eng::Routine AdsOptimizationHandling::CheckPreClosedRewardedAd() {
  // The flag is read only after this wait, so an early close reported within the 0.1 s still
  // counts.
  co_await eng::waitRealSeconds(kPreClosedCheckSeconds);
  if (AdsAdopter::preCompleteRewardedClosed) {
    // Closing a revive video early forfeits the revive. The flag goes down before the call, so
    // LetMeDie already finds it false.
    if (AdsAdopter::revivingPlayer) {
      AdsAdopter::revivingPlayer = false;
      if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->call("LetMeDie");
    }
    SetGamePlayCameraStatus(true);
    // Reset so that the next check does not mistake another video for one closed early.
    AdsAdopter::preCompleteRewardedClosed = false;
    co_return;
  }
  // This path grants nothing itself; the reward comes at the end of PostRewardDelayCoroutine.
  AdsAdopter::revivingPlayer = false;
  eng::Log::info("===========Reward recieved by watching Complete Video =========");
}
