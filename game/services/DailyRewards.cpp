/*
 * Works out which day's prize can be claimed from two stored values, the last day claimed and the
 * time of that claim. startUp obtains the current time and runs CheckRewards before it tells the
 * listeners that the calendar is ready. ClaimPrize credits and stores a claim, then runs
 * CheckRewards again, which reads the store afresh, so the fields follow what was really saved.
 */
#include "game/services/DailyRewards.h"

#include <cmath>
#include <exception>

#include "engine/core/DeveloperBuild.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace Harrowby {
namespace {

std::string rewardText(const Reward& r) {
  return r.reward >= 1 ? fmt::format("{} {}", r.reward, r.unit) : r.unit;
}

}  // namespace

DailyRewards::DailyRewards() {
  method("ClaimPrize", [this] { ClaimPrize(); });
  method("CheckRewards", [this] { CheckRewards(); });
  method("Reset", [this] { Reset(); });
}

std::string DailyRewards::lastRewardTimeKey() const { return PrefKeys::calendarKey(PrefKeys::LastRewardTime, instanceId); }
std::string DailyRewards::lastRewardKey() const { return PrefKeys::calendarKey(PrefKeys::LastReward, instanceId); }
std::string DailyRewards::debugTimeKey() const { return PrefKeys::calendarKey(PrefKeys::DebugTime, instanceId); }

void DailyRewards::start() { startRoutine(startUp(), "startUp"); }

eng::Routine DailyRewards::startUp() {
  // The window's tiles are built when it starts, in this same frame.
  co_await eng::nextFrame();
  co_await InitializeDate();
  // `now` was not set, so CheckRewards is skipped and the listeners get the reason instead.
  if (isErrorConnect) {
    onInitialize.invoke(true, errorMessage);
    co_return;
  }
  if constexpr (eng::kDeveloperBuild) debugTime = std::chrono::hours(eng::Prefs::getInt(debugTimeKey(), 0));
  // Must come before the event: the window reads availableReward while handling it.
  CheckRewards();
  onInitialize.invoke(false, "");
}

Reward DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) {
    eng::Log::error(fmt::format("Daily reward of day {} asked for: the calendar has {} days", day, rewards.size()));
    return {};
  }
  return rewards[static_cast<size_t>(day - 1)];
}

void DailyRewards::CheckRewards() {
  const std::string stored = eng::Prefs::getString(lastRewardTimeKey(), "");
  lastReward = eng::Prefs::getInt(lastRewardKey(), 0);
  const int days = static_cast<int>(rewards.size());
  // No stored time means nothing has been claimed yet, so the series begins at day 1.
  if (stored.empty()) {
    availableReward = 1;
    return;
  }
  const eng::Calendar::Parsed parsed = eng::Calendar::parseRoundTrip(stored);
  if (!parsed) {
    // A claim time that cannot be read loses the player nothing: the next
    // day of the series is offered, and claiming it stores a sound time.
    eng::Log::error(fmt::format("Daily rewards: the stored claim time {} cannot be read ({}); the next day is offered",
                                lastRewardTimeKey(), parsed.error));
    lastRewardTime = eng::Calendar::earliest();
    // With seven prizes a stored 3 offers day 4, while 7 or a negative number falls back to 0 and
    // offers day 1.
    if (lastReward < 0 || lastReward >= days) lastReward = 0;
    availableReward = lastReward + 1;
    return;
  }
  lastRewardTime = *parsed.utc;
  const double hours = std::chrono::duration<double, std::ratio<3600>>(shiftedNow() - lastRewardTime).count();
  // The fraction is cut off: 23.9 hours give 0 and nothing to claim, 30 hours give 1, 167 hours
  // give 6 and still continue the series, 168 hours give 7.
  const long long wholeDays = static_cast<long long>(std::abs(hours) / 24.0);
  if (wholeDays == 0) {
    availableReward = 0;
  } else if (wholeDays <= 6) {
    // The series was completed, or the stored day is out of range, so it begins again.
    if (lastReward >= days || lastReward < 0) {
      availableReward = 1;
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
    }
  } else if (resetPrize) {
    availableReward = 1;
    lastReward = 0;
  }
}

eng::Calendar::Duration DailyRewards::GetTimeDifference() const {
  // Equals the last claim plus 24 hours minus the shifted time: a claim at 10:00 seen at 15:00
  // leaves 19 hours. It is zero or negative once the wait is over.
  return (lastRewardTime - now - debugTime) + std::chrono::hours(24);
}

void DailyRewards::ClaimPrize() {
  if (availableReward >= 1) {
    // Copied so that the day stays the same for the event, the log and the store, even if a
    // listener causes availableReward to be recomputed.
    const int day = availableReward;
    try {
      // The listeners credit the prize; the claim is stored with it.
      eng::Prefs::batch([&] {
        // A listener that throws skips the writes below and ends in the catch block.
        onClaimPrize.invoke(day);
        eng::Log::info(fmt::format("ID {} Reward [{}] Claimed!", instanceId, rewardText(GetReward(day))));
        eng::Prefs::setInt(lastRewardKey(), day);
        // The shifted time is stored because CheckRewards compares it with the shifted time later.
        eng::Prefs::setString(lastRewardTimeKey(),
                              eng::Calendar::roundTripLocal(shiftedNow(), eng::Calendar::localOffset()));
        if constexpr (eng::kDeveloperBuild)
          eng::Prefs::setInt(debugTimeKey(), static_cast<int>(debugTime.count()));
      });
    } catch (const std::exception& e) {
      eng::Log::error(fmt::format("Daily reward of day {} not claimed, nothing stored: {}", day, e.what()));
    }
  } else {
    eng::Log::error("Error! The player is trying to claim the same reward twice.");
  }
  // After a stored claim this finds zero whole days and sets availableReward to 0; after a failed
  // one the day is still on offer.
  CheckRewards();
}

void DailyRewards::Reset() {
  // Only the stored keys go; the fields keep their values until the caller resets them or
  // CheckRewards runs.
  eng::Prefs::batch([&] {
    eng::Prefs::deleteKey(lastRewardKey());
    eng::Prefs::deleteKey(lastRewardTimeKey());
    eng::Prefs::deleteKey(debugTimeKey());
  });
}

}  // namespace Harrowby
