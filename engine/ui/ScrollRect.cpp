/*
 * Keeps a scroll view's content, its normalised position and its scroll bars in step. The position
 * is worked out from where the content stands in the viewport, and setting it moves the content;
 * stored_ answers only while there is no content. A bar's change reaches setPosition through the
 * listener added in onEnable, and syncBars writes the result back without notifying, so view and
 * bar do not keep triggering each other.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

void Scrollbar::set(float v, bool notify) {
  float next = math::clamp01(v);
  // Five steps give four intervals: 0.3 becomes round(1.2) / 4 = 0.25. One step would divide by
  // zero, hence the test for more than 1.
  if (numberOfSteps > 1) next = math::round(next * (numberOfSteps - 1)) / (numberOfSteps - 1);
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.invoke(value_);
}

UiRect ScrollRect::viewBounds() const {
  const RectTransform* view = viewport.get();
  if (!view) view = getComponent<RectTransform>();
  return view ? view->rect() : UiRect{};
}

// The content's rectangle in the viewport's space (content is a child of the
// viewport, unscaled).
UiRect ScrollRect::contentBounds() const {
  // Callers check that content is set before coming here.
  const RectTransform* c = content.get();
  UiRect r = c->rect();
  const Vec3 at = c->transform().localPosition();
  r.x += at.x;
  r.y += at.y;
  return r;
}

float ScrollRect::position(int axis) const {
  if (!content) return stored_[axis];
  const UiRect view = viewBounds();
  const UiRect c = contentBounds();
  // The length that does not fit in the view. A 300 wide content in a 100 wide view hides 200;
  // with its left edge 50 left of the view's, the position is 50 / 200 = 0.25.
  const float hidden = c.size()[axis] - view.size()[axis];
  if (hidden <= 0.0f) return 0.0f;
  return (view.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::setPosition(int axis, float p) {
  p = math::clamp01(p);
  const float before = position(axis);
  stored_[axis] = p;
  if (RectTransform* c = content.get()) {
    const UiRect view = viewBounds();
    const UiRect bounds = contentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    if (hidden > 0.0f) {
      Vec3 local = c->transform().localPosition();
      local[axis] += (view.min()[axis] - p * hidden) - bounds.min()[axis];
      c->transform().setLocalPosition(local);
    }
  }
  // The position is read back instead of trusting p: content that fits the view stays at 0, so
  // nothing fires.
  if (position(axis) != before) {
    syncBars();
    onValueChanged.invoke(normalizedPosition());
  }
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setPosition(0, p.x);
  setPosition(1, p.y);
}

void ScrollRect::syncBars() {
  if (Scrollbar* h = horizontalScrollbar.get()) h->setValueWithoutNotify(horizontalNormalizedPosition());
  if (Scrollbar* v = verticalScrollbar.get()) v->setValueWithoutNotify(verticalNormalizedPosition());
}

void ScrollRect::onEnable() {
  const Handle<Scrollbar> bars[2] = {horizontalScrollbar, verticalScrollbar};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis].get();
    if (!bar) continue;
    Handle<ScrollRect> self(this);
    listener_[axis] = bar->onValueChanged.addListener([self, axis](float v) {
      if (ScrollRect* s = self.get(); s && s->isActiveAndEnabled()) s->setPosition(axis, v);
    });
    // Remembered so that onDisable unhooks this very bar, even if the public handle has been
    // changed meanwhile.
    linked_[axis] = bars[axis];
  }
}

void ScrollRect::onDisable() {
  for (int axis = 0; axis < 2; ++axis) {
    if (Scrollbar* bar = linked_[axis].get()) bar->onValueChanged.removeListener(listener_[axis]);
    linked_[axis].reset();
    listener_[axis] = 0;
  }
}

}  // namespace eng
