#include "content/scenes/LevelScenes.h"
#include "content/scenes/StartupScenes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/AdsAdopter.h"
#include "game/menus/UIHandlerV2.h"

namespace content {
namespace {

// The advert scene's timing without its adverts: the scene lives as long as
// it does when no interstitial shows, then moves on.
class AdsSceneForwarder : public eng::Behaviour {
 public:
  void start() override { startRoutine(forward(), "forward"); }

 private:
  eng::Routine forward() {
    co_await eng::waitSeconds(0.5f);
    co_await eng::waitSeconds(AdsAdopter::bannerAdsRequestDone ? 3.5f : 6.5f);
    if (UIHandlerV2::_currentScreen == "GUN_SELECTION")
      world().loadScene("Guns And Inapps");
    else
      world().loadScene(kLoadingScene);
  }
};

}  // namespace

void buildAdsScene(eng::World& world) {
  addPersistentObjects(world);
  addMainCamera(world);
  eng::GameObject& canvas = world.create("Ads Canvas");
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::Image>().sprite = "LoadingBackground";
  world.create("AdDisplayEmptyScene").addComponent<AdsSceneForwarder>();
}

}  // namespace content
