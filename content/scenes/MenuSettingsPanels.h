#pragma once
// The main menu's settings panel (six tabs and their controls) and the
// profile: the avatar list, the name field and the level, progress, stars
// and matches texts on the profile screen, the main menu and the settings.

#include <string_view>

namespace eng {
class World;
}
class UIHandlerV2;

namespace content {

/// Object names scenarios and tests address (the tab buttons are named like
/// their tabs: "Control", "Sound", "Account", "Graphics", "Language",
/// "Reset Compaign Settings").
inline constexpr std::string_view kSensitivitySlider = "Sensitivity Slider";
inline constexpr std::string_view kScopeSensitivitySlider = "Scope Sensitivity Slider";
inline constexpr std::string_view kSoundsSlider = "Sounds Slider";
inline constexpr std::string_view kMusicSlider = "Music Slider";
inline constexpr std::string_view kResetAllButton = "Reset All";
inline constexpr std::string_view kPlayerNameField = "Player Name Field";
inline constexpr std::string_view kAvatarPrefix = "Avatar ";

/// Adds the settings panel's content and the profile to the menu scene
/// being built, after its screens and panels.
void addMenuSettingsPanels(eng::World& world, UIHandlerV2& menu);

}  // namespace content
