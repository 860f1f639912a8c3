#pragma once
// A canvas: the root of a screen or a layer of UI. A disabled canvas shows
// nothing of what lies under it, and nothing under it can be tapped; scripts
// may still change and call what it holds.
//
// A root canvas (no canvas above it) covers the screen: the screen's centre
// is the centre of its rectangle (its origin when it has none), and a canvas
// unit is `scaleFactor()` pixels, set by a CanvasScaler on it (1 without).
// Screen points are pixels from the bottom-left. A canvas inside another
// shares its root's space and draws by its own sorting order.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Canvas final : public Behaviour {
 public:
  /// Higher orders draw over lower ones (and take taps first).
  int sortingOrder = 0;

  /// Enabled, on an active object, and not under a disabled canvas.
  bool shown() const;

  /// The outermost canvas at or above this one.
  const Canvas& rootCanvas() const;
  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// A screen point as a world point on the root canvas's plane.
  Vec3 screenToWorld(Vec2 screen) const;
  /// Where a world point shows on the screen (pixels).
  Vec2 worldToScreen(Vec3 world) const;

  /// The object is active and no canvas on it or above it is disabled.
  static bool showsObject(const GameObject& object);
  /// The nearest canvas at or above the object; null when none.
  static Canvas* of(const GameObject& object);

 private:
  Vec2 centre() const;
};

}  // namespace eng
