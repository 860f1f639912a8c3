#pragma once
// One day's tile of the daily-rewards window: the day, the prize and
// whether it is claimed, claimable now or still to come.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/services/Reward.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace Harrowby {

enum class DailyRewardState { UNCLAIMED_AVAILABLE, UNCLAIMED_UNAVAILABLE, CLAIMED };

class DailyRewardUI : public eng::Behaviour {
 public:
  /// The claimed overlay.
  eng::Handle<eng::GameObject> claimedFadeCheck;
  /// Show the prize's name after its amount.
  bool showRewardName = false;
  eng::Handle<eng::Text> textDay;
  eng::Handle<eng::Text> textReward;
  /// One picture per day position; day 7 uses the first, whose first four
  /// children picture "SRS A2", "AM Rifle", "Health Kits" and "Grenades".
  std::vector<eng::Handle<eng::Image>> imageReward;
  eng::Handle<eng::GameObject> buttonUnavailable;
  eng::Handle<eng::GameObject> buttonAvailable;
  /// The pointer hint of day 1 (may be absent).
  eng::Handle<eng::GameObject> HandTutorial;
  /// 1-based.
  int day = 1;
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  void Initialize();
  void Refresh();
};

}  // namespace Harrowby
