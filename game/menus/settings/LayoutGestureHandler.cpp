/*
 * Turns touches on one layout control into moves, scales, turns and resets. Enabling builds the
 * four recognisers if they do not exist yet and hands them to the dispatcher; update then keeps
 * their touch area on the control's screen rectangle. A recogniser's callback reads its state and
 * changes the transform, and the end of a pan or pinch that had begun stores the layout through
 * UIDraggable. A pan puts its candidate position on CustomUIManager's dummy first, because the
 * overlap test judges the dummy and not the control.
 */
#include "game/menus/settings/LayoutGestureHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/GestureDispatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "game/menus/settings/CustomUIManager.h"
#include "game/menus/settings/UIDraggable.h"

LayoutGestureHandler::LayoutGestureHandler() = default;

eng::RectTransform* LayoutGestureHandler::rect() const { return gameObject().getComponent<eng::RectTransform>(); }

UIDraggable* LayoutGestureHandler::draggable() const { return gameObject().getComponent<UIDraggable>(); }

// The first enable builds the recognisers and later ones reuse them. scaleThreshold and
// allowSimultaneous are read only here, so changing them afterwards does not reach recognisers
// that already exist.
void LayoutGestureHandler::makeRecognisers() {
  if (panGesture) return;
  panGesture = std::make_shared<eng::PanGesture>();
  panGesture->minimumTouches = 1;
  panGesture->maximumTouches = 2;
  scaleGesture = std::make_shared<eng::ScaleGesture>();
  scaleGesture->thresholdScale = scaleThreshold;
  rotateGesture = std::make_shared<eng::RotateGesture>();
  doubleTapGesture = std::make_shared<eng::TapGesture>();
  doubleTapGesture->numberOfTapsRequired = 2;
  // The three calls link each pair of pan, scale and rotate once. The double tap is not linked to
  // the others.
  if (allowSimultaneous) {
    panGesture->allowSimultaneous(*scaleGesture);
    panGesture->allowSimultaneous(*rotateGesture);
    scaleGesture->allowSimultaneous(*rotateGesture);
  }
  // The callbacks hold a raw this while the recognisers are shared, so a recogniser must not fire
  // once the handler is gone; onDisable takes them out of the dispatcher.
  panGesture->stateUpdated = [this](eng::GestureRecognizer& g) { onPan(g); };
  scaleGesture->stateUpdated = [this](eng::GestureRecognizer& g) { onScale(g); };
  rotateGesture->stateUpdated = [this](eng::GestureRecognizer& g) { onRotate(g); };
  doubleTapGesture->stateUpdated = [this](eng::GestureRecognizer& g) { onDoubleTap(g); };
}

void LayoutGestureHandler::onEnable() {
  makeRecognisers();
  // The touch area is set before registration, so the dispatcher does not get recognisers that
  // still have their default area.
  followControl();
  eng::GestureDispatcher& kit = eng::GestureDispatcher::current();
  for (const std::shared_ptr<eng::GestureRecognizer>& g :
       std::initializer_list<std::shared_ptr<eng::GestureRecognizer>>{panGesture, scaleGesture, rotateGesture,
                                                                      doubleTapGesture})
    kit.add(g);
}

void LayoutGestureHandler::onDisable() {
  eng::GestureDispatcher& kit = eng::GestureDispatcher::current();
  for (eng::GestureRecognizer* g : {static_cast<eng::GestureRecognizer*>(panGesture.get()),
                                    static_cast<eng::GestureRecognizer*>(scaleGesture.get()),
                                    static_cast<eng::GestureRecognizer*>(rotateGesture.get()),
                                    static_cast<eng::GestureRecognizer*>(doubleTapGesture.get())})
    if (g) kit.remove(*g);
  // A gesture cut off here stores nothing: an Ended that arrives later without a new Began finds
  // both flags false.
  panning_ = scaling_ = false;
}

void LayoutGestureHandler::update() { followControl(); }

// Fingers count for this control only when they land on its rectangle.
void LayoutGestureHandler::followControl() {
  const eng::RectTransform* r = rect();
  const eng::Canvas* canvas = r ? eng::Canvas::of(gameObject()) : nullptr;
  if (!canvas) return;
  eng::TouchArea area;
  bool first = true;
  // The area is the upright box around the projected corners, so a turned control also takes
  // touches in the box's empty corners. The first corner seeds both bounds; starting from zero
  // would stretch the box to the screen origin.
  for (const eng::Vec3& corner : r->worldCorners()) {
    const eng::Vec2 p = canvas->worldToScreen(corner);
    area.min = first ? p : glm::min(area.min, p);
    area.max = first ? p : glm::max(area.max, p);
    first = false;
  }
  for (eng::GestureRecognizer* g : {static_cast<eng::GestureRecognizer*>(panGesture.get()),
                                    static_cast<eng::GestureRecognizer*>(scaleGesture.get()),
                                    static_cast<eng::GestureRecognizer*>(rotateGesture.get()),
                                    static_cast<eng::GestureRecognizer*>(doubleTapGesture.get())})
    if (g) g->area = area;
}

// Returns false and leaves out untouched when there is no parent rectangle or the point cannot be
// projected onto it. Parent space matters because onPan compares the result with localPosition.
bool LayoutGestureHandler::focusInParent(eng::Vec2 screen, eng::Vec2& out) const {
  const eng::RectTransform* r = rect();
  const eng::RectTransform* parent = r ? r->parentRect() : nullptr;
  if (!parent) return false;
  const std::optional<eng::Vec2> p = eng::ui::screenToLocal(*parent, screen);
  if (!p) return false;
  out = *p;
  return true;
}

void LayoutGestureHandler::save() {
  if (UIDraggable* d = draggable()) d->SavePositionAndScale();
}

// Began records the grip, Executing moves the control by it, and Ended or Failed stores the
// result. With panning off or no rectangle the recogniser is reset and no event is raised.
void LayoutGestureHandler::onPan(eng::GestureRecognizer& g) {
  eng::RectTransform* r = rect();
  if (!allowPan || !r) {
    g.reset();
    return;
  }
  stateUpdated.invoke();
  const eng::GestureState state = g.state();
  if (state == eng::GestureState::Ended || state == eng::GestureState::Failed) {
    // The layout is stored whether or not the last moves were refused, and
    // the dummy goes back onto the control: left on a refused candidate it
    // would keep refusing the scale slider.
    if (panning_) {
      save();
      if (CustomUIManager* manager = CustomUIManager::Instance.get()) {
        const eng::Vec3 at = r->transform().localPosition();
        manager->mirrorOnDummy(r, {at.x, at.y});
      }
    }
    panning_ = false;
    return;
  }
  eng::Vec2 focus;
  if (!focusInParent(g.focus(), focus)) return;
  const eng::Vec3 at = r->transform().localPosition();
  // A finger that joins shifts the focus, so the offset is taken again; with the old one the
  // control would jump. In Executing the code carries on, and the candidate then equals the
  // current position.
  if (state == eng::GestureState::Began || g.touchesJustAdded()) {
    panning_ = true;
    panZ = at.z;
    panOffset = {focus.x - at.x, focus.y - at.y, 0};
    if (state == eng::GestureState::Began) return;
  }
  if (state != eng::GestureState::Executing) return;
  // With the control at (100, 50) and the focus at (110, 55) the offset is (10, 5); a focus at
  // (130, 65) then gives the candidate (120, 60).
  const eng::Vec2 candidate{focus.x - panOffset.x, focus.y - panOffset.y};
  CustomUIManager* manager = CustomUIManager::Instance.get();
  if (manager) {
    // The dummy has to move before dummyBoundsOverlap is asked, or the test would judge the
    // previous candidate.
    manager->mirrorOnDummy(r, candidate);
    // The banner is tested at the dummy's depth.
    eng::RectTransform* banner = manager->bannerRect.get();
    eng::RectTransform* dummy = manager->dummyRectTransform.get();
    if (banner && dummy) {
      const eng::Vec3 b = banner->transform().position();
      banner->transform().setPosition({b.x, b.y, dummy->transform().position().z});
    }
    // A refused candidate leaves the control at its last accepted place. The offset is kept, so
    // the control catches up with the fingers once they reach a free position.
    if (manager->dummyBoundsOverlap()) {
      eng::Log::info("banner rect overlap");
      return;
    }
  }
  r->transform().setLocalPosition({candidate.x, candidate.y, at.z});
}

void LayoutGestureHandler::onScale(eng::GestureRecognizer& g) {
  if (!allowScale) {
    g.reset();
    return;
  }
  // The cast relies on makeRecognisers binding this handler to the scale recogniser alone.
  const auto& pinch = static_cast<const eng::ScaleGesture&>(g);
  eng::Transform& t = transform();
  switch (g.state()) {
    case eng::GestureState::Began:
      scaling_ = true;
      startScale = t.localScale();
      break;
    case eng::GestureState::Executing: {
      // The multiplier is applied to the current scale, not to startScale, so it is taken as the
      // change of one step. startScale serves only as the base of the bounds.
      eng::Vec3 s = t.localScale() * pinch.scaleMultiplier();
      // With MinMaxScale (0.5, 2) and a pinch begun at 1.2, the scale stays within 0.6 and 2.4.
      // The two parts may come in either order, since min and max sort them.
      if (MinMaxScale.x > 0 || MinMaxScale.y > 0) {
        const float lo = std::min(MinMaxScale.x, MinMaxScale.y);
        const float hi = std::max(MinMaxScale.x, MinMaxScale.y);
        s = glm::clamp(s, startScale * lo, startScale * hi);
      }
      // A canvas control keeps its depth scale.
      t.setLocalScale({s.x, s.y, t.localScale().z});
      break;
    }
    case eng::GestureState::Ended:
    case eng::GestureState::Failed:
      // Only a pinch that reached Began is stored; a recogniser that fails before that writes
      // nothing.
      if (scaling_) save();
      scaling_ = false;
      break;
    case eng::GestureState::Possible: break;
  }
}

void LayoutGestureHandler::onRotate(eng::GestureRecognizer& g) {
  if (!allowRotate) {
    g.reset();
    return;
  }
  if (g.state() != eng::GestureState::Executing) return;
  const auto& twist = static_cast<const eng::RotateGesture&>(g);
  // About the camera's forward axis: the screen's normal for a canvas control.
  eng::Transform& t = transform();
  // The turn is multiplied on the left, so it is made about the parent's z axis and adds to the
  // rotation the control already has.
  t.setLocalRotation(eng::math::angleAxis(twist.rotationDegrees(), {0, 0, 1}) * t.localRotation());
}

void LayoutGestureHandler::onDoubleTap(eng::GestureRecognizer& g) {
  if (doubleTapResetMode == DoubleTapResetMode::Off) {
    g.reset();
    return;
  }
  if (g.state() != eng::GestureState::Ended) return;
  eng::Log::info("double tap gesture Ended");
  // No save is needed here, because resetPositionAndScale stores the layout it restores.
  if (UIDraggable* d = draggable()) d->resetPositionAndScale();
}
