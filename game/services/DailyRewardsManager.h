#pragma once
// The game's listener of daily-reward claims, under the calendar window:
// the day-7 gift rotation (first gun, second gun, health kits, grenades,
// then health kits and grenades in turn; a gun already owned gives the
// stock instead), the coin burst of days 1-6, and closing the window a
// second after a claim.
//
// Named methods: "closeRewardPanel", "setDay7", "setDay7PrevGun".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/services/Reward.h"

namespace eng {
class AudioSource;
class CollectEffect;
class RectTransform;
}  // namespace eng

namespace Harrowby {
class DailyRewards;
class DailyRewardsInterface;
}  // namespace Harrowby

class UIHandlerV2;

class DailyRewardsManager : public eng::Behaviour {
 public:
  /// The menu shows its daily-reward panel once when it starts while this is
  /// set, and clears it; gameplay sets it on its way back to the menu.
  static inline bool shouldShowDailyReward = true;

  /// Where each day's coin burst starts, one per day.
  std::vector<eng::Handle<eng::RectTransform>> coinsAnimationFromTarget;
  eng::Handle<UIHandlerV2> uiHandler;
  Harrowby::Reward gun1{"SRS A2", 0, "Day7 SRS A2"};
  Harrowby::Reward gun2{"AM Rifle", 0, "Day7 AM Rifle"};
  Harrowby::Reward healthkits{"Health Kits", 3, "Day7 Health Kits"};
  Harrowby::Reward grenades{"Grenades", 3, "Day7 Grenades"};
  eng::Handle<Harrowby::DailyRewardsInterface> dailyRewardsInterface;
  std::string purchasedString = "Purchased";
  /// The coin burst.
  eng::Handle<eng::CollectEffect> coinsAnimation;

  DailyRewardsManager();
  void onEnable() override;
  void onDisable() override;

  void OnClaimPrizeDailyRewards(int day);
  /// Puts the rotation's gift into day 7.
  void setDay7();
  /// Puts the gift claimed last into day 7, so a claimed day 7 shows it.
  void setDay7PrevGun();
  void closeRewardPanel();
  void enableCoinsAnimation(int day);

 private:
  Harrowby::DailyRewards* calendar() const;
  eng::Handle<Harrowby::DailyRewards> subscribed_;
  int listener_ = 0;
};
