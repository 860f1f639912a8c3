#pragma once
// The boss levels' pilot for `--autoplay classic:N` (N a multiple of 5):
// the player stands at the post and, through the touch controls only, turns
// the view with "Joystick Look X/Y" onto the nearest boss-mode target it can
// see (soldiers at the chest, vehicles and helicopters at the middle of
// their bodies), pulls "Fire" in short pulls while the sights are on it,
// and taps "Reload" when the magazine is empty. Nothing is done while the
// HUD is off (the start, the pause, the result panels).

#include "game/core/Autoplay.h"

namespace eng {
class TouchControls;
class World;
}  // namespace eng

class BossPilot : public autoplay::Pilot {
 public:
  void afterFrame(eng::World& world) override;

  /// The wave, the kills of the running wave, the player's health and the
  /// rounds in the held gun's magazine.
  static autoplay::Progress progress(eng::World& world);

  /// Sights within this many degrees of the aim point: fire.
  static constexpr float kFireCone = 1.0f;

 private:
  void setAxis(eng::TouchControls& touch, const char* name, float value, float& last);
  void hold(eng::TouchControls& touch, bool on);
  void releaseAll(eng::TouchControls& touch);

  float lookX_ = 0, lookY_ = 0;
  bool firing_ = false;
  int trigger_ = 0;
  int reloadWait_ = 0;
};
