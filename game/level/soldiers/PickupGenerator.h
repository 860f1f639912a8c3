#pragma once
// A soldier's pickup: it carries one hidden (a child of the soldier) and
// drops it where it dies (the kill step sends "ActivatePickup" for two
// kills in three, never for the last soldier). While it lives it sprints
// at the player from afar: every coolDownTimeForSpeedHandler seconds it
// measures the distance; farther than 30 it sprints at 7, else at 3. Not in
// sniper levels, and not while an advert is on screen.
//
// Named method: "ActivatePickup".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Marlowen {
class BaseScript;
}

class PickupGenerator : public eng::Behaviour {
 public:
  eng::Handle<Marlowen::BaseScript> baseScript;
  /// The player.
  eng::Handle<eng::Transform> target;
  /// Last measured distance to the player.
  float distance = 0.0f;
  /// The hidden pickup, a child of the soldier.
  eng::Handle<eng::GameObject> pickup;
  float coolDownTimeForSpeedHandler = 1.0f;
  float lastTimeSpeedHandlerIvoked = 0.0f;

  PickupGenerator();
  void start() override;
  void update() override;

  /// The pickup stays where the soldier died.
  void ActivatePickup();
  void SpeedHandler();
};
