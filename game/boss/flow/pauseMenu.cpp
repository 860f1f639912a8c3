/*
 * Runs a pause and victory menu by showing panels and setting the global time scale. Main and
 * Victory stop game time; Resume, Restart and NextLevel set it back to 1. Continue and MainMenu
 * leave the time scale alone and pass a button name to the hub, and do nothing when there is no
 * hub.
 */
#include "game/boss/flow/pauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/hub/AccessibleObjectsHandler.h"

namespace {
constexpr int kVibrationMs = 40;

// An empty handle is skipped, so a scene may leave out any of the panels.
void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

void hubButton(const char* name) {
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->GamePlayButtonsHandler(name);
}
}  // namespace

pauseMenu::pauseMenu() {
  method("Main", [this] { Main(); });
  method("Resume", [this] { Resume(); });
  method("Restart", [this] { Restart(); });
  method("Continue", [this] { Continue(); });
  method("NextLevel", [this] { NextLevel(); });
  method("Quit", [this] { Quit(); });
  method("MainMenu", [this] { MainMenu(); });
  method("Victory", [this] { Victory(); });
}

void pauseMenu::Main() {
  show(menu, true);
  eng::Time::setTimeScale(0.0f);
  eng::Platform::vibrate(kVibrationMs);
  show(Buttons, false);
  show(Buttons2, false);
}

void pauseMenu::Resume() {
  show(menu, false);
  show(Buttons2, true);
  show(Buttons, true);
  eng::Time::setTimeScale(1.0f);
  eng::Platform::vibrate(kVibrationMs);
}

void pauseMenu::Restart() {
  world().loadScene(world().activeScene().buildIndex);
  // Main or Victory may have left the scale at 0, and the reloaded scene could then start frozen.
  eng::Time::setTimeScale(1.0f);
}

void pauseMenu::Continue() { hubButton("Next"); }

void pauseMenu::NextLevel() {
  world().loadScene(world().activeScene().buildIndex + 1);
  eng::Time::setTimeScale(1.0f);
}

void pauseMenu::Quit() {
  eng::Log::info("Quit");
  world().quit();
}

void pauseMenu::MainMenu() { hubButton("Home"); }

void pauseMenu::Victory() {
  eng::Log::error("Victory");
  show(VictoryPanel, true);
  eng::Time::setTimeScale(0.0f);
}
