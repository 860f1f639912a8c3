#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace eng {

bool Canvas::shown() const { return isActiveAndEnabled() && showsObject(gameObject()); }

bool Canvas::showsObject(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const Canvas* c : t->gameObject().getComponents<Canvas>())
      if (!c->enabled()) return false;
  return true;
}

}  // namespace eng
