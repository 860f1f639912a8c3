#pragma once
// The world's UI state outside any one control: the selected object (the
// control the player pressed last), the pointers that are down, and finding
// a control by object name for scripted taps (the scenario verb `click NAME`).
//
// Pointers (fingers by id, or the mouse) are routed as a player's touches
// are: a press goes to the topmost graphic under the pointer that takes taps
// (raycastTarget on, shown, under no canvas group that lets taps through),
// the graphics of higher canvas sorting orders first, then the later in the
// hierarchy (drawn over the earlier); from that graphic's object upwards the
// first object with a handler receives each hook (PointerEvents.h). A drag
// begins once the pointer has moved `dragThreshold` pixels from where it went
// down; its first step carries the whole movement so far, so a dragged
// control follows the finger exactly. A drag is not a tap: no click follows.

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button;
class Graphic;

/// What became of a pointer event.
enum class PointerStatus {
  Delivered,    ///< a handler received it
  NoHandler,    ///< it landed on UI that has no handler for it
  Held,         ///< the pointer moved less than the drag threshold: nothing yet
  Missed,       ///< nothing that takes taps lies under the pointer
  NotDown,      ///< a move or release of a pointer that is not down
  AlreadyDown,  ///< a press of a pointer that is down already
  Destroyed,    ///< the object it was meant for has been destroyed
  Hidden,       ///< drag: the object is not shown, or has no rectangle on a canvas
  Covered,      ///< drag: another graphic takes the taps at the object's centre
  NotFound,     ///< drag by name: no UI object of that name
};

/// "delivered", "no handler", "held", "missed", "not down", "already down",
/// "destroyed", "hidden", "covered", "not found".
const char* toString(PointerStatus status);

class UiSystem final : public System {
 public:
  /// The pointer id that drag() uses.
  static constexpr int kDragPointer = -1;

  explicit UiSystem(World& world) : world_(world) {}

  /// The selected object; null when none or when it was destroyed.
  GameObject* selected() const { return selected_.get(); }
  void setSelected(GameObject* object) { selected_.reset(object); }

  // --- pointers (screen pixels from the bottom-left) ------------------------
  /// Pixels a pointer moves from where it went down before a drag begins.
  float dragThreshold = 10.0f;

  PointerStatus pointerDown(int pointerId, Vec2 screenPos);
  PointerStatus pointerMove(int pointerId, Vec2 screenPos);
  PointerStatus pointerUp(int pointerId, Vec2 screenPos);
  /// A player's drag of `object`: down at the centre of its rectangle, one
  /// move by `screenDelta` pixels (a drag whatever the threshold), up there.
  /// The status of the move; Destroyed, Hidden, Covered or Missed before
  /// anything is pressed when the object cannot be dragged.
  PointerStatus drag(const Handle<GameObject>& object, Vec2 screenDelta);
  bool isPointerDown(int pointerId) const { return pointers_.contains(pointerId); }

  /// The graphics under a screen point that take taps, topmost first.
  std::vector<Graphic*> raycastAll(Vec2 screenPos) const;
  /// The object of the topmost of them; null when none.
  GameObject* objectAt(Vec2 screenPos) const;

 private:
  struct Target {
    Handle<GameObject> object;
    bool set = false;  // there was one when the pointer went down
    void reset(GameObject* o) {
      object.reset(o);
      set = o != nullptr;
    }
    bool gone() const { return set && !object; }
  };
  struct Pointer {
    Vec2 position{0};
    Vec2 pressPosition{0};
    bool hitSomething = false;
    Target press, release, click, drag;
    bool dragging = false;
    bool eligibleForClick = true;
  };

  PointerStatus move(int pointerId, Vec2 screenPos, bool forceDrag);

  World& world_;
  Handle<GameObject> selected_;
  std::map<int, Pointer> pointers_;
};

namespace ui {

/// The button on an object of that name in the loaded scenes, preferring one
/// a tap would click, then one that is shown; null when none.
Button* findButton(World& world, std::string_view name);
/// The same over every tappable control (buttons first, then toggles).
Selectable* findClickable(World& world, std::string_view name);
/// Taps the control of that name as a player would.
ClickStatus clickByName(World& world, std::string_view name);
/// Drags the UI object of that name (one that is shown first) by
/// `screenDelta` pixels as a player would (UiSystem::drag).
PointerStatus dragByName(World& world, std::string_view name, Vec2 screenDelta);

}  // namespace ui
}  // namespace eng
