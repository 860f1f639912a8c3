#pragma once
// The main menu's reward panels: the daily-rewards calendar window and the
// spin wheel with its reveal panel, with the prize tables of
// content/data/rewards.json.

#include <string_view>

namespace eng {
class World;
}
class UIHandlerV2;

namespace content {

/// Object names scenarios and tests address.
inline constexpr std::string_view kDailyRewardsRoot = "Daily Rewards";
inline constexpr std::string_view kDailyRewardsWindow = "Daily Rewards Window";
inline constexpr std::string_view kDailyClaimButton = "Claim Daily Reward";
inline constexpr std::string_view kDailyCloseButton = "Close Daily Rewards";
inline constexpr std::string_view kDailyTimeDue = "Daily Time Due";
inline constexpr std::string_view kSpinButton = "Spin";
inline constexpr std::string_view kWatchVideoForSpinButton = "Watch Video For Spin";
inline constexpr std::string_view kPreClaimSpinButton = "Show Spin Rewards";
inline constexpr std::string_view kClaimSpinButton = "Claim Spin Rewards";
inline constexpr std::string_view kSpinVideoCount = "Spin Video Count";
inline constexpr std::string_view kSpinRemainingTime = "Spin Remaining Time";

/// Adds the calendar window (as the menu's daily-reward object) and the
/// wheel (on the main menu screen) to the menu scene being built.
void addMenuRewardsPanels(eng::World& world, UIHandlerV2& menu);

}  // namespace content
