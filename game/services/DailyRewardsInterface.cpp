/*
 * Runs the daily-rewards window: builds a tile for each prize, paints the tiles from the calendar,
 * credits claimed prizes and shows the countdown. onEnable subscribes to the calendar found in
 * awake, start builds the tiles, and OnInitialize then opens the window and starts the per-frame
 * routine. A click goes to the calendar's ClaimPrize, which calls back into OnClaimPrize before
 * UpdateUI repaints. UpdateUI and CheckTimeDifference share readyToClaim, which halts the
 * countdown while a prize is waiting.
 */
#include "game/services/DailyRewardsInterface.h"

#include "engine/core/DeveloperBuild.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/DailyRewardsManager.h"

namespace Harrowby {
namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

void onClick(const eng::Handle<eng::Button>& b, std::function<void()> fn) {
  if (eng::Button* button = b.get()) button->onClick.addListener(std::move(fn));
}

}  // namespace

DailyRewardsInterface::DailyRewardsInterface() {
  method("resetDailyRewards", [this] { resetDailyRewards(); });
  method("UpdateUI", [this] { UpdateUI(); });
  method("OnClaimClick", [this] { OnClaimClick(); });
}

DailyRewardsManager* DailyRewardsInterface::manager() const {
  return gameObject().getComponentInChildren<DailyRewardsManager>(true);
}

void DailyRewardsInterface::awake() {
  // Stays hidden until OnInitialize knows that the calendar has a time.
  show(canvas, false);
  dailyRewards = gameObject().getComponent<DailyRewards>();
}

void DailyRewardsInterface::onEnable() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  // Both listeners hold a plain `this`, so their ids are kept for onDisable to remove them.
  claimListener_ = calendar->onClaimPrize.add([this](int day) { OnClaimPrize(day); });
  readyListener_ = calendar->onInitialize.add([this](bool error, const std::string& m) { OnInitialize(error, m); });
  // Remembered separately so that onDisable removes the ids from the same calendar that issued
  // them.
  subscribed_ = calendar;
}

void DailyRewardsInterface::onDisable() {
  if (DailyRewards* calendar = subscribed_.get()) {
    calendar->onClaimPrize.remove(claimListener_);
    calendar->onInitialize.remove(readyListener_);
  }
  subscribed_.reset(nullptr);
}

void DailyRewardsInterface::start() {
  // The tiles have to exist before OnInitialize paints them; the calendar's startUp waits one
  // frame for this.
  buildTiles();
  const bool debug = eng::kDeveloperBuild && isDebug;
  show(panelDebug, debug);
  if (eng::Button* b = buttonClose.get()) b->gameObject().setActive(false);
  onClick(buttonClaim, [this] { OnClaimClick(); });
  onClick(buttonCloseReward, [this] {
    show(panelReward, false);
    // Closing the prize panel also closes the whole window when keepOpen is false.
    if (DailyRewards* calendar = dailyRewards.get()) show(canvas, calendar->keepOpen);
  });
  onClick(buttonClose, [this] { show(canvas, false); });
  onClick(buttonCloseWindow, [this] { show(canvas, false); });
  if constexpr (eng::kDeveloperBuild) {
    if (!debug) return;
    onClick(buttonAdvanceDay, [this] {
      // Adds one whole day as CheckRewards counts them; UpdateUI then recomputes what is
      // claimable.
      if (DailyRewards* calendar = dailyRewards.get()) calendar->debugTime += std::chrono::hours(24);
      UpdateUI();
    });
    onClick(buttonAdvanceHour, [this] {
      if (DailyRewards* calendar = dailyRewards.get()) calendar->debugTime += std::chrono::hours(1);
      UpdateUI();
    });
    onClick(buttonReset, [this] { resetDailyRewards(); });
    onClick(buttonReloadScene, [this] { world().loadScene(world().activeScene().buildIndex); });
  }
}

void DailyRewardsInterface::buildTiles() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  for (int i = 0; i < static_cast<int>(calendar->rewards.size()); ++i) {
    const bool seventh = i == 6;
    if (seventh) {
      if (DailyRewardsManager* m = manager()) {
        // A stored day above 6 means that the seventh prize has been claimed. The manager is
        // called before GetReward below, so a prize it sets for day 7 is the one the tile
        // receives.
        if (eng::Prefs::getInt(calendar->lastRewardKey(), 0) > 6)
          m->setDay7PrevGun();
        else
          m->setDay7();
      }
    }
    const std::string& name = seventh ? dailyRewardPrefab7th : dailyRewardPrefab;
    eng::Transform* parent = seventh ? parentFor7thElement.get() : dailyRewardsGroup.get();
    eng::GameObject* copy = world().hasTemplate(name) ? world().instantiate(name, parent) : nullptr;
    DailyRewardUI* tile = copy ? copy->getComponent<DailyRewardUI>() : nullptr;
    // A missing template costs only its own day; the remaining tiles are still built.
    if (!tile) {
      eng::Log::error("Daily rewards window: no tile template \"" + name + "\" with a tile on its root");
      continue;
    }
    copy->transform().setLocalScale({1, 1, 1});
    copy->transform().setLocalPosition({0, 0, 0});
    copy->name = "Day " + std::to_string(i + 1);
    tile->day = i + 1;
    tile->reward = calendar->GetReward(i + 1);
    // Every tile makes the same claim: the calendar's available day is claimed, whichever tile was
    // pressed. With nothing available, ClaimPrize only logs an error and recomputes.
    if (eng::Button* b = copy->getComponent<eng::Button>()) b->onClick.addListener([this] { OnClaimClick(); });
    // Reads day and reward, so both are set first.
    tile->Initialize();
    dailyRewardsUI.push_back(tile);
  }
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& message) {
  if (error) {
    eng::Log::info("Daily rewards stay hidden: " + message);
    return;
  }
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  const bool keepOpen = calendar->keepOpen;
  const int available = calendar->availableReward;
  UpdateUI();
  show(canvas, keepOpen || available > 0);
  CheckTimeDifference();
  // If the calendar reports ready again, a second tick beside the first would advance its time
  // twice per frame.
  stopRoutine("tick");
  startRoutine(tick(), "tick");
}

eng::Routine DailyRewardsInterface::tick() {
  while (true) {
    co_await eng::nextFrame();
    // The time moves first, so the countdown below is worked out for this frame.
    if (DailyRewards* calendar = dailyRewards.get()) calendar->TickTime();
    CheckTimeDifference();
  }
}

void DailyRewardsInterface::setDay7RewardUI(DailyRewardUI& tile) {
  eng::Log::info("day7Set");
  if (DailyRewardsManager* m = manager()) m->setDay7();
  // The tile holds its own copy of the prize, so it is fetched again after the manager's call and
  // drawn anew by Initialize.
  if (DailyRewards* calendar = dailyRewards.get()) tile.reward = calendar->GetReward(7);
  tile.Initialize();
}

void DailyRewardsInterface::UpdateUI() {
  // Lowered first: this pass answers the request, and CheckTimeDifference does not repeat it.
  UIHandlerV2::shouldUpdateDailyRewardUI = false;
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  calendar->CheckRewards();
  bool claimable = false;
  for (const auto& handle : dailyRewardsUI) {
    DailyRewardUI* tile = handle.get();
    if (!tile) continue;
    // With lastReward 3 and availableReward 4, days 1 to 3 become claimed, 4 available and 5 to 7
    // unavailable. This test comes first because day 4 is also greater than lastReward. An
    // availableReward of 0 matches no tile, as days start at 1.
    if (tile->day == calendar->availableReward) {
      tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
      claimable = true;
    } else if (tile->day > calendar->lastReward) {
      tile->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
      if (tile->day == 7) setDay7RewardUI(*tile);
    } else {
      tile->state = DailyRewardState::CLAIMED;
    }
    tile->Refresh();
  }
  if (eng::Button* b = buttonClaim.get()) b->gameObject().setActive(claimable);
  // When nothing is claimable the text is left to CheckTimeDifference, which writes the countdown.
  if (claimable)
    if (eng::Text* t = textTimeDue.get()) t->text = "You can claim your reward!";
  readyToClaim = claimable;
}

void DailyRewardsInterface::CheckTimeDifference() {
  // Keeps the countdown from overwriting the claim message.
  if (readyToClaim) return;
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  const auto d = calendar->GetTimeDifference();
  if (d > std::chrono::seconds(0)) {
    if (eng::Text* t = textTimeDue.get())
      t->text = fmt::format("Come back in {} for your next reward", DailyRewards::GetFormattedTime(d));
  } else {
    // Ends the per-frame checks until readyToClaim is lowered again. The tiles are repainted here
    // only when shouldUpdateDailyRewardUI asks for it, and UpdateUI then sets readyToClaim afresh
    // from the calendar.
    readyToClaim = true;
    if (UIHandlerV2::shouldUpdateDailyRewardUI) UpdateUI();
  }
}

void DailyRewardsInterface::OnClaimClick() {
  // OnClaimPrize runs inside this call, so the prize is credited and its panel shown before the
  // tiles are repainted.
  if (DailyRewards* calendar = dailyRewards.get()) calendar->ClaimPrize();
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  // Called from within the calendar's batch, so the preferences written below are stored together
  // with the claim. An exception thrown here makes ClaimPrize abandon the claim.
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  const Reward r = calendar->GetReward(day);
  if (eng::Image* image = imageReward.get()) image->sprite = r.sprite;
  if (eng::Text* t = textReward.get())
    t->text = r.reward >= 1 ? fmt::format("You got {} {}!", r.reward, r.unit) : fmt::format("You got {}!", r.unit);
  show(panelReward, true);
  if (r.unit == PrefKeys::SRS_A2 || r.unit == PrefKeys::AM_Rifle) {
    // A weapon has no amount to add: its unit is itself the key under which it is marked as
    // purchased.
    eng::Prefs::setString(r.unit, PrefValues::Purchased);
  } else if (r.unit == "Health Kits") {
    // With no count stored, 5 is taken as the present one: a prize of 3 then stores 8. Grenades
    // follow the same rule.
    eng::Prefs::setInt(PrefKeys::Total_HealthKits, eng::Prefs::getInt(PrefKeys::Total_HealthKits, 5) + r.reward);
  } else if (r.unit == "Grenades") {
    eng::Prefs::setInt(PrefKeys::TotalGrenades, eng::Prefs::getInt(PrefKeys::TotalGrenades, 5) + r.reward);
  } else if (r.unit == "Coins") {
    PlayerPrefManager::setPlayerCash(r.reward);
    // The manager or its menu may be absent; the top bar is then simply not refreshed.
    if (DailyRewardsManager* m = manager())
      if (UIHandlerV2* menu = m->uiHandler.get()) menu->updateALLTopBarText();
  }
}

void DailyRewardsInterface::resetDailyRewards() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  calendar->Reset();
  // Reset removes only the stored keys, so these two fields are put back by hand. lastReward and
  // availableReward follow at the next CheckRewards, which finds no stored time and offers day 1.
  calendar->debugTime = std::chrono::hours(0);
  calendar->lastRewardTime = eng::Calendar::earliest();
  readyToClaim = false;
}

}  // namespace Harrowby
