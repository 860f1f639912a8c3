#pragma once
// Sets up a soldier's outline effect (an eng::Outline on the same object,
// built switched off): on devices of tier 3 and above it is switched on
// with its materials; in team deathmatch team mates (tagged "Player") and
// opponents get fills of their own, so the two sides read apart.

#include "engine/core/Behaviour.h"

class TeamOutline : public eng::Behaviour {
 public:
  static constexpr const char* kFill = "Materials/OutlineFill";
  static constexpr const char* kTeamMateFill = "Materials/OutlineFillTDMTeammate";
  static constexpr const char* kEnemyFill = "Materials/OutlineFillTDMEnemy";
  static constexpr const char* kMask = "Materials/OutlineMask";

  void awake() override;
};
