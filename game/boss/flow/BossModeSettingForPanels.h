#pragma once
// A row of the shared level-complete panel that moves when the panel shows
// in a boss level: the headshot row hides, the reward, total and
// double-reward rows move to the boss layout. The first flag set wins.

#include "engine/core/Behaviour.h"

class BossModeSettingForPanels : public eng::Behaviour {
 public:
  bool isHeadShotContent = false;
  bool isLevelRewardContent = false;
  bool totalCashContent = false;
  bool doubleRewardButton = false;

  void onEnable() override;
};
