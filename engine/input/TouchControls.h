#pragma once
// The touch-controls kit: the on-screen buttons and sticks of a HUD, read by
// name. A button is held, pressed this frame (down) or released this frame
// (up); an axis has a value. Each control also has a layout (position and
// scale, screen units, with the defaults it was defined with), a touch area
// that follows the layout when the control is re-initialised, and an
// enabled flag: a disabled control reads released and zero, and ignores
// presses.
//
// Edges are latched at the start of each frame, so a button is "down" on
// exactly one frame and "up" on exactly one frame. A button is held while a
// script holds it or a finger that landed on its touch area is down.
//
// Scripted input (scenario, autopilot, tests) takes effect at the start of
// the next frame and writes a trace line of kind "input":
//   press Fire · release Fire · tap Jump · axis Horizontal 0.5
// Pressing or reading a name that was never defined is allowed: the control
// comes into being at the default layout.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/StringHash.h"
#include "engine/core/World.h"
#include "engine/input/ButtonLatch.h"

namespace eng {

struct ControlLayout {
  Vec2 position{0, 0};  ///< centre of the control
  Vec2 scale{1, 1};
  bool operator==(const ControlLayout&) const = default;
};

/// Where a control takes touches (screen units).
struct TouchArea {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class TouchControls final : public System {
 public:
  explicit TouchControls(World& world) : world_(world) {}
  /// The current world's touch controls.
  static TouchControls& current();

  // --- reading, during a frame ----------------------------------------------
  bool button(std::string_view name) const;
  bool buttonDown(std::string_view name) const;
  bool buttonUp(std::string_view name) const;
  float axis(std::string_view name) const;

  // --- scripted input -----------------------------------------------------
  void press(std::string_view name);
  void release(std::string_view name);
  /// Pressed on the next frame, released on the one after.
  void tap(std::string_view name);
  void setAxis(std::string_view name, float value);

  /// Game code letting go of a held button (a latched sprint button pulled
  /// back); released at the next frame's start, no trace line.
  void resetButton(std::string_view name);

  // --- controls and their layout ------------------------------------------
  /// Defines a control (or defines it again) with its default layout and its
  /// size at scale 1; its layout and touch area start at the defaults.
  void defineControl(std::string_view name, ControlLayout defaults, Vec2 size = {100, 100});
  bool hasControl(std::string_view name) const;
  ControlLayout layout(std::string_view name) const;
  ControlLayout defaultLayout(std::string_view name) const;
  /// Moves or scales a control; its touch area stays where it was until the
  /// control is re-initialised.
  void setLayout(std::string_view name, ControlLayout layout);
  /// The touch area follows the current layout.
  void reinitialise(std::string_view name);
  TouchArea touchArea(std::string_view name) const;
  /// Back to the default layout (and the touch area with it).
  void resetLayout(std::string_view name);
  void resetLayouts();

  void setEnabled(std::string_view name, bool on);
  bool enabled(std::string_view name) const;

  void beginFrame() override;
  /// After the device input's touches, before the gesture recognisers.
  int order() const override { return -100; }

 private:
  struct Control {
    std::string name;
    ControlLayout defaults;
    ControlLayout layout;
    Vec2 size{100, 100};
    TouchArea area;
    bool enabled = true;
    ButtonLatch latch;
    int touchId = -1;  ///< the finger holding it, or -1
    float axis = 0;
    float pendingAxis = 0;
    bool axisPending = false;
  };

  const Control* find(std::string_view name) const;
  Control& control(std::string_view name);
  static TouchArea areaOf(const Control& c);
  void latchTouches();

  World& world_;
  std::vector<Control> controls_;  ///< in definition order; later ones lie on top
  std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> byName_;  ///< index into controls_
};

}  // namespace eng
