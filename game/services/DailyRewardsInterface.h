#pragma once
// The daily-rewards window: seven day tiles built from their templates, the
// claim button, the prize panel and the status line ("You can claim your
// reward!" or the time to the next claim). It opens once the calendar on
// the same object is ready and a day can be claimed (or always, with the
// calendar's `keepOpen`); when the network time failed it stays hidden.
//
// The prize of a claim is credited here, by its name. The debug panel and
// its buttons (advance a day or an hour, reset, reload) exist only in
// developer builds.
//
// Named methods: "resetDailyRewards", "UpdateUI", "OnClaimClick".

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/services/DailyRewardUI.h"
#include "game/services/DailyRewards.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
}  // namespace eng

class DailyRewardsManager;

namespace Harrowby {

class DailyRewardsInterface : public eng::Behaviour {
 public:
  /// The window.
  eng::Handle<eng::GameObject> canvas;
  /// Template names of the tiles of days 1-6 and of day 7.
  std::string dailyRewardPrefab;
  std::string dailyRewardPrefab7th;
  bool isDebug = false;
  eng::Handle<eng::GameObject> panelDebug;
  eng::Handle<eng::Button> buttonAdvanceDay;
  eng::Handle<eng::Button> buttonAdvanceHour;
  eng::Handle<eng::Button> buttonReset;
  eng::Handle<eng::Button> buttonReloadScene;
  /// The prize panel.
  eng::Handle<eng::GameObject> panelReward;
  eng::Handle<eng::Text> textReward;
  eng::Handle<eng::Button> buttonCloseReward;
  eng::Handle<eng::Image> imageReward;
  eng::Handle<eng::Button> buttonClaim;
  eng::Handle<eng::Button> buttonClose;
  eng::Handle<eng::Button> buttonCloseWindow;
  /// The status line.
  eng::Handle<eng::Text> textTimeDue;
  /// Parent of the tiles of days 1-6.
  eng::Handle<eng::Transform> dailyRewardsGroup;
  /// Parent of the day-7 tile.
  eng::Handle<eng::Transform> parentFor7thElement;
  bool readyToClaim = false;
  std::vector<eng::Handle<DailyRewardUI>> dailyRewardsUI;
  eng::Handle<DailyRewards> dailyRewards;

  DailyRewardsInterface();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

  /// The menu's full reset: the calendar forgets its claims.
  void resetDailyRewards();
  void UpdateUI();
  void CheckTimeDifference();
  /// A claim by the claim button or a tile.
  void OnClaimClick();
  void OnClaimPrize(int day);
  void OnInitialize(bool error, const std::string& message);

 private:
  eng::Routine tick();
  void buildTiles();
  void setDay7RewardUI(DailyRewardUI& tile);
  DailyRewardsManager* manager() const;
  int claimListener_ = 0;
  int readyListener_ = 0;
  eng::Handle<DailyRewards> subscribed_;
};

}  // namespace Harrowby
