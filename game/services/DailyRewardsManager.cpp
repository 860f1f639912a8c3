/*
 * Reacts to prize claims announced by the calendar and decides which gift stands in its day-7
 * slot. While enabled it listens for claims; each one schedules the window to close, records the
 * claimed unit, then starts a coin burst or, on day 7, moves a stored rotation index on. setDay7
 * turns that index into the next gift, and setDay7PrevGun uses the recorded unit to bring back the
 * last one. Both overwrite entry 6 of the calendar's reward list.
 */
#include "game/services/DailyRewardsManager.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/CollectEffect.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerPrefManager.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/DailyRewards.h"
#include "game/services/DailyRewardsInterface.h"

DailyRewardsManager::DailyRewardsManager() {
  method("closeRewardPanel", [this] { closeRewardPanel(); });
  method("setDay7", [this] { setDay7(); });
  method("setDay7PrevGun", [this] { setDay7PrevGun(); });
}

Harrowby::DailyRewards* DailyRewardsManager::calendar() const { return Harrowby::DailyRewards::GetInstance(0); }

void DailyRewardsManager::onEnable() {
  Harrowby::DailyRewards* c = calendar();
  if (!c) return;
  listener_ = c->onClaimPrize.add([this](int day) { OnClaimPrizeDailyRewards(day); });
  subscribed_ = c;
}

// The listener is removed from the calendar that took it, held in subscribed_, because its number
// has meaning only there; a fresh lookup could return another calendar. If that calendar is gone,
// there is nothing to remove.
void DailyRewardsManager::onDisable() {
  if (Harrowby::DailyRewards* c = subscribed_.get()) c->onClaimPrize.remove(listener_);
  subscribed_.reset(nullptr);
}

void DailyRewardsManager::OnClaimPrizeDailyRewards(int day) {
  // The call goes by name, so this text must match the one registered in the constructor.
  invoke("closeRewardPanel", 1.0f);
  Harrowby::DailyRewards* c = subscribed_.get();
  const Harrowby::Reward r = c ? c->GetReward(day) : Harrowby::Reward{};
  PlayerPrefManager::saveCurrentClamedAsPrevious(r.unit);
  if (day != 7) {
    enableCoinsAnimation(day);
  } else {
    // The index moves only on a claim, so setDay7 gives the same slot until then. A negative
    // stored value counts as 0 and becomes 1.
    const int at = PlayerPrefManager::getDay7GiftsIndex();
    // 0 -> 1 -> 2 -> 3 -> 4 -> 3 -> 4 ...
    PlayerPrefManager::saveDay7GiftsIndex(at < 4 ? std::max(at, 0) + 1 : 3);
  }
  eng::Log::info(fmt::format("{} {}", r.unit, r.reward));
  eng::Prefs::save();
  if (UIHandlerV2* menu = uiHandler.get())
    if (eng::Transform* first = menu->transform().child(0))
      if (eng::AudioSource* sound = first->gameObject().getComponent<eng::AudioSource>()) sound->play();
}

void DailyRewardsManager::setDay7() {
  Harrowby::DailyRewards* c = calendar();
  if (!c || c->rewards.size() < 7) return;
  // A gun counts as owned when the stored text under its unit name equals purchasedString, so
  // renaming the unit also changes the key that is looked up.
  const auto owned = [this](const Harrowby::Reward& gun) { return eng::Prefs::getString(gun.unit) == purchasedString; };
  Harrowby::Reward gift;
  // Ownership replaces the gift but not the index: with gun1 owned, index 0 gives health kits and
  // the claim still leads to index 1. Index 4 takes the default branch, so 3, 4, 3 gives grenades,
  // health kits, grenades.
  switch (PlayerPrefManager::getDay7GiftsIndex()) {
    case 0: gift = owned(gun1) ? healthkits : gun1; break;
    case 1: gift = owned(gun2) ? grenades : gun2; break;
    case 2: gift = healthkits; break;
    case 3: gift = grenades; break;
    default: gift = healthkits; break;
  }
  c->rewards[6] = gift;
}

void DailyRewardsManager::setDay7PrevGun() {
  Harrowby::DailyRewards* c = calendar();
  if (!c || c->rewards.size() < 7) return;
  // A stored unit that matches none of the four gifts leaves day 7 as it was.
  const std::string previous = PlayerPrefManager::day7GiftLastPreviousReward();
  for (const Harrowby::Reward* r : {&gun1, &gun2, &healthkits, &grenades})
    if (r->unit == previous) c->rewards[6] = *r;
}

void DailyRewardsManager::closeRewardPanel() {
  eng::Log::info("closeRewardPanel invoked");
  if (Harrowby::DailyRewardsInterface* window = dailyRewardsInterface.get())
    if (eng::GameObject* w = window->canvas.get()) w->setActive(false);
}

void DailyRewardsManager::enableCoinsAnimation(int day) {
  eng::Log::info(fmt::format("daily reward day: {}", day));
  eng::CollectEffect* effect = coinsAnimation.get();
  // Day 0 wraps to a huge index here, so the range checks below must come before the list is read.
  const size_t at = static_cast<size_t>(day - 1);
  if (!effect || day < 1 || at >= coinsAnimationFromTarget.size()) return;
  if (eng::RectTransform* from = coinsAnimationFromTarget[at].get()) {
    const eng::Vec3 p = from->transform().position();
    effect->burst(15, "coin", {p.x, p.y});
  }
}
