#pragma once
// How the program plays a level on its own (`--autoplay MODE:LEVEL`). Each
// game mode registers one entry: a route (what a player's trip through the
// menus would leave behind: the mode and level statics, the stored keys, then
// the scene load; through the menus where the mode has a menu trip) and,
// once the mode can be played, a pilot that plays it
// through the touch-control kit only, as a player's thumbs would. The program
// passes the start-up first, then asks the route, then steps frames, calling
// the pilot after each one, until the mode reports a result.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace autoplay {

enum class Result { None, Won, Lost };

/// What a level shows of its progress; the program prints it as trace lines
/// of kind "progress". Fields a mode has no use for stay at -1 or empty.
struct Progress {
  int wave = -1;
  int kills = -1;
  int health = -1;
  int ammo = -1;
  std::string objective;
  int score = -1;
  bool operator==(const Progress&) const = default;
};

/// Plays a level: looks at the game after each frame and works the touch
/// controls for the next one.
class Pilot {
 public:
  virtual ~Pilot() = default;
  virtual void afterFrame(eng::World& world) = 0;
};

struct Mode {
  /// "classic", "sniper" or "tdm".
  std::string name;
  /// Inclusive range of LEVEL (for tdm, the map).
  int firstLevel = 1;
  int lastLevel = 1;
  /// Seconds of simulated time the longest level of the mode may take; the
  /// default time bound of an autoplay run.
  double longestLevelSeconds = 600;
  /// Sets what the menus would set and loads the scene. Absent: the mode has
  /// no route yet and the program says so.
  std::function<void(eng::World&, int level)> route;
  /// Makes the pilot once the route has run. Absent: the player stands.
  std::function<std::unique_ptr<Pilot>(eng::World&, int level)> pilot;
  /// The level's result so far.
  std::function<Result(eng::World&)> result;
  /// The level's progress now.
  std::function<Progress(eng::World&)> progress;
};

/// How a player reaches a mode's level from the main menu's first screen:
/// the buttons tapped, in order (each once it can be tapped), and what the
/// store must already hold for the level to be there to pick (its unlock).
/// The route of a mode that has one goes through the menus; the mode's own
/// route (above) serves where no menu is reached.
struct MenuTap {
  /// The button to tap.
  std::string button;
  /// Tapped instead, as often as needed, while `button` cannot be tapped
  /// (the gun screen's Left while the gun shown is locked); empty for none.
  std::string otherwise = {};
};

struct MenuTrip {
  /// Writes what the trip needs before the first tap (never lowering progress).
  std::function<void(int level)> prepare;
  /// The buttons to tap, in order.
  std::function<std::vector<MenuTap>(int level)> taps;
};

/// Adds or replaces the menu trip of a mode; kept apart from the modes, so
/// registering a mode again keeps its trip.
void registerMenuTrip(const std::string& mode, MenuTrip trip);
/// The menu trip of a mode, or null.
const MenuTrip* findMenuTrip(const std::string& mode);

/// Adds or replaces the entry of `mode.name`.
void registerMode(Mode mode);
/// The entry of a mode, or null when none is registered.
const Mode* findMode(const std::string& name);
/// Forgets every entry and every menu trip (tests).
void clearModes();

}  // namespace autoplay
