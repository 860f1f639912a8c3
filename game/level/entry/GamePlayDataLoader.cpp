/*
 * Turns the menus' mode and level choice into one scene load, then ends. start() launches
 * loadSequence(), which drops the held team-deathmatch manager when another mode was chosen, waits
 * a second, reads the selection and passes it to chooseScene(). That function does no loading: it
 * returns a build index or a name and keeps LastTDMScene up to date, which outlives the scene
 * because it is static.
 */
#include "game/level/entry/GamePlayDataLoader.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/DontDest.h"
#include "game/core/PlayerPrefManager.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {
constexpr int kClassic = 1;
constexpr int kTeamDeathmatch = 2;
constexpr int kSniper = 3;
constexpr int kRandomMap = 4;
/// Read for a stored map choice the menus never write.
constexpr int kDefaultMap = 2;
}  // namespace

GamePlayDataLoader::GamePlayDataLoader() { method("Destroyit", [this] { Destroyit(); }); }

void GamePlayDataLoader::awake() {
  if (!GunSelectionManager::rewardedVideoLoadAttemptDone)
    if (eng::GameObject* cover = loadingForSplashLoadingSync.get()) cover->setActive(true);
}

void GamePlayDataLoader::start() { startRoutine(loadSequence(), "loadSequence"); }

GamePlayDataLoader::Choice GamePlayDataLoader::chooseScene(int mode, int level, int mapChoice, int draw) {
  switch (mode) {
    case kSniper:
      return {-1, kSniperScene};
    case kTeamDeathmatch: {
      // An out-of-range choice is replaced before it can become a build index: a stored -1 turns
      // into 2 and loads scene 8.
      if (mapChoice < 0 || mapChoice > kRandomMap) {
        eng::Log::warning("stored team-deathmatch map " + std::to_string(mapChoice) + " is out of range; map " +
                          std::to_string(kDefaultMap) + " is played");
        mapChoice = kDefaultMap;
      }
      if (mapChoice != kRandomMap) {
        LastTDMScene = kFirstTdmMap + mapChoice;
        return {LastTDMScene, {}};
      }
      int r = draw;
      // A draw equal to the last map moves on by one and wraps at the end: with 7 played last, 7
      // becomes 8; with 9 played last, 9 becomes 6.
      if (r == LastTDMScene) r = r == kFirstTdmMap + 3 ? kFirstTdmMap : r + 1;
      LastTDMScene = r;
      eng::Log::info("Random Mode selected:  " + std::to_string(r));
      return {r, {}};
    }
    case kClassic:
      // Levels 5, 10 and 15 divide by five and go to the boss scene; level 7 goes to the classic
      // one.
      return {-1, level % 5 == 0 ? kBossScene : kClassicScene};
    default:
      eng::Log::warning("the loading scene has no scene for game mode " + std::to_string(mode) +
                        "; the menu is loaded");
      return {-1, kMenuScene};
  }
}

eng::Routine GamePlayDataLoader::loadSequence() {
  const DontDest* holder = DontDest::_Instance.get();
  if (LevelSelectionHandlerV2::modeSelected != kTeamDeathmatch && holder)
    if (eng::GameObject* tdm = holder->tdmManagerGameObject.get()) world().destroy(tdm);
  // Nothing of the menus stays loaded in a headless run: no assets to unload.
  co_await eng::waitSeconds(1.0f);

  // Read after the wait: a change made meanwhile counts.
  const int mode = LevelSelectionHandlerV2::modeSelected;
  const int level = LevelSelectionHandlerV2::levelSelected;
  const int mapChoice = mode == kTeamDeathmatch ? PlayerPrefManager::currentLevelTDM() : 0;
  // The upper bound is exclusive, so the draw is a build index from 6 to 9.
  const int draw = mode == kTeamDeathmatch && mapChoice == kRandomMap ? eng::Random::range(6, 10) : 0;
  const Choice choice = chooseScene(mode, level, mapChoice, draw);
  if (choice.name == kBossScene)
    // The boss level's player stands at its own gun: the held template's
    // touch-controls rig stays off in the copies made from now on.
    if (DontDest* h = DontDest::_Instance.get()) h->gamePlayTouchControlsOff = true;
  // A build index of -1 marks a choice made by name.
  if (choice.buildIndex >= 0)
    world().loadScene(choice.buildIndex);
  else
    world().loadScene(choice.name);
}

void GamePlayDataLoader::Destroyit() {
  DontDest* holder = DontDest::_Instance.get();
  if (!holder) return;
  eng::Log::info("destroy it of game playdataloader invoked, object name: " + holder->gameObject().name);
  world().destroy(&holder->gameObject());
}
