/*
 * Forwards the named call to the scene's event.
 */
#include "game/core/MethodAttachment.h"

MethodAttachment::MethodAttachment() {
  // The qualifier is needed because the field `method` hides the base function.
  eng::Behaviour::method("invokeEvent", [this] { invokeEvent(); });
}

void MethodAttachment::invokeEvent() { method.invoke(); }
