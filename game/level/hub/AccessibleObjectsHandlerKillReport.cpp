// The hub's kill report and kill-camera entry, as far as the soldiers need
// them before the level's kill counting and the kill camera arrive: a kill
// is counted, and the kill camera is available where the scene has one.

#include "engine/core/World.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/killcam/ActionCamController.h"

void AccessibleObjectsHandler::DeathCountUpdate(bool /*isHeadShot*/, bool /*wasEnemy*/, int /*killedEnemyIndex*/) {
  ++aiDeathCount;
}

bool AccessibleObjectsHandler::IsActionCamAvailable() { return world().findObjectOfType<ActionCamController>() != nullptr; }

void AccessibleObjectsHandler::StartActionCamera(eng::Handle<eng::Transform> /*target*/) {
  if (IsActionCamAvailable()) ActionCamController::actionCamStarted = true;
}
