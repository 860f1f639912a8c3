#pragma once
// The classic mode's pilot for `--autoplay classic:N`: it plays a level as a
// player's thumbs would, through the touch controls only. It reads the game
// to decide (where the soldiers stand, what the gun holds, the player's
// health) and then works the sticks and buttons InputControl reads:
// - it turns the view with "Joystick Look X/Y" onto the
//   chest of the nearest soldier it can see, and pulls "Fire" in short
//   pulls while the sights are on it;
// - with none in sight it turns toward the nearest soldier and walks at it
//   with "Joystick Move Y";
// - it taps "Reload" when the magazine is empty and there is ammunition left;
// - below 40 % health it taps the HUD's health-kit control, once its button
//   is a control of the touch kit.
// Nothing is done while the HUD is off (the intro, the kill camera, the
// result panels). Axes are set in steps of 0.05 and only when they change,
// so the input trace stays readable.

#include <string>

#include "game/core/Autoplay.h"

namespace eng {
class TouchControls;
class World;
}  // namespace eng

class ClassicPilot : public autoplay::Pilot {
 public:
  void afterFrame(eng::World& world) override;

  /// The level's progress: the wave (the hub's, -1 while there is none),
  /// kills, the player's health and the rounds in the held gun's magazine.
  static autoplay::Progress progress(eng::World& world);

  /// Sights within this many degrees of the target: fire.
  static constexpr float kFireCone = 0.8f;
  /// The aim point: this far below the head, on the chest.
  static constexpr float kChestBelowHead = 0.4f;
  /// Health below this fraction of the maximum: use a health kit.
  static constexpr float kHealthKitBelow = 0.4f;

 private:
  void setAxis(eng::TouchControls& touch, const char* name, float value, float& last);
  void hold(eng::TouchControls& touch, const char* name, bool on, bool& held);
  void releaseAll(eng::TouchControls& touch);

  float lookX_ = 0, lookY_ = 0, moveY_ = 0;
  bool firing_ = false;
  int trigger_ = 0;
  int reloadWait_ = 0;
  int kitWait_ = 0;
};
