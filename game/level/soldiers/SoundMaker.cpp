/*
 * Hands one noise at this object's position to the current controller at start; without a
 * controller nothing happens.
 */
#include "game/level/soldiers/SoundMaker.h"

#include "engine/core/Transform.h"
#include "game/level/soldiers/ControllerScript.h"

namespace Marlowen {

void SoundMaker::start() {
  if (ControllerScript* controller = ControllerScript::currentController.get())
    controller->CreateSound(transform().position(), radius, teamsThatShouldHear);
}

}  // namespace Marlowen
