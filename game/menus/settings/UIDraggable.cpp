/*
 * Keeps one control's position and scale in Prefs and lets the player select, drag and pinch it.
 * Two sets of values are held under keys made from the object's name: the current layout, and the
 * first layout that a reset goes back to. Loading and resetting call start themselves, since they
 * need the scene scale as a fallback. Selecting a control hands it to CustomUIManager, whose
 * slider and dummy then work on it.
 */
#include "game/menus/settings/UIDraggable.h"

#include <algorithm>
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/TouchButton.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "game/menus/settings/CustomUIManager.h"

namespace {

// Switches the whole game object and not just the component, so its children go with it.
void show(eng::Behaviour* b, bool on) {
  if (b) b->gameObject().setActive(on);
}

}  // namespace

UIDraggable::UIDraggable() {
  method("LoadPositionAndScale", [this] { LoadPositionAndScale(); });
  method("SavePositionAndScale", [this] { SavePositionAndScale(); });
  method("resetPositionAndScale", [this] { resetPositionAndScale(); });
  method("selectElement", [this](const eng::Arg& a) {
    // An argument of any other type leaves the image null; selectElement then clears the old
    // highlight and still selects this control.
    eng::Image* image = nullptr;
    if (auto* const* i = std::any_cast<eng::Image*>(&a)) image = *i;
    if (const auto* h = std::any_cast<eng::Handle<eng::Image>>(&a)) image = h->get();
    selectElement(image);
  });
}

eng::RectTransform* UIDraggable::rect() {
  // The component is looked up once and kept; the lookup is repeated while the handle is empty.
  if (!rectTransform) rectTransform = gameObject().getComponent<eng::RectTransform>();
  return rectTransform.get();
}

void UIDraggable::start() {
  // Other methods call start early, so it must run only once. A second run after a load would take
  // the loaded scale as the original one.
  if (started_) return;
  started_ = true;
  const eng::Vec3 s = transform().localScale();
  originalScale = {s.x, s.y};
  targetRectTransform = rect();
}

void UIDraggable::LoadPositionAndScale() {
  // A load can come before this control's own start (a panel enabled in the
  // frame it was made): the scene scale is the fallback either way.
  start();
  eng::RectTransform* r = rect();
  const std::string& name = gameObject().name;
  // The x key stands for the whole layout: without it the control keeps its scene placement. Any
  // other missing value falls back by itself, y to the current position and the scales to the
  // scene's.
  if (!r || !eng::Prefs::hasKey(keyX(name))) return;
  const eng::Vec2 at = r->anchoredPosition();
  const float x = eng::Prefs::getFloat(keyX(name), at.x);
  const float y = eng::Prefs::getFloat(keyY(name), at.y);
  const float sx = eng::Prefs::getFloat(keyScaleX(name), originalScale.x);
  const float sy = eng::Prefs::getFloat(keyScaleY(name), originalScale.y);
  r->setAnchoredPosition({x, y});
  transform().setLocalScale({sx, sy, 1});
  // The kit's touch area follows the new rectangle.
  if (eng::TouchButton* button = gameObject().getComponent<eng::TouchButton>()) button->reinitialise();
}

// Writes under the init keys only, so later drags and saves do not change what a reset returns to.
// It must run while the control still has its first layout.
void UIDraggable::SaveInitPositionAndScale() {
  eng::RectTransform* r = rect();
  if (!r) return;
  const std::string& name = gameObject().name;
  const eng::Vec2 at = r->anchoredPosition();
  const eng::Vec3 s = transform().localScale();
  eng::Prefs::setFloat(initKey(keyX(name)), at.x);
  eng::Prefs::setFloat(initKey(keyY(name)), at.y);
  eng::Prefs::setFloat(initKey(keyScaleX(name)), s.x);
  eng::Prefs::setFloat(initKey(keyScaleY(name)), s.y);
  eng::Prefs::save();
}

void UIDraggable::SavePositionAndScale() {
  eng::Log::info("save position and scale");
  eng::RectTransform* r = rect();
  if (!r) return;
  // The keys take the object's name, so renaming the object leaves its stored layout behind.
  const std::string& name = gameObject().name;
  const eng::Vec2 at = r->anchoredPosition();
  const eng::Vec3 s = transform().localScale();
  eng::Prefs::setFloat(keyX(name), at.x);
  eng::Prefs::setFloat(keyY(name), at.y);
  eng::Prefs::setFloat(keyScaleX(name), s.x);
  eng::Prefs::setFloat(keyScaleY(name), s.y);
  eng::Prefs::save();
}

void UIDraggable::resetPositionAndScale() {
  eng::Log::info("reset position and scale");
  start();
  eng::RectTransform* r = rect();
  if (!r) return;
  const std::string& name = gameObject().name;
  const eng::Vec2 at = r->anchoredPosition();
  // Without a recorded first layout the position stays as it is and only the scale returns to the
  // scene's.
  const float x = eng::Prefs::getFloat(initKey(keyX(name)), at.x);
  const float y = eng::Prefs::getFloat(initKey(keyY(name)), at.y);
  const float sx = eng::Prefs::getFloat(initKey(keyScaleX(name)), originalScale.x);
  const float sy = eng::Prefs::getFloat(initKey(keyScaleY(name)), originalScale.y);
  r->setAnchoredPosition({x, y});
  transform().setLocalScale({sx, sy, 1});
  // Storing the result makes the next load bring back the reset layout and not the one before it.
  SavePositionAndScale();
}

void UIDraggable::selectElement(eng::Image* highlight) {
  // targetRectTransform is set in start, and a selection may come before it.
  start();
  // The old highlight goes off before the new one comes on. When the same image is selected twice,
  // this order leaves it lit.
  if (eng::Image* previous = lastSelectedImage.get()) previous->setEnabled(false);
  if (highlight) highlight->setEnabled(true);
  lastSelectedImage = highlight;
  CustomUIManager* manager = CustomUIManager::Instance.get();
  if (!manager) return;
  show(manager->selectedButtonNameText.get(), true);
  show(manager->scalingSlider.get(), true);
  show(manager->scalePercentText.get(), true);
  if (eng::Text* t = manager->selectedButtonNameText.get()) t->text = "Scale of <<" + buttonNameToBeDisplayed + ">>";
  manager->currentSelectElement = targetRectTransform;
  // The dummy mirrors the selected control, so the slider's banner test is
  // made on this control and not on the last one moved.
  if (const eng::RectTransform* target = targetRectTransform.get()) {
    const eng::Vec3 at = target->transform().localPosition();
    manager->mirrorOnDummy(target, {at.x, at.y});
  }
  // The x scale stands for the whole control on the slider. It is set after currentSelectElement
  // and the dummy, so whatever reacts to the slider finds the new selection in place.
  if (eng::Slider* s = manager->scalingSlider.get()) s->setValue(transform().localScale().x);
}

void UIDraggable::pinchDetect() {
  eng::RectTransform* target = targetRectTransform.get();
  eng::RectTransform* own = rect();
  if (!target || !own) return;
  const std::vector<eng::Touch>& touches = eng::DeviceInput::current().touches();
  if (touches.size() != 2) return;
  const eng::Touch& a = touches[0];
  const eng::Touch& b = touches[1];
  // Both fingers must lie on this control's own rectangle, which keeps a pinch on one control from
  // scaling another.
  if (!eng::ui::containsScreenPoint(*own, a.position) || !eng::ui::containsScreenPoint(*own, b.position)) return;
  const float distance = glm::length(a.position - b.position);
  if (a.phase == eng::TouchPhase::Began || b.phase == eng::TouchPhase::Began) {
    // Distance and scale are taken together as the base of the pinch. From 100 pixels and scale 1,
    // a distance of 150 gives 1.5 before the clamp.
    initialDistance = distance;
    initialScale = target->transform().localScale();
  } else if (a.phase == eng::TouchPhase::Moved || b.phase == eng::TouchPhase::Moved) {
    if (initialDistance <= 0) return;
    const float factor = distance / initialDistance;
    // Each step is worked out from the base scale, so rounding and clamping do not build up from
    // move to move.
    const eng::Vec3 s = glm::clamp(initialScale * factor, eng::Vec3(minScale), eng::Vec3(maxScale));
    target->transform().setLocalScale(s);
  } else if (a.phase == eng::TouchPhase::Ended) {
    currentRectTransform.reset(nullptr);
  }
}

void UIDraggable::onDrag(const eng::PointerEvent& e) {
  // While justLoad is set a drag neither moves the control nor, in onEndDrag, stores it.
  if (justLoad) return;
  eng::Log::info("dragging");
  if (eng::RectTransform* r = rect()) r->setAnchoredPosition(r->anchoredPosition() + e.canvasDelta);
}

void UIDraggable::onEndDrag(const eng::PointerEvent&) {
  // Prefs are written once at the end of a drag and not on each move.
  if (!justLoad) SavePositionAndScale();
}

void UIDraggable::onPointerRelease(const eng::PointerEvent&) { eng::Log::info("Mouse button released over UI element."); }
