#pragma once
// The classic mode's pilot for `--autoplay classic:N`: it plays a level as a
// player's thumbs would, through the touch controls only. It reads the game
// to decide (where the soldiers stand, what the gun holds, the player's
// health, the way across the compound) and then works the sticks and
// buttons InputControl reads:
// - with a soldier in sight it turns the view with "Joystick Look X/Y" onto
//   the chest of the nearest one it can see and pulls "Fire" in short pulls
//   while the sights are on it, closing in with "Joystick Move Y" while it
//   is far;
// - with none in sight it walks the navigation mesh's way to the nearest
//   soldier, turning toward each corner of the way and walking once facing
//   it, the view level;
// - it taps "Reload" when the magazine is empty and there is ammunition
//   left, or when it is half spent with no soldier in sight;
// - it runs from a soldier's grenade that lands near it;
// - below 40 % health it taps the HUD's health-kit button.
// Nothing is done while the HUD is off (the intro, the kill camera, the
// result panels) or the game is paused. Axes are set in steps of 0.05 and
// only when they change, so the input trace stays readable.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "game/core/Autoplay.h"

namespace eng {
class TouchControls;
class Transform;
class World;
}  // namespace eng

namespace Marlowen {
class HealthScript;
}

class ClassicPilot : public autoplay::Pilot {
 public:
  void afterFrame(eng::World& world) override;

  /// The level's progress: the wave (the spawner's running group, counted
  /// from 1; absent before the plan), kills, the player's health and the
  /// rounds in the held gun's magazine.
  static autoplay::Progress progress(eng::World& world);

  /// Sights within this many degrees of the target: fire.
  static constexpr float kFireCone = 1.0f;
  /// The aim point: this far below the head, on the chest.
  static constexpr float kChestBelowHead = 0.4f;
  /// Health below this fraction of the maximum: use a health kit.
  static constexpr float kHealthKitBelow = 0.4f;
  /// A soldier in sight farther than this: walk at it while shooting.
  static constexpr float kCloseInBeyond = 25.0f;

  /// The stick that turns the view by `errorDegrees` over the next frames
  /// without passing the target: the look turns by the square of the stick,
  /// and errors below a quarter of a degree are left alone.
  static float stickFor(float errorDegrees);

 private:
  void setAxis(eng::TouchControls& touch, const char* name, float value, float& last);
  void hold(eng::TouchControls& touch, const char* name, bool on, bool& held);
  void releaseAll(eng::TouchControls& touch);
  /// "Joystick Move X" that steps around what stands in the way ahead of
  /// `feet` when facing `yaw`: toward the clearer side, 0 with the way clear.
  float sidestep(eng::Vec3 feet, float yaw, eng::LayerMask mask) const;
  /// Finds the soldiers of the level now and then (a player glances around).
  void lookAround(eng::World& world);
  /// The flat direction away from the grenades near `feet`; zero with none.
  eng::Vec3 awayFromGrenades(eng::Vec3 feet) const;
  /// The next corner of the way from `from` to `to`.
  eng::Vec3 nextCorner(eng::World& world, eng::Vec3 from, eng::Vec3 to);

  struct Sighted {
    eng::Handle<Marlowen::HealthScript> health;
    eng::Handle<eng::Transform> head;
  };
  std::vector<Sighted> soldiers_;
  std::vector<eng::Handle<eng::Transform>> grenades_;
  int lookAge_ = 0;
  float lookX_ = 0, lookY_ = 0, moveX_ = 0, moveY_ = 0;
  bool firing_ = false;
  int trigger_ = 0;
  int reloadWait_ = 0;
  int kitWait_ = 0;
  int pathAge_ = 0;
  eng::Vec3 pathGoal_{0};
  eng::Vec3 corner_{0};
  bool hasCorner_ = false;
  int stuckAge_ = 0;
  eng::Vec3 stuckFrom_{0};
  int unstickFrames_ = 0;
  float unstickSide_ = 1.0f;
};
