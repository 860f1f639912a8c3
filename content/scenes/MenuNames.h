#pragma once
// Object names of the main menu scene that scenarios, the autopilot and
// tests address. The level buttons are named by their level number.

#include <string_view>

namespace eng {
class World;
}

namespace content {

inline constexpr std::string_view kMenuPlayButton = "Menu Next";
inline constexpr std::string_view kMenuQuitButton = "Quit";
inline constexpr std::string_view kModeBackButton = "Mode Back";
inline constexpr std::string_view kModeNextButton = "Mode Next";
inline constexpr std::string_view kClassicModeCard = "Classic Mode";
inline constexpr std::string_view kTdmModeCard = "TDM Mode";
inline constexpr std::string_view kSniperModeCard = "Sniper Mode";
inline constexpr std::string_view kClassicBackButton = "Classic Back";
inline constexpr std::string_view kPlayLevelButton = "Play Level";
inline constexpr std::string_view kLevelInfoTitle = "Level Info Title";
inline constexpr std::string_view kTdmBackButton = "TDM Back";
inline constexpr std::string_view kTdmPlayButton = "TDM Play";
inline constexpr std::string_view kProfileBackButton = "Profile Back";

/// A test scene that leaves what "Home" from a classic level leaves and
/// loads the main menu.
inline constexpr const char* kMenuReturnTestScene = "Menu Return Test";
void buildMenuReturnTest(eng::World& world);

}  // namespace content
