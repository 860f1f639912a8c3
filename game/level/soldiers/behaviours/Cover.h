#pragma once
// The tactical soldier's combat behaviour: take cover against the target,
// hide there, step to the firing position while the gun fires a volley (when
// firing from cover is allowed), stay a random while and leave when the time
// is up, the cover stops hiding it or its path turns partial (except while
// the kill camera runs); with no cover found for maxTimeTilNoCoverCharge
// seconds it charges like ChargeTarget.

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/level/soldiers/CustomAIBehaviour.h"

namespace Marlowen {

class Cover : public CustomAIBehaviour {
 public:
  float maxTimeInCover = 10.0f;
  float minTimeInCover = 5.0f;
  /// Squared when created.
  float minDistToTargetIfNotInCover = 5.0f;
  float maxTimeTilNoCoverCharge = 3.0f;
  float currentTimeTilNoCoverCharge = 3.0f;
  /// Seconds left of the stay.
  float timeInCover = 0.0f;

  void Initiate() override;
  void AICycle() override;
  void EachFrame() override;
  void OnEndBehaviour() override;

  void LeaveCover();

 private:
  void takeCover();
  void charge();
  eng::Routine CoverTimer();
  bool timerRunning_ = false;
};

}  // namespace Marlowen
