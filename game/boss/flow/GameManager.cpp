/*
 * Maps the selected classic level to a boss index and shows the set-up that belongs to it. The
 * index travels through the static LevelSelection::levelNumb: awake writes it one-based, then
 * start may replace it with the test level, takes one off and checks the range. Code that needs
 * the zero-based value must therefore read it after start. The set-up choice takes the selected
 * level as well as the index, because the index alone does not tell which round is played.
 */
#include "game/boss/flow/GameManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/waves/WaveSchedule.h"
#include "game/core/AdsAdopter.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {
constexpr int kSecondRound = 30;
constexpr int kLevelsPerBoss = 5;
constexpr int kSideModeLevels = 5;
}  // namespace

GameManager::GameManager() {
  method("Reset", [this] { Reset(); });
  method("Restart", [this] { Restart(); });
  method("Next", [this] { Next(); });
  method("RemovedEnemy", [this] { RemovedEnemy(); });
  method("DrillingPngFarPosition", [this] { DrillingPngFarPosition(); });
  method("DrillingPngOrigPosition", [this] { DrillingPngOrigPosition(); });
}

int GameManager::oneBasedBossIndex(int levelSelected) {
  // Level 30 is not above the bound and gives 30 / 5 = 6; level 35 becomes 5 and gives 1, the same
  // as level 5. Levels 1 to 4 give 0, which start lowers to -1 and then replaces with index 0.
  const int l = levelSelected > kSecondRound ? levelSelected - kSecondRound : levelSelected;
  return l / kLevelsPerBoss;
}

void GameManager::awake() {
  Instance = this;
  LevelSelection::levelNumb = oneBasedBossIndex(LevelSelectionHandlerV2::levelSelected);
}

void GameManager::start() {
  // The test level is one-based too, so it must be set before the subtraction: 6 becomes index 5.
  if (testMode) LevelSelection::levelNumb = testModeLevel;
  LevelSelection::levelNumb -= 1;
  // Every table of the boss level has six entries: an index outside them
  // (a level that is no boss level, a bad test level) plays index 0.
  if (LevelSelection::levelNumb < 0 || LevelSelection::levelNumb >= wave_schedule::kBossIndices) {
    eng::Log::error("boss index " + std::to_string(LevelSelection::levelNumb) + " of level " +
                    std::to_string(LevelSelectionHandlerV2::levelSelected) + " is not one of the six; index 0 is played");
    LevelSelection::levelNumb = 0;
  }
  if (eng::GameObject* setUp = setUpFor(LevelSelection::levelNumb, LevelSelectionHandlerV2::levelSelected)) {
    // The set-up's own wave script runs the level in place of the live
    // director; the live one stays in the scene, stopped, for the enemies
    // that look it up.
    if (const WaveDirector* script = setUp->getComponentInChildren<WaveDirector>(true)) {
      // Done before the set-up is activated, so that its script and the live director do not both
      // run waves.
      if (eng::Behaviour* live = liveDirector.get()) live->setEnabled(false);
      eng::Log::info("the waves of " + setUp->name + " are " + std::string(script->directorName()) + "'s");
    }
    setUp->setActive(true);
  }
  if (eng::Text* t = levelNumberText.get()) t->text = std::to_string(LevelSelectionHandlerV2::levelSelected);
  AdsAdopter::LogLevelLoad(LevelSelectionHandlerV2::levelSelected, "classic_mode");
}

eng::GameObject* GameManager::setUpFor(int bossIndex, int levelSelected) const {
  // Refused before the cast, which would turn -1 into a huge unsigned index.
  if (bossIndex < 0) return nullptr;
  const size_t i = static_cast<size_t>(bossIndex);
  if (levelSelected > kSecondRound && i < SecondRoundLevels.size())
    if (eng::GameObject* second = SecondRoundLevels[i].get()) return second;
  return i < Levels.size() ? Levels[i].get() : nullptr;
}

void GameManager::Reset() {
  eng::Prefs::deleteAll();
  world().loadScene(0);
}

void GameManager::Restart() { world().loadScene(0); }

void GameManager::Next() {
  // With nothing stored the counter counts as 1, so the first call stores 2; a stored 5 goes back
  // to 1.
  const int n = eng::Prefs::getInt("LevelNumbers", 1);
  eng::Prefs::setInt("LevelNumbers", n < kSideModeLevels ? n + 1 : 1);
  world().loadScene(0);
}

void GameManager::DrillingPngFarPosition() {
  if (eng::Transform* png = drillingPng.get())
    if (const eng::Transform* far = drillingPositionFarRef.get()) png->setPosition(far->position());
}

void GameManager::DrillingPngOrigPosition() {
  if (eng::Transform* png = drillingPng.get())
    if (const eng::Transform* orig = drillingPositionOrigRef.get()) png->setPosition(orig->position());
}
