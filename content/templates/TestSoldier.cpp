#include "content/templates/TestSoldier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"

namespace content {

void TestSoldier::update() {
  AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  // A level that has ended has no more use for it.
  if (!hub || hub->levelEndStarted) return;
  alive_ += eng::Time::deltaTime();
  while (shots_ < static_cast<int>(alive_) && alive_ < lifetime) {
    ++shots_;
    FPSPlayer* player = hub->playerData.fpsPlayerScript.get();
    if (!player || player->hitPoints <= 0.0f) continue;
    player->ApplyDamage(damagePerSecond, &transform(), false);
    // A classic player who is down is offered a revive; where the hub has no
    // such offer the player dies as one who declines it.
    if (player->hitPoints <= 0.0f && !hub->hasMethod("ShowSaveLifeUI")) player->call("Die");
  }
  if (alive_ < lifetime) return;
  AccessibleObjectsHandler::increaseDeathCount();
  hub->DeathCountUpdate(headShot, true, 1);
  world().destroy(&gameObject());
  setEnabled(false);
}

void TestSoldierWaves::awake() {
  if (LevelSelectionHandlerV2::levelSelected < 1) {
    LevelSelectionHandlerV2::modeSelected = 1;
    LevelSelectionHandlerV2::levelSelected = 1;
  }
}

void TestSoldierWaves::update() {
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get())
    hub->levelsData.aISoldier = {kTestSoldierTemplate};
}

void defineTestSoldierTemplate(eng::World& world) {
  if (world.hasTemplate(kTestSoldierTemplate)) return;
  world.defineTemplate(kTestSoldierTemplate, [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& o = w.create(kTestSoldierTemplate);
    o.addComponent<TestSoldier>();
    return o;
  });
}

}  // namespace content
