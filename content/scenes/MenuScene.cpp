#include "content/scenes/StartupScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/CustomSceneLoader.h"

namespace content {

// The main menu's screens come with the menus; for now the scene holds its
// camera, its canvas and the persistent objects, so that it can also be the
// first scene of a run.
void buildMenuScene(eng::World& world) {
  world.create("SceneLoader").addComponent<CustomSceneLoader>();
  addPersistentObjects(world);
  addMainCamera(world);
  world.create("Main Menu Canvas").addComponent<eng::Canvas>();
}

}  // namespace content
