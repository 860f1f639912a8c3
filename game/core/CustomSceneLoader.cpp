/*
 * Restores normal time scale and disables screen sleep when its scene starts.
 */
#include "game/core/CustomSceneLoader.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"

CustomSceneLoader::CustomSceneLoader() {
  method("LoadLLevel", [] {});
}

void CustomSceneLoader::start() {
  eng::Time::setTimeScale(1.0f);
  eng::Screen::setSleepTimeout(eng::Screen::kNeverSleep);
}
