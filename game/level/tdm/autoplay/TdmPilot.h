#pragma once
// The team-deathmatch pilot for `--autoplay tdm:MAP`: it plays a match as a
// player's thumbs would, through the touch controls only. It reads the game
// to decide (where the opponents stand, the path to them over the
// navigation mesh, what the gun holds, the player's health) and works the
// sticks and buttons InputControl reads:
// - it turns the view with "Joystick Look X/Y" onto the chest of the
//   nearest opponent it can see and pulls "Fire" in short pulls while the
//   sights are on it (team mates, tagged "Player", are never aimed at);
// - with none in sight it walks the navigation path toward the nearest
//   opponent, turning toward the path's next corner;
// - it taps "Reload" when the magazine is empty and ammunition is left.
// Nothing is done while the HUD is off (the match-making screen, the
// countdown, a respawn, the result screens).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Autoplay.h"
#include "game/core/PilotHands.h"

namespace eng {
class Transform;
class TouchControls;
class World;
}  // namespace eng
namespace Marlowen {
class HealthScript;
}

class TdmPilot : public autoplay::Pilot {
 public:
  void afterFrame(eng::World& world) override;

  /// The match's progress: the player's side's score, the player's kills,
  /// health and the rounds in the held gun's magazine.
  static autoplay::Progress progress(eng::World& world);
  /// The match's result once it has been counted as played.
  static autoplay::Result result(eng::World& world);

  static constexpr float kFireCone = 0.8f;
  static constexpr float kChestBelowHead = 0.4f;
  /// Frames between path queries, and between looks for the opponents.
  static constexpr int kRepathFrames = 30;
  static constexpr int kRescanFrames = 15;
  /// Frames an opponent is in sight before the pilot turns onto it and
  /// fires: a player's reaction (authored), which leaves the team mates a
  /// share of the fighting.
  static constexpr int kReactionFrames = 60;

 private:
  autoplay::PilotHands hands_{20.0f};
  void releaseAll(eng::TouchControls& touch);

  float lookX_ = 0, lookY_ = 0, moveY_ = 0;
  bool firing_ = false;
  int trigger_ = 0;
  int inSight_ = 0;  ///< frames the opponent now in sight has been
  int reloadWait_ = 0;
  int repath_ = 0;
  bool hasCorner_ = false;
  float cornerX_ = 0, cornerZ_ = 0;
  int rescan_ = 0;
  int frame_ = 0;
  struct Opponent {
    eng::Handle<Marlowen::HealthScript> health;
    eng::Handle<eng::Transform> head;
  };
  Opponent lastSeen_;
  std::vector<Opponent> soldiers_;
};
