/*
 * Keeps the selected control and an invisible dummy in step while the layout is edited. Enabling
 * it converts the banner's screen area into a rectangle in the canvas, and the overlap tests
 * compare the dummy or the control with that rectangle. Scaling changes both together, and
 * releasing the slider copies the control onto the dummy and then saves it.
 */
#include "game/menus/settings/CustomUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/kits/Kits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGeometry.h"
#include "game/menus/settings/UIDraggable.h"

CustomUIManager::CustomUIManager() {
  method("setCurrentElementScale", [this](const eng::Arg& a) { setCurrentElementScale(eng::argFloat(a)); });
  method("sliderPointerUp", [this] { sliderPointerUp(); });
}

void CustomUIManager::awake() { Instance = this; }

void CustomUIManager::onDestroy() {
  // Only the registered manager clears the handle, so a replacement that woke earlier is kept.
  if (Instance.get() == this) Instance.reset(nullptr);
}

void CustomUIManager::onEnable() { placeBannerRect(); }

void CustomUIManager::update() {
  if (dummyBoundsOverlap()) eng::Log::info("Dummy Collision detected!");
}

void CustomUIManager::placeBannerRect() {
  eng::RectTransform* banner = bannerRect.get();
  if (!banner) return;
  const std::optional<eng::kits::ScreenArea> area = eng::kits::advertising().bannerArea(bannerFormat, bannerPosition);
  eng::RectTransform* parent = banner->parentRect();
  // Without a banner area or a parent, the rectangle keeps its previous placement.
  if (!area || !parent) return;
  // Two opposite corners are converted separately, so the parent's scaling is carried into the
  // size.
  const std::optional<eng::Vec2> lo = eng::ui::screenToLocal(*parent, {area->x, area->y});
  const std::optional<eng::Vec2> hi = eng::ui::screenToLocal(*parent, {area->x + area->width, area->y + area->height});
  if (!lo || !hi) return;
  // Anchored at the parent's centre, so the anchored position is the centre
  // in the parent's own space less the parent's pivot offset.
  const eng::UiRect p = parent->rect();
  banner->setAnchorMin({0.5f, 0.5f});
  banner->setAnchorMax({0.5f, 0.5f});
  banner->setPivot({0.5f, 0.5f});
  // With both anchors at one point, the size delta is the full size. Corners (10, 20) and (110,
  // 60) give a size of (100, 40) and a centre of (60, 40).
  banner->setSizeDelta(*hi - *lo);
  banner->setAnchoredPosition((*lo + *hi) * 0.5f - p.center());
}

bool CustomUIManager::overlaps(const eng::RectTransform& rect) const {
  const eng::RectTransform* banner = bannerRect.get();
  if (!banner) return false;
  // Both bounds are taken in this object's space, which makes them comparable even under different
  // parents.
  const eng::Bounds b = eng::ui::relativeBounds(transform(), *banner);
  const eng::Bounds d = eng::ui::relativeBounds(transform(), rect);
  const eng::Vec3 bMin = b.min(), bMax = b.max(), dMin = d.min(), dMax = d.max();
  // A gap on one axis is enough to rule out an overlap. If the banner ends at 100, a rectangle
  // starting at 100 still overlaps, while one starting at 101 does not.
  for (int axis = 0; axis < 3; ++axis)
    if (dMin[axis] > bMax[axis] || dMax[axis] < bMin[axis]) return false;
  return true;
}

bool CustomUIManager::dummyBoundsOverlap() const {
  const eng::RectTransform* dummy = dummyRectTransform.get();
  return dummy && overlaps(*dummy);
}

bool CustomUIManager::BoundsOverlap() const {
  const eng::RectTransform* selected = currentSelectElement.get();
  return selected && overlaps(*selected);
}

void CustomUIManager::setCurrentElementScale(float value) {
  if (dummyBoundsOverlap()) return;
  eng::RectTransform* selected = currentSelectElement.get();
  if (!selected) return;
  selected->transform().setLocalScale({value, value, 1});
  // The dummy takes the same scale, so the next overlap test measures the new size.
  if (eng::RectTransform* dummy = dummyRectTransform.get()) dummy->transform().setLocalScale({value, value, 1});
}

void CustomUIManager::mirrorOnDummy(const eng::RectTransform* selected, eng::Vec2 position) {
  eng::RectTransform* dummy = dummyRectTransform.get();
  if (!dummy) return;
  // With no control given, only the dummy's position changes.
  if (selected) {
    dummy->setSizeDelta(selected->sizeDelta());
    dummy->setAnchorMax(selected->anchorMax());
    dummy->setAnchorMin(selected->anchorMin());
    dummy->setPivot(selected->pivot());
    dummy->transform().setLocalScale(selected->transform().localScale());
  }
  // Size, anchors and pivot are set first, since changing them can shift the rectangle; the
  // position is written last.
  const eng::Vec3 at = dummy->transform().localPosition();
  dummy->transform().setLocalPosition({position.x, position.y, at.z});
}

void CustomUIManager::sliderPointerUp() {
  eng::RectTransform* selected = currentSelectElement.get();
  if (!selected) return;
  const eng::Vec3 at = selected->transform().localPosition();
  mirrorOnDummy(selected, {at.x, at.y});
  // A control without this component is mirrored but not stored.
  if (UIDraggable* draggable = selected->gameObject().getComponent<UIDraggable>()) draggable->SavePositionAndScale();
}
