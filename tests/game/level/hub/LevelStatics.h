/*
 * Overwrites the shared statics of the menu, level, weapon and advert classes in one inline
 * function. Statics outlive the objects of a test, so a weapon, a screen name or a flag left by
 * one test would be read by the next. A fixture calls the function before it builds its objects,
 * as Flight does, because a later call could also wipe what those objects had registered.
 */
#pragma once
// Puts back the program-start values of the statics the level entry and the
// hub share, so that tests pass one process per test and all in one.

#include "engine/core/Object.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/core/AdsAdopter.h"
#include "game/core/DontDest.h"
#include "game/level/entry/GamePlayDataLoader.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace level_test {

inline void resetLevelStatics() {
  LevelSelectionHandlerV2::modeSelected = 1;
  LevelSelectionHandlerV2::levelSelected = 0;
  LevelSelectionHandlerV2::sniperModeLevelSelected = 0;
  GunSelectionManager::weaponSelected = 1;
  GunSelectionManager::rewardedVideoLoadAttemptDone = false;
  UIHandlerV2::_currentScreen = "MAIN_MENU";
  UIHandlerV2::sensitivityMultiplier = 0.0f;
  UIHandlerV2::sensitivityScopeMultiplier = 1.0f;
  // An instance left over from an earlier test could refer to an object whose world is gone, so it
  // starts empty.
  AccessibleObjectsHandler::Instance = {};
  AccessibleObjectsHandler::currentLevelReward = 5000;
  AccessibleObjectsHandler::isZoomed = false;
  GamePlayTesting::Instance = {};
  GamePlayTesting::testModeInfoAssigned = false;
  LevelsOrganizer::instance = {};
  LevelsOrganizer::lastPlayerPosition = 0;
  GamePlayDataLoader::LastTDMScene = 6;
  DontDest::_Instance = {};
  BossModeOrganizer::instance = {};
  WeaponBehavior::autoShoot = false;
  WeaponBehavior::lastHitPointRef = {};
  AdsAdopter::firebaseLogLevelLoadDel = nullptr;
  AdsAdopter::interstitial2InitDone = false;
  AdsAdopter::interstitialInitDone = false;
  AdsAdopter::rewardedVideoAdDisplayedRecently = false;
}

}  // namespace level_test
