/*
 * Sets a soldier's sprint speed by its distance to the player and releases its pickup on request.
 * The start finds the player and the BaseScript; update then calls SpeedHandler at intervals,
 * which does nothing while either is missing. ActivatePickup is independent of that loop.
 */
#include "game/level/soldiers/PickupGenerator.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"

namespace {

constexpr int kSniperMode = 3;
constexpr float kFarFromPlayer = 30.0f;
constexpr float kFarSprint = 7.0f;
constexpr float kNearSprint = 3.0f;

}  // namespace

PickupGenerator::PickupGenerator() { method("ActivatePickup", [this] { ActivatePickup(); }); }

void PickupGenerator::start() {
  try {
    const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
    const FPSPlayer* player = hub ? hub->playerData.fpsPlayerScript.get() : nullptr;
    // Caught a few lines below: without a player the failure is logged, and target and baseScript
    // stay as they were.
    if (!player) throw std::runtime_error("no player in the level");
    target = &player->transform();
    baseScript = getComponent<Marlowen::BaseScript>();
  } catch (const std::exception& e) {
    eng::Log::info(std::string("exception caught safely: ") + e.what());
  }
}

void PickupGenerator::update() {
  if (AdsAdopter::adDisplaying || LevelSelectionHandlerV2::modeSelected == kSniperMode) return;
  const float now = eng::Time::time();
  if (now <= lastTimeSpeedHandlerIvoked + coolDownTimeForSpeedHandler) return;
  // Stamped before the call, so a missing brain or player also waits out the cooldown. With the
  // defaults the first measurement comes once the time passes 1 second.
  lastTimeSpeedHandlerIvoked = now;
  SpeedHandler();
}

void PickupGenerator::SpeedHandler() {
  Marlowen::BaseScript* brain = baseScript.get();
  const eng::Transform* player = target.get();
  if (!brain || !player) return;
  distance = eng::math::distance(transform().position(), player->position());
  brain->sprintSpeed = distance > kFarFromPlayer ? kFarSprint : kNearSprint;
  brain->SetSprintSpeed();
}

void PickupGenerator::ActivatePickup() {
  eng::GameObject* p = pickup.get();
  if (!p) return;
  // Unparented first, so that hiding or destroying the soldier does not take the pickup with it.
  p->transform().setParent(nullptr, true);
  p->setActive(true);
}
