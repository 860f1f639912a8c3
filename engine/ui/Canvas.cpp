/*
 * Converts between screen pixels and world points, and decides whether canvases let an object
 * show. Both conversions go through the root canvas's local space, using its centre and scale, so
 * a nested canvas gives the same answers as its root. They are inverses for points on the root's
 * plane.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
Vec2 screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

bool Canvas::shown() const { return isActiveAndEnabled() && showsObject(gameObject()); }

bool Canvas::showsObject(const GameObject& object) {
  // Covers inactive ancestors too, so the walk below only has to look for disabled canvases, those
  // on the object itself included.
  if (!object.activeInHierarchy()) return false;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const Canvas* c : t->gameObject().getComponents<Canvas>())
      if (!c->enabled()) return false;
  return true;
}

Canvas* Canvas::of(const GameObject& object) { return object.getComponentInParent<Canvas>(); }

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().getComponent<Canvas>()) root = c;
  return *root;
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = rootCanvas().getComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->scaleFor(screenSize()) : 1.0f;
}

Vec2 Canvas::centre() const {
  const RectTransform* rect = getComponent<RectTransform>();
  return rect ? rect->rect().center() : Vec2(0);
}

Vec3 Canvas::screenToWorld(Vec2 screen) const {
  const Canvas& root = rootCanvas();
  // With a 1600x1200 screen, scale 2 and centre (0,0), pixel (1200,600) becomes (400,0) / 2 =
  // (200,0).
  const Vec2 local = root.centre() + (screen - screenSize() * 0.5f) / scaleFactor();
  return root.transform().transformPoint({local.x, local.y, 0});
}

Vec2 Canvas::worldToScreen(Vec3 world) const {
  const Canvas& root = rootCanvas();
  const Vec3 local = root.transform().inverseTransformPoint(world);
  return (Vec2(local.x, local.y) - root.centre()) * scaleFactor() + screenSize() * 0.5f;
}

}  // namespace eng
