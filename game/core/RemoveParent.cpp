/*
 * The detach is bound to a name because the delayed call in start finds it by that name, as scene
 * bindings do.
 */
#include "game/core/RemoveParent.h"

#include "engine/core/Transform.h"

RemoveParent::RemoveParent() { method("removeParent", [this] { removeParent(); }); }

void RemoveParent::start() {
  if (!removeParentThroughMethod) invoke("removeParent", 5.0f);
}

void RemoveParent::removeParent() { transform().setParent(nullptr, true); }
