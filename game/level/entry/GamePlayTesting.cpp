/*
 * Publishes the scene's test switch and, in test mode, fills the menus' static selection and
 * sensitivity fields that a directly opened scene would lack. Since testModeInfoAssigned is
 * static, the values are written once per run, and a level chosen later is not overwritten on the
 * next load.
 */
#include "game/level/entry/GamePlayTesting.h"

#include "engine/core/GameObject.h"
#include "game/core/AdsAdopter.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"

GamePlayTesting::GamePlayTesting() { method("adsInit", [this] { adsInit(); }); }

void GamePlayTesting::awake() {
  Instance = this;
  if (!testMode) return;
  if (!testModeInfoAssigned) {
    LevelSelectionHandlerV2::levelSelected = testLevelNumber;
    LevelSelectionHandlerV2::modeSelected = mode;
    UIHandlerV2::sensitivityMultiplier = 1.0f;
    UIHandlerV2::sensitivityScopeMultiplier = 1.0f;
    testModeInfoAssigned = true;
  }
  if (eng::GameObject* extras = TestModeObjects.get()) extras->setActive(true);
}

void GamePlayTesting::start() { invoke("adsInit", 1.0f); }

void GamePlayTesting::adsInit() {
  if (!testMode) return;
  AdsAdopter::reqInterstitial();
  AdsAdopter::reqInterstitial2();
  AdsAdopter::reqRewarded();
}
