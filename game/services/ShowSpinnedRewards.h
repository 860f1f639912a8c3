#pragma once
// The panel that reveals the held wheel prizes one by one (0.6 s apart)
// before the claim button shows.
//
// Named methods: "ShowAllSpinnedRewards", "OnClickClaim"; routine
// "ShowRewardsWithDelay".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/services/PickerWheel.h"

class ShowSpinnedRewards : public eng::Behaviour {
 public:
  /// A reveal slot; the same fields as the wheel's row.
  using SpinnedRewards = EarnedRwards;

  eng::Handle<PickerWheel> pickerWheel;
  /// Six slots.
  std::vector<SpinnedRewards> spinnedRewards;
  /// The panel.
  eng::Handle<eng::GameObject> myCanvasObject;
  eng::Handle<eng::GameObject> claimButton;

  ShowSpinnedRewards();
  void ShowAllSpinnedRewards();
  void OnClickClaim();

 private:
  eng::Routine ShowRewardsWithDelay();
};
