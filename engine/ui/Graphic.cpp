/*
 * A graphic shows only if its own state and its canvases allow it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace eng {

bool Graphic::shown() const { return isActiveAndEnabled() && Canvas::showsObject(gameObject()); }

}  // namespace eng
