#pragma once
// The names the pause, complete and failed panels route their buttons by,
// into the hub's GamePlayButtonsHandler (the hub's result buttons live in
// GamePlayButtonsHandler.cpp).

namespace result_buttons {

inline constexpr const char* kThanks = "Thanks";
inline constexpr const char* kRateUS = "RateUS";
inline constexpr const char* kRestart = "Restart";
inline constexpr const char* kResume = "Resume";
inline constexpr const char* kDoubleReward = "DoubleReward";
inline constexpr const char* kHome = "Home";
inline constexpr const char* kNext = "Next";

/// Seconds after a granted doubled reward in which another is refused.
inline constexpr double kDoubleRewardCooldown = 30.0;

}  // namespace result_buttons
