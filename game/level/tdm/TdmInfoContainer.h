#pragma once
// Links a soldier, a soldier's bullet or the player to its team-deathmatch
// participant record. The player's object ("FPS Player") takes the last
// record of the player's side when it starts in a match; spawned soldiers
// get theirs from the spawn, a bullet its shooter's when fired.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/level/tdm/TDMPlayerInfo.h"

namespace eng {
class GameObject;
}

class TdmInfoContainer : public eng::Behaviour {
 public:
  /// The player's object, which takes the player's record.
  static constexpr const char* kPlayerObject = "FPS Player";

  /// One slot marker per slot of the player's side.
  std::vector<eng::Handle<eng::GameObject>> radar;
  eng::Handle<TDMPlayerInfo> tpi;

  void start() override;
  /// Shows marker `index` (a slot of the player's side); others stay as they are.
  void setRadar(int index);
};
