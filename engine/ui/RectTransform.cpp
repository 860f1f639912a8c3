/*
 * Derives rectangles and anchored positions from the size, pivot, anchors and parent rectangle.
 * The anchored position isn't stored: it is the local position minus the anchor reference, so a
 * change of shape would alter it. The setters therefore go through reshape(), which saves it for
 * the whole subtree and restores it afterwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace eng {

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::anchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return Vec2(0);
  const UiRect pr = parent->rect();
  // The pivot picks the point between the anchors. In an 800x600 parent with a centred pivot, both
  // anchors at (1,0) give the reference (400,-300).
  const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * anchor;
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec3 local = transform().localPosition();
  return Vec2(local.x, local.y) - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  const Vec2 at = anchorReference() + p;
  const Vec3 local = transform().localPosition();
  transform().setLocalPosition({at.x, at.y, local.z});
}

UiRect RectTransform::rect() const {
  Vec2 size = sizeDelta_;
  // Anchors that lie apart add their share of the parent: anchors 0 to 1 in a width of 800 with a
  // size delta of -20 give 780.
  if (const RectTransform* parent = parentRect()) size += parent->rect().size() * (anchorMax_ - anchorMin_);
  // The origin is the pivot, so width 780 with pivot 0.5 starts at x = -390.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  const UiRect r = rect();
  const Transform& t = transform();
  return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.height, 0}),
          t.transformPoint({r.x + r.width, r.y + r.height, 0}), t.transformPoint({r.x + r.width, r.y, 0})};
}

// Lists parents before their children, which reshape() relies on. A child without a rectangle ends
// its branch, since rectangles directly below it have no parent rectangle to depend on.
void RectTransform::collectSubtree(std::vector<RectTransform*>& out) {
  out.push_back(this);
  for (Transform* c : transform().children())
    if (auto* r = c->gameObject().getComponent<RectTransform>())
      r->collectSubtree(out);
}

template <class Fn>
void RectTransform::reshape(Fn change) {
  std::vector<RectTransform*> subtree;
  collectSubtree(subtree);
  std::vector<Vec2> kept;
  kept.reserve(subtree.size());
  // Must be read before change(), while the references still match the local positions.
  for (RectTransform* r : subtree) kept.push_back(r->anchoredPosition());
  change();
  // Parents first: a child's anchor reference depends on its parent's rect.
  for (size_t i = 0; i < subtree.size(); ++i) subtree[i]->setAnchoredPosition(kept[i]);
}

void RectTransform::setSizeDelta(Vec2 size) {
  if (size == sizeDelta_) return;  // unchanged: nothing moves
  reshape([&] { sizeDelta_ = size; });
}
void RectTransform::setPivot(Vec2 pivot) {
  if (pivot == pivot_) return;  // unchanged: nothing moves
  reshape([&] { pivot_ = pivot; });
}
void RectTransform::setAnchorMin(Vec2 a) {
  if (a == anchorMin_) return;  // unchanged: nothing moves
  reshape([&] { anchorMin_ = a; });
}
void RectTransform::setAnchorMax(Vec2 a) {
  if (a == anchorMax_) return;  // unchanged: nothing moves
  reshape([&] { anchorMax_ = a; });
}

}  // namespace eng
