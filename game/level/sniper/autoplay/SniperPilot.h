#pragma once
// The sniper mode's pilot for `--autoplay sniper:N`: it plays a level from
// the player's post as a player's thumbs would, through the touch controls
// only. Each frame it picks what to shoot: the active objective's targets
// first (cameras, crates, the radar once it shows), then the nearest
// soldier in sight; it turns the view onto it with "Joystick Look X/Y" and
// pulls "Fire" once the crosshair rests on it, then taps "Reload" (sniper
// levels hold one round). Nothing is done while the HUD is off (briefings,
// the kill camera, the panels between objectives, the result panels).

#include "game/core/Autoplay.h"

namespace eng {
class TouchControls;
class World;
}  // namespace eng

class SniperPilot : public autoplay::Pilot {
 public:
  void afterFrame(eng::World& world) override;

  /// The objective in play, the level's kills and the player's health.
  static autoplay::Progress progress(eng::World& world);

 private:
  void setAxis(eng::TouchControls& touch, const char* name, float value, float& last);
  void hold(eng::TouchControls& touch, const char* name, bool on, bool& held);
  void releaseAll(eng::TouchControls& touch);

  float lookX_ = 0, lookY_ = 0;
  bool firing_ = false;
  int trigger_ = 0;
  int reloadWait_ = 0;
  int steady_ = 0;
  int settle_ = 0;
};
