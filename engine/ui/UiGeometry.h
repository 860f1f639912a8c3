#pragma once
// Where UI rectangles are: screen points into a rectangle's own space, a
// rectangle's place on the screen, and the box a rectangle (with the
// rectangles under it) covers in another transform's space.

#include <optional>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;
class Transform;

namespace ui {

/// A screen point (pixels from the bottom-left) in the rectangle's local
/// space, the pivot being the origin; nothing when it is under no canvas.
std::optional<Vec2> screenToLocal(const RectTransform& rect, Vec2 screen);
/// The screen point lies inside the rectangle (edges included).
bool containsScreenPoint(const RectTransform& rect, Vec2 screen);
/// The screen point at the centre of the rectangle; nothing when it is under
/// no canvas.
std::optional<Vec2> screenCentre(const RectTransform& rect);
/// The box, in `root`'s local space, holding the corners of `child` and of
/// every active rectangle under it. z spans the corners' depths.
Bounds relativeBounds(const Transform& root, const RectTransform& child);

}  // namespace ui
}  // namespace eng
