#pragma once
// The kill-badge popup of team deathmatch: one badge drawn at random shows
// for 2 s after some of the player's kills. A new badge stops the one
// still showing first, so each badge shows its full 2 s.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class BadgesActivater : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> badges;

  BadgesActivater();
  void activateRandomBadgeMethod();
  void deactivateAllBadges();
  eng::Routine activateRandomBadge();
};
