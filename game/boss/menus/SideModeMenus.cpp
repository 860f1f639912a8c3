/*
 * Drives two loading flows that show a panel, wait in a routine and then load scene 1, and one
 * script that clicks a button. In the level list, NextLevel starts the wait, while SceneChanger
 * alone only swaps the panels and lets the bar fill. The bar is cosmetic: its fill follows frames,
 * not the progress of the load.
 */
#include "game/boss/menus/SideModeMenus.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kFillRate = 0.006f;

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

Level_Selection::Level_Selection() {
  method("NextLevel", [this] { NextLevel(); });
  method("SceneChanger", [this] { SceneChanger(); });
  routine("Delay", [this] { return Delay(); });
}

void Level_Selection::update() {
  if (!activeLoading) return;
  // Each frame adds a share of what is left, so from empty the fill goes 0.006, then 0.011964,
  // slowing as it nears 1. The speed depends on the frame rate.
  if (eng::Image* bar = loadingBar.get()) bar->setFillAmount(bar->fillAmount() + (1.0f - bar->fillAmount()) * kFillRate);
}

void Level_Selection::NextLevel() {
  SceneChanger();
  activeLoading = true;
  startRoutine(Delay(), "Delay");
}

void Level_Selection::SceneChanger() {
  activeLoading = true;
  eng::Log::info("NNN");
  show(levelSelectionPanel, false);
  show(loadingPanel, true);
}

eng::Routine Level_Selection::Delay() {
  co_await eng::waitSeconds(4.0f);
  world().loadScene(1);
}

MM_Manager::MM_Manager() {
  method("F", [this] { F(); });
  method("back", [this] { back(); });
  routine("sceneChanger", [this] { return sceneChanger(); });
}

void MM_Manager::F() {
  if (eng::Image* bar = loadingbarPanel.get()) bar->gameObject().setActive(true);
  show(soldiers, false);
  startRoutine(sceneChanger(), "sceneChanger");
  show(start, false);
  show(store, false);
  if (eng::AudioSource* a = playAudio.get()) a->play();
}

void MM_Manager::back() {
  if (eng::Image* bar = loadingbarPanel.get()) bar->gameObject().setActive(false);
  show(soldiers, true);
  show(start, true);
  show(store, true);
}

eng::Routine MM_Manager::sceneChanger() {
  co_await eng::waitSeconds(2.0f);
  world().loadScene(1);
}

void LevelManager::update() {
  // front() on an empty vector is undefined. The default list holds seven empty handles, so the
  // button itself is checked as well.
  if (levelButtons.empty()) return;
  if (eng::Button* first = levelButtons.front().get()) first->onClick.invoke();
}
