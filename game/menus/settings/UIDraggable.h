#pragma once
// One editable touch control of a HUD or of the layout editor: it stores
// its anchored position and scale under its object's name (so every control
// of that name, in every mode, shares them), restores them, and returns to
// the snapshot of its first layout. Keys: <name>_X, _Y, _ScaleX, _ScaleY and
// "InitPositionAndScale_" + <name> + the same four.
//
// With justLoad set (the default) plain pointer drags are ignored and the
// gesture handler beside it moves the control.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class CanvasScaler;
class Image;
class RectTransform;
}  // namespace eng

class UIDraggable : public eng::Behaviour, public eng::DragHandler, public eng::PointerReleaseHandler {
 public:
  /// The control's name in the editor.
  std::string buttonNameToBeDisplayed;
  bool justLoad = true;
  eng::Handle<eng::RectTransform> rectTransform;
  /// Local scale x, y when the component started: the fallback of every load.
  eng::Vec2 originalScale{1, 1};
  /// Not used.
  eng::Handle<eng::CanvasScaler> cs;
  float minScale = 0.5f;
  float maxScale = 2.0f;
  /// What selection and pinchDetect act on; the control's own rectangle.
  eng::Handle<eng::RectTransform> targetRectTransform;
  float initialDistance = 0;
  eng::Vec3 initialScale{1};
  /// Not used.
  bool isDragging = false;

  /// The highlight of the selected control, or none.
  static inline eng::Handle<eng::Image> lastSelectedImage;
  /// Only ever cleared.
  static inline eng::Handle<eng::RectTransform> currentRectTransform;

  static std::string keyX(const std::string& name) { return name + "_X"; }
  static std::string keyY(const std::string& name) { return name + "_Y"; }
  static std::string keyScaleX(const std::string& name) { return name + "_ScaleX"; }
  static std::string keyScaleY(const std::string& name) { return name + "_ScaleY"; }
  static std::string initKey(const std::string& key) { return "InitPositionAndScale_" + key; }

  UIDraggable();
  void start() override;

  /// Applies the stored layout; a control never edited keeps its scene layout.
  void LoadPositionAndScale();
  void SaveInitPositionAndScale();
  void SavePositionAndScale();
  /// Back to the first layout, which is stored as the current one.
  void resetPositionAndScale();
  /// Highlights this control and puts it on the editor's scale slider.
  void selectElement(eng::Image* highlight);
  /// One frame of two-finger scaling inside the control.
  void pinchDetect();

  void onDrag(const eng::PointerEvent& e) override;
  void onEndDrag(const eng::PointerEvent& e) override;
  void onPointerRelease(const eng::PointerEvent& e) override;

  eng::RectTransform* rect();

 private:
  bool started_ = false;
};
