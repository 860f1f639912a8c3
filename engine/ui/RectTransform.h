#pragma once
// The layout rectangle of a UI object, kept beside its Transform.
//
// The rectangle sits in its parent's rectangle by two anchors (fractions of
// the parent's size) and a pivot (a fraction of its own size). The anchored
// position is the pivot's offset from the anchor reference point, and it is
// stored in the Transform's local x and y, so a local move and an anchored
// move of one object stay one position. Local scale and sibling order are the
// Transform's own. A root rectangle (no rectangle above it) measures from its
// Transform's origin.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// A rectangle in some space: lower-left corner and size.
struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform final : public Component {
 public:
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 size);
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 pivot);
  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 a);
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 a);

  /// The rectangle in its own local space (the pivot is the origin).
  UiRect rect() const;
  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> worldCorners() const;

  /// The rectangle of the parent object, if it has one.
  RectTransform* parentRect() const;

 private:
  Vec2 anchorReference() const;
  /// Changes the rectangle while this one and every rectangle below it keep
  /// their anchored positions (a child follows its anchors when the parent
  /// is resized).
  template <class Fn>
  void reshape(Fn change);
  void collectSubtree(std::vector<RectTransform*>& out);

  Vec2 sizeDelta_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
};

}  // namespace eng
