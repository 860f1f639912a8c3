/*
 * Handles the side mode's level and menu buttons by storing the choice and changing scene.
 */
#include "game/boss/flow/LevelSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

LevelSelection::LevelSelection() {
  method("loadLevel", [this](const eng::Arg& a) { loadLevel(eng::argInt(a)); });
  method("MainMenu", [this] { MainMenu(); });
}

void LevelSelection::awake() { instance = this; }

void LevelSelection::loadLevel(int levelNumber) {
  eng::Prefs::setInt("LevelNumbers", levelNumber);
  // Kept exactly as passed, without the step down by one that GameManager::start applies.
  levelNumb = levelNumber;
  world().loadScene(1);
  eng::Log::info(std::to_string(levelNumber));
}

void LevelSelection::MainMenu() { world().loadScene(0); }
