#pragma once
// The keyboard, the mouse pointer and the raw touches, as developer scripts
// and the touch kits read them, with the axes built on them:
//   "Horizontal", "Vertical": keys a/d (left/right) and s/w (down/up),
//       plus a scripted value, smoothed toward the raw value (axisRaw: -1..1);
//   "Mouse X", "Mouse Y": the pointer's movement this frame times
//       mouseSensitivity (not smoothed);
//   any other name: the value a script set (setAxis), raw and smoothed alike.
// Keys are named as written on them, lower case: "space", "i", "a", "left",
// "left ctrl"; mouse buttons are "mouse 0" to "mouse 2". While a finger is
// down, the pointer follows the first touch and "mouse 0" is held, as on a
// phone.
//
// Scripted input (scenario, autopilot, tests) takes effect at the start of
// the next frame and writes a trace line of kind "input":
//   key down space · key up space · key tap space · pointer 100 200 ·
//   raw-axis Mouse ScrollWheel 0.1 · touch down 1 100 200 ·
//   touch move 1 120 200 · touch up 1

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/ButtonLatch.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame (screen units, origin bottom-left).
struct Touch {
  int id = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};  ///< movement since the last frame
  TouchPhase phase = TouchPhase::Began;
  bool active() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

class DeviceInput final : public System {
 public:
  explicit DeviceInput(World& world) : world_(world) {}
  /// The current world's device input.
  static DeviceInput& current();

  // --- reading, during a frame ----------------------------------------------
  bool key(std::string_view name) const;
  bool keyDown(std::string_view name) const;
  bool keyUp(std::string_view name) const;
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  /// Developer scripts' virtual buttons: "Fire1" (left ctrl or mouse 0),
  /// "Jump" (space); any other name reads as the key of that name.
  bool button(std::string_view name) const;
  bool buttonDown(std::string_view name) const;
  bool buttonUp(std::string_view name) const;

  Vec2 pointerPosition() const { return pointer_; }
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;

  /// This frame's touches, in the order they went down; an ended touch is
  /// listed (phase Ended) for the one frame after it lifted.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* touch(int id) const;

  // --- scripted input -----------------------------------------------------
  void pressKey(std::string_view name);
  void releaseKey(std::string_view name);
  /// Down on the next frame, up on the one after.
  void tapKey(std::string_view name);
  /// Moves the mouse pointer (screen units).
  void setPointer(Vec2 position);
  /// Sets a raw axis a script drives; it keeps its value until changed.
  void setAxis(std::string_view name, float value);
  void touchDown(int id, Vec2 position);
  void touchMove(int id, Vec2 position);
  void touchUp(int id);

  /// Units per second the smoothed axes move toward a held direction...
  float sensitivity = 3.0f;
  /// ...and back to rest once released.
  float gravity = 3.0f;
  float mouseSensitivity = 0.1f;

  void beginFrame() override;
  /// Before the touch kits, which read this frame's touches.
  int order() const override { return -110; }

 private:
  struct TouchEvent {
    enum class Kind { Down, Move, Up } kind;
    int id;
    Vec2 position;
  };
  const ButtonLatch* findKey(std::string_view name) const;
  ButtonLatch& keyState(std::string_view name);
  float keyPair(std::string_view negative1, std::string_view negative2, std::string_view positive1,
                std::string_view positive2) const;
  float scripted(std::string_view name) const;
  void latchTouches();
  void smooth(std::string_view name, float& value, float dt) const;

  World& world_;
  std::map<std::string, ButtonLatch, std::less<>> keys_;
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, float, std::less<>> pendingAxes_;
  std::deque<TouchEvent> pendingTouches_;
  std::vector<Touch> touches_;
  Vec2 scriptedPointer_{0, 0};
  Vec2 pointer_{0, 0};
  Vec2 pointerDelta_{0, 0};
  bool pointerOnTouch_ = false;
  float horizontal_ = 0;
  float vertical_ = 0;
};

}  // namespace eng
