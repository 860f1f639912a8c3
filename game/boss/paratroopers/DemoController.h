#pragma once
// A paratrooper's parachute rig: it joins the canopy to the body, keeps the
// canopy from colliding with the body, and 0.3 s of real time after it
// starts pushes the rig to one side or the other, so paratroopers dropped
// one after another drift apart. At the landing the soldier calls
// "DropParachute": the canopy comes loose and falls away.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Character;
class ParachuteController;

class DemoController : public eng::Behaviour {
 public:
  eng::Handle<Character> character;
  eng::Handle<ParachuteController> parachute;
  /// Push the rig sideways after the jump.
  bool randomInitPosition = true;

  /// The sideways push, m/s² over one physics step, whatever the mass.
  static constexpr float kDriftAcceleration = 200.0f;

  DemoController();
  void start() override;

  void DropParachute();

 private:
  eng::Routine join();
};
