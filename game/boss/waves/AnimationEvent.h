#pragma once
// Animation events of the boss scene's animated objects: they destroy or
// hide their own object, or spawn vehicles on whichever directors the scene
// holds ("Destroy", "disableThis", "EnableAiVehical").

#include "engine/core/Behaviour.h"

class AnimationEvent : public eng::Behaviour {
 public:
  bool JeepEnable = false;
  bool Jeep1Enable = false;
  bool TruckEnable = false;
  bool MiniTankEnable = false;
  bool BossShip = false;

  AnimationEvent();
  void Destroy();
  void disableThis();
  /// For each flag set, the spawners it names on each director present.
  void EnableAiVehical();
};
