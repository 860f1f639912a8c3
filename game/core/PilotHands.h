#pragma once
// A pilot's hands on the touch controls: a stick axis moves only when its
// value, rounded to the pilot's step, changes, and a button is pressed or
// let go only when its state changes, so the input trace shows what a
// player's fingers would do and nothing more.

namespace eng {
class TouchControls;
}

namespace autoplay {

class PilotHands {
 public:
  /// `steps` per unit of stick travel (20: a twentieth).
  explicit PilotHands(float steps) : steps_(steps) {}

  /// Moves the axis to `value` (rounded) unless `last` already holds it.
  void setAxis(eng::TouchControls& touch, const char* name, float value, float& last) const;
  /// Presses or lets go of the button unless `held` already says so.
  static void hold(eng::TouchControls& touch, const char* name, bool on, bool& held);

 private:
  float steps_;
};

}  // namespace autoplay
