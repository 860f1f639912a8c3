/*
 * Builds a loading screen from the persistent objects, a main camera and a canvas with a
 * background and a slider, then hands that slider to the AdDisplayEmptyScene component.
 */
#include "content/scenes/LevelScenes.h"
#include "content/scenes/StartupScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/services/AdDisplayEmptyScene.h"

namespace content {

void buildAdsScene(eng::World& world) {
  addPersistentObjects(world);
  addMainCamera(world);
  eng::GameObject& canvas = world.create("Ads Canvas");
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::Image>().sprite = "LoadingBackground";
  eng::GameObject& slider = world.create("Loading Slider", &canvas.transform());
  // The bar only displays, so player input must not move it.
  slider.addComponent<eng::Slider>().interactable = false;
  // Takes the slider's game object, not its Slider component.
  world.create("AdDisplayEmptyScene").addComponent<AdDisplayEmptyScene>().loadingSlider = &slider;
}

}  // namespace content
