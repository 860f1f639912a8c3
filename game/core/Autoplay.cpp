/*
 * Keeps two process-wide lists, modes and menu trips, each searched linearly by name; registering
 * a name again replaces its entry in place.
 */
#include "game/core/Autoplay.h"

#include <algorithm>
#include <utility>

namespace autoplay {
namespace {

// A function-local static is built on first use, so registration during static initialisation
// still finds a constructed vector.
std::vector<Mode>& modes() {
  static std::vector<Mode> registered;
  return registered;
}

std::vector<std::pair<std::string, MenuTrip>>& trips() {
  static std::vector<std::pair<std::string, MenuTrip>> registered;
  return registered;
}

}  // namespace

void registerMenuTrip(const std::string& mode, MenuTrip trip) {
  for (auto& [name, t] : trips())
    if (name == mode) {
      t = std::move(trip);
      return;
    }
  trips().emplace_back(mode, std::move(trip));
}

// The pointer aims into the vector: a later registration that grows it, or clearModes, leaves it
// dangling.
const MenuTrip* findMenuTrip(const std::string& mode) {
  for (const auto& [name, t] : trips())
    if (name == mode) return &t;
  return nullptr;
}

void registerMode(Mode mode) {
  auto& all = modes();
  auto it = std::find_if(all.begin(), all.end(), [&](const Mode& m) { return m.name == mode.name; });
  if (it != all.end())
    *it = std::move(mode);
  else
    all.push_back(std::move(mode));
}

const Mode* findMode(const std::string& name) {
  for (const Mode& m : modes())
    if (m.name == name) return &m;
  return nullptr;
}

void clearModes() {
  modes().clear();
  trips().clear();
}

}  // namespace autoplay
