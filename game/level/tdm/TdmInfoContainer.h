#pragma once
// Links a soldier, a soldier's bullet or the player to its team-deathmatch
// participant record. For now the class carries the link; it grows with the
// team-deathmatch mode.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/level/tdm/TDMPlayerInfo.h"

namespace eng {
class GameObject;
}

class TdmInfoContainer : public eng::Behaviour {
 public:
  /// One slot marker per slot of the player's side.
  std::vector<eng::Handle<eng::GameObject>> radar;
  eng::Handle<TDMPlayerInfo> tpi;
};
