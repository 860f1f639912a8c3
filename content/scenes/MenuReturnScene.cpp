#include "content/scenes/MenuNames.h"
#include "content/scenes/StartupScenes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/DailyRewardsManager.h"

namespace content {
namespace {

// What "Home" on a classic level's complete panel leaves behind for the
// menu, for runs that start at the menu as a returning player reaches it:
// the classic level list to open and the daily-reward panel to offer.
class ClassicHomeStandIn : public eng::Behaviour {
 public:
  void start() override {
    UIHandlerV2::_currentScreen = UIHandlerV2::LEVEL_SELECTION_CLASSIC;
    DailyRewardsManager::shouldShowDailyReward = true;
    world().loadScene("NewGameplay_ORG");
  }
};

}  // namespace

void buildMenuReturnTest(eng::World& world) {
  addMainCamera(world);
  world.create("Classic Home").addComponent<ClassicHomeStandIn>();
}

}  // namespace content
