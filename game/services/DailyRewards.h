#pragma once
// The daily-rewards calendar: seven prizes, one claimable 24 hours after
// the last claim. Coming back within six whole days continues the series;
// after seven or more it starts again at day 1. Whole days count the
// absolute difference, so a clock set back counts like one set forward.
//
// A claim and everything its listeners credit are stored in one batch: the
// store holds the claim with its prize or neither.
//
// The debug time offset (`debugTime`, stored as "DebugTime") exists only in
// developer builds; a player's build never reads or writes it.

#include <chrono>
#include <string>
#include <vector>

#include "game/services/DailyRewardsCore.h"
#include "game/services/Reward.h"

namespace Harrowby {

class DailyRewards : public DailyRewardsCore<DailyRewards> {
 public:
  /// The seven prizes, day 1 first.
  std::vector<Reward> rewards;
  /// Time of the last claim.
  Instant lastRewardTime = eng::Calendar::earliest();
  /// The day that can be claimed now (1-based), or 0.
  int availableReward = 0;
  /// The last day claimed (0 for none).
  int lastReward = 0;
  /// Keep the window open even when nothing can be claimed.
  bool keepOpen = true;
  /// Restart the series after an absence of seven days or more.
  bool resetPrize = true;
  /// Raised with the day when it is claimed, before the claim is stored.
  Event<int> onClaimPrize;
  /// Added to `now` (developer builds only; whole hours).
  std::chrono::hours debugTime{0};

  DailyRewards();
  void start() override;

  /// rewards[day - 1]; an empty prize (logged) outside the list.
  Reward GetReward(int day) const;
  void ClaimPrize();
  void CheckRewards();
  /// Time until the next claim.
  eng::Calendar::Duration GetTimeDifference() const;
  /// Forgets the claims.
  void Reset();

  std::string lastRewardTimeKey() const;
  std::string lastRewardKey() const;
  std::string debugTimeKey() const;

 protected:
  void resumed() override { CheckRewards(); }

 private:
  eng::Routine startUp();
  Instant shiftedNow() const { return now + debugTime; }
};

}  // namespace Harrowby
