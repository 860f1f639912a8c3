#pragma once
// The touch gestures of one editable control in the layout editor, on the
// touch-gesture kit: a pan of one or two fingers moves it (never onto the
// banner area: each candidate is first tried on the editor's dummy), a
// pinch scales it, a twist turns it when allowed, and a double tap returns
// it to its first layout. The end of a pan or a pinch stores the layout
// through the UIDraggable beside it, which it requires.
//
// The recognisers take fingers that land on the control's rectangle; they
// are registered with the kit's dispatcher while the component is enabled.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/PanGesture.h"
#include "engine/input/RotateGesture.h"
#include "engine/input/ScaleGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class RectTransform;
}
class UIDraggable;

class LayoutGestureHandler : public eng::Behaviour {
 public:
  enum class DoubleTapResetMode { Off, On };

  bool bringToFront = false;
  bool allowSimultaneous = true;
  /// Bounds of a pinch as factors of the scale it began at; no clamp while
  /// both parts are 0.
  eng::Vec2 MinMaxScale{0, 0};
  float scaleThreshold = 0.05f;
  DoubleTapResetMode doubleTapResetMode = DoubleTapResetMode::On;
  bool allowPan = true;
  bool allowScale = true;
  bool allowRotate = false;
  /// Raised before each handled pan step.
  eng::UiEvent<> stateUpdated;

  std::shared_ptr<eng::PanGesture> panGesture;
  std::shared_ptr<eng::ScaleGesture> scaleGesture;
  std::shared_ptr<eng::RotateGesture> rotateGesture;
  std::shared_ptr<eng::TapGesture> doubleTapGesture;

  float panZ = 0;
  /// Focus minus the control's position when the pan took its fingers.
  eng::Vec3 panOffset{0};
  eng::Vec3 startScale{1};

  LayoutGestureHandler();
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void makeRecognisers();
  void followControl();
  void onPan(eng::GestureRecognizer& g);
  void onScale(eng::GestureRecognizer& g);
  void onRotate(eng::GestureRecognizer& g);
  void onDoubleTap(eng::GestureRecognizer& g);
  eng::RectTransform* rect() const;
  UIDraggable* draggable() const;
  /// The focus in the control's parent space.
  bool focusInParent(eng::Vec2 screen, eng::Vec2& out) const;
  void save();

  bool panning_ = false;
  bool scaling_ = false;
};
