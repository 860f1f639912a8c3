/*
 * Builds the loading scene and the bare placeholder scene. Both start from the persistent objects
 * and a main camera; the loading scene adds a canvas with its picture, a splash-like cover and the
 * loader that receives that cover.
 */
#include "content/scenes/LevelScenes.h"
#include "content/scenes/StartupScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/level/entry/GamePlayDataLoader.h"

namespace content {

void buildLoadingScene(eng::World& world) {
  addPersistentObjects(world);
  addMainCamera(world);
  eng::GameObject& canvas = world.create("Loading Canvas");
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::Image>().sprite = "LoadingBackground";
  // The first gameplay load of a run looks like the start-up loading screen.
  eng::GameObject& cover = world.create("Splash Loading Cover", &canvas.transform());
  cover.addComponent<eng::Image>().sprite = "SplashLoading";
  // Starts hidden; the loader holds it through loadingForSplashLoadingSync and nothing in this
  // builder switches it on.
  cover.setActive(false);
  GamePlayDataLoader& loader = world.create("GamePlayDataLoader").addComponent<GamePlayDataLoader>();
  loader.loadingForSplashLoadingSync = &cover;
}

void buildPlaceholderScene(eng::World& world) {
  addPersistentObjects(world);
  addMainCamera(world);
}

}  // namespace content
