#pragma once
// What a finger or the mouse does to the UI, as the components that react to
// it see it. The UI system (UiSystem::pointerDown/Move/Up) finds the topmost
// graphic under the pointer that takes taps and, from that graphic's object
// upwards, the first object with a live behaviour implementing the hook:
//
//   PointerPressHandler    the pointer went down on it
//   PointerReleaseHandler  the pointer that went down on it came up (wherever)
//   PointerClickHandler    ... and came up over it, without a drag between
//   DragHandler            the pointer that went down on it moved: begin,
//                          each move, end (at release)
//
// Every behaviour of that object implementing the hook receives it, in
// component order. A behaviour implements a hook by deriving from it
// alongside Behaviour, as with the engine's other hooks.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0};       ///< screen pixels from the bottom-left
  Vec2 pressPosition{0};  ///< where the pointer went down, screen pixels
  Vec2 delta{0};          ///< screen pixels moved since the pointer's last event
  /// `delta` in the units of the receiver's canvas (the root canvas's own
  /// space: screen pixels over the canvas scale factor). A control moved by
  /// it follows the finger.
  Vec2 canvasDelta{0};
  /// The object that took the press; empty once destroyed.
  Handle<GameObject> pointerPress;
  /// A drag has begun (moved past the threshold).
  bool dragging = false;
};

class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void onPointerPress(const PointerEvent& e) = 0;
};

class PointerReleaseHandler {
 public:
  virtual ~PointerReleaseHandler() = default;
  virtual void onPointerRelease(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent& e) = 0;
  virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace eng
