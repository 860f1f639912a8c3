#pragma once
// Plays the game as a player would when no scenario drives the run. For now
// it takes the start-up to the main menu: it waits for the consent and splash
// scenes, taps the privacy panel's accept button once the panel is up (after
// a player's moment to read it), and calls its work done a second after the
// main menu has loaded. Its taps go through the UI model's click and are
// trace lines of kind "input".

#include <cstdint>
#include <string>

namespace eng {
class World;
}

namespace app {

class Autopilot {
 public:
  /// Seconds of real time between the panel coming up and the tap.
  static constexpr double kReadingTime = 1.0;
  /// Seconds the run goes on in the main menu before it ends.
  static constexpr double kMenuSettle = 1.0;

  explicit Autopilot(eng::World& world) : world_(world) {}

  /// Looks at the game after a frame and acts. False once the autopilot has
  /// nothing more to do and the run may end.
  bool afterFrame();

  bool acceptedPrivacy() const { return tapped_; }
  bool reachedMenu() const { return menuAt_ >= 0; }

 private:
  eng::World& world_;
  double panelSeenAt_ = -1;
  bool tapped_ = false;
  double menuAt_ = -1;
};

}  // namespace app
