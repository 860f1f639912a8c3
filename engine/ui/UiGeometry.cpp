/*
 * Converts between screen points and a rectangle's local space by way of world space, using the
 * canvas the rectangle is under. Without a canvas there is no such mapping, so the conversions
 * return nothing and containsScreenPoint returns false. relativeBounds needs no canvas, as it
 * works from world corners.
 */
#include "engine/ui/UiGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

std::optional<Vec2> screenToLocal(const RectTransform& rect, Vec2 screen) {
  const Canvas* canvas = Canvas::of(rect.gameObject());
  if (!canvas) return std::nullopt;
  const Vec3 local = rect.transform().inverseTransformPoint(canvas->screenToWorld(screen));
  return Vec2(local.x, local.y);
}

bool containsScreenPoint(const RectTransform& rect, Vec2 screen) {
  const std::optional<Vec2> local = screenToLocal(rect, screen);
  return local && rect.rect().contains(*local);
}

std::optional<Vec2> screenCentre(const RectTransform& rect) {
  const Canvas* canvas = Canvas::of(rect.gameObject());
  if (!canvas) return std::nullopt;
  const Vec2 c = rect.rect().center();
  return canvas->worldToScreen(rect.transform().transformPoint({c.x, c.y, 0}));
}

Bounds relativeBounds(const Transform& root, const RectTransform& child) {
  Vec3 lo(0), hi(0);
  bool any = false;
  const auto add = [&](const RectTransform& r) {
    for (const Vec3& corner : r.worldCorners()) {
      const Vec3 p = root.inverseTransformPoint(corner);
      // The first corner replaces the zero start values. Otherwise the root's origin would always
      // be inside the box: corners at x 5 and 9 must give 5 to 9, not 0 to 9.
      lo = any ? glm::min(lo, p) : p;
      hi = any ? glm::max(hi, p) : p;
      any = true;
    }
  };
  add(child);
  for (const RectTransform* r : child.gameObject().getComponentsInChildren<RectTransform>())
    if (r != &child) add(*r);
  return Bounds::fromMinMax(lo, hi);
}

}  // namespace eng::ui
