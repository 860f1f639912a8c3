#pragma once
// One participant of a team-deathmatch match, as the match authors it.

#include <string>

#include "engine/core/Behaviour.h"

class TDMPlayerInfo : public eng::Behaviour {
 public:
  /// Slot in its own team's list, 0 to 3; the player is slot 3 of its team.
  int index = 0;
  /// Slot, in the other team's list, of whoever hit this one last; every
  /// credited hit writes it, nothing clears it.
  int lastBulletFromIndex = 0;
  /// Display name, upper case.
  std::string myName;
  /// Sprite name of the avatar picture.
  std::string avatar;
  float damage = 0.0f;
  int kills = 0;
};
