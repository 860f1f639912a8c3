// How the autopilot reaches a level through the menus, as a player would:
// Next on the main screen, Next on the gun screen (stepping left past locked
// guns), the mode card and Next on the mode screen, then the level (or map)
// and Play.

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/MenuNames.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Autoplay.h"
#include "game/core/PrefKeys.h"

namespace content {
namespace {

std::vector<autoplay::MenuTap> toModeScreen(std::string_view modeCard) {
  return {{std::string(kMenuPlayButton)},
          {std::string(kGunNextButton), std::string(kGunLeftButton)},
          {std::string(modeCard)},
          {std::string(kModeNextButton)}};
}

// The level list shows a level once the stored unlock reaches it; the unlock
// is never lowered.
void unlockUpTo(int modeCode, int level) {
  const std::string key = std::string(PrefKeys::MaxLevelCleared_Mode_) + std::to_string(modeCode);
  if (eng::Prefs::getInt(key, 0) < level) eng::Prefs::setInt(key, level);
}

autoplay::MenuTrip levelListTrip(int modeCode, std::string_view modeCard) {
  autoplay::MenuTrip trip;
  trip.prepare = [modeCode](int level) { unlockUpTo(modeCode, level); };
  trip.taps = [modeCard](int level) {
    std::vector<autoplay::MenuTap> taps = toModeScreen(modeCard);
    taps.push_back({std::to_string(level)});
    taps.push_back({std::string(kPlayLevelButton)});
    return taps;
  };
  return trip;
}

}  // namespace

void registerMenuTrips() {
  autoplay::registerMenuTrip("classic", levelListTrip(1, kClassicModeCard));
  autoplay::registerMenuTrip("sniper", levelListTrip(3, kSniperModeCard));
  autoplay::MenuTrip tdm;
  tdm.prepare = [](int) {};
  tdm.taps = [](int map) {
    std::vector<autoplay::MenuTap> taps = toModeScreen(kTdmModeCard);
    taps.push_back({"Map " + std::to_string(map)});
    taps.push_back({std::string(kTdmPlayButton)});
    return taps;
  };
  autoplay::registerMenuTrip("tdm", std::move(tdm));
}

}  // namespace content
