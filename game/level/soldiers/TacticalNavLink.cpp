/*
 * Fills in the position and animation name before registering, so the controller receives a
 * finished link; the position is a snapshot.
 */
#include "game/level/soldiers/TacticalNavLink.h"

#include "engine/core/Transform.h"
#include "game/level/soldiers/ControllerScript.h"

namespace Marlowen {

void TacticalNavLink::awake() {
  position = transform().position();
  animString = animtype == AnimType::Leap ? "Leap" : "Vault";
  if (ControllerScript* controller = ControllerScript::currentController.get()) controller->AddParkourLink(this);
}

}  // namespace Marlowen
