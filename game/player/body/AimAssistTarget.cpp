/*
 * Finds the SelectTarget from the main camera upwards and adds this transform to its enemies;
 * without one, it logs a warning and the point stays unlisted.
 */
#include "game/player/body/AimAssistTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/player/body/SelectTarget.h"

void AimAssistTarget::start() {
  eng::Camera* cam = eng::Camera::main();
  SelectTarget* chooser = cam ? cam->gameObject().getComponentInParent<SelectTarget>() : nullptr;
  if (!chooser) {
    eng::Log::warning("exception caught safely: no aim-assist target list on the main camera or its parents");
    return;
  }
  chooser->enemies.emplace_back(&transform());
}
