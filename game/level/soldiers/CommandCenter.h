#pragma once
// A command zone: every checkInterval seconds it looks at the defended area
// (targetAreaRadius around defendingStartingPos). Once a combatant of
// targetTeams stands in it, the first soldier of commandTeams within
// commandAreaRadius of attackingStartingPos whose captain accepts becomes
// the zone's captain and hands out its routes and positions; once the area
// is empty at a check, the captain ends the orders.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class CaptainScript;
class FlankingRoute;

class CommandCenter : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> attackingStartingPos;
  eng::Handle<eng::Transform> defendingStartingPos;
  std::vector<eng::Handle<FlankingRoute>> flankingRoutes;
  std::vector<eng::Handle<eng::Transform>> suppressingPositions;
  float visualizationRadius = 0.5f;
  std::vector<int> targetTeams;
  std::vector<int> commandTeams;
  float checkInterval = 1.0f;
  float targetAreaRadius = 20.0f;
  float commandAreaRadius = 50.0f;
  bool showGizmos = false;
  float timeTillNextCheck = 1.0f;
  bool currentlyCommanding = false;
  eng::Handle<CaptainScript> currentCaptain;

  void update() override;
  void TryToStartCommand();
  void TryToEndCommand();

 private:
  bool areaTaken() const;
};

}  // namespace Marlowen
