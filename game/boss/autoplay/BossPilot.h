#pragma once
// The boss levels' pilot for `--autoplay classic:N` (N a multiple of 5)
// and for the side mode's level (`--autoplay side:1`):
// the player stands at the post and, through the touch controls only, turns
// the view with "Joystick Look X/Y" onto the nearest boss-mode target with
// some part of its body in sight, holds the view still and taps "Fire" once
// a third of a second while the sights rest within a degree of the aim
// point (aimed under the body's middle by the climb of a gun's kick), and
// taps "Reload" when the magazine is empty. Nothing is done while the HUD
// is off (the start, the pause, the result panels) or once the level is
// over.

#include "game/core/Autoplay.h"

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "game/core/PilotHands.h"

namespace eng {
class TouchControls;
class World;
}  // namespace eng
namespace VelmontShooting {
class DamageManager;
}
class PlayerWapon;

class BossPilot : public autoplay::Pilot {
 public:
  void afterFrame(eng::World& world) override;

  /// The wave, the kills of the running wave, the player's health and the
  /// rounds in the held gun's magazine.
  static autoplay::Progress progress(eng::World& world);

  /// Sights within this many degrees of the aim point: fire.
  static constexpr float kFireCone = 1.0f;

 private:
  autoplay::PilotHands hands_{20.0f};
  /// The stationary gun of the boss scene: "Mouse X/Y" turn its look,
  /// "Firebullet" holds its gun and launcher, "RocketFire" fires a rocket at
  /// a vehicle.
  /// A boss fight runs: the organiser's level neither paused nor over, or
  /// the side mode's level before its victory.
  static bool fightOn(eng::World& world);
  void manStation(eng::World& world, eng::TouchControls& touch, PlayerWapon& station);
  /// The nearest live target with a part of its body in sight from `eye`,
  /// and that part (for a `kicked` gun, aimed low first).
  struct Sighting {
    const VelmontShooting::DamageManager* target = nullptr;
    eng::Vec3 point{0};
  };
  static Sighting nearestInSight(eng::World& world, eng::Vec3 eye, eng::LayerMask mask, bool kicked);
  void hold(eng::TouchControls& touch, bool on);
  void releaseAll(eng::TouchControls& touch);

  /// The station's rounds fly this fast (metres a second).
  static constexpr float kRoundSpeed = 300.0f;
  static constexpr float kFastestTarget = 60.0f;
  /// The target aimed at last frame and where it stood: its velocity leads
  /// the aim. Compared by address only, never followed.
  const VelmontShooting::DamageManager* tracked_ = nullptr;
  eng::Vec3 trackedAt_{0};
  float lookX_ = 0, lookY_ = 0;
  bool firing_ = false;
  int trigger_ = 0;
  int reloadWait_ = 0;
};
