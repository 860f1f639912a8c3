#pragma once
// Object names of the main menu scene that scenarios, the autopilot and
// tests address. The level buttons are named by their level number.

#include <string_view>

class GunShopTable;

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

// The main menu's coin extras, links and rate dialog. The product buttons
// are the prefix and "Bullets", "Grenade" or "HealthKit"; the link buttons
// the prefix and "More", "Share", "RateUS", "Cp1" or "Cp2".
inline constexpr std::string_view kExtrasProductPrefix = "Extras ";
inline constexpr std::string_view kExtrasBuyButton = "Buy Extra";
inline constexpr std::string_view kLinkButtonPrefix = "Link ";
inline constexpr std::string_view kRateNowButton = "Rate Now";
inline constexpr std::string_view kRateThanksButton = "Rate Thanks";

// The gun screen ("Guns And Inapps").
inline constexpr std::string_view kGunNextButton = "Gun Next";
inline constexpr std::string_view kGunBackButton = "Gun Back";
inline constexpr std::string_view kGunBuyButton = "Buy Gun";
inline constexpr std::string_view kGunRightButton = "Gun Right";
inline constexpr std::string_view kGunLeftButton = "Gun Left";
/// The gun model's touch area: pressed, dragged and released.
inline constexpr std::string_view kGunModel = "Gun Model";
inline constexpr std::string_view kGunVideoButton = "Watch Video For Gun";
inline constexpr std::string_view kCoinsVideoButton = "Watch Video For Coins";
inline constexpr std::string_view kLessCashBackButton = "Less Cash Back";
void buildGunsAndInapps(eng::World& world);
/// The guns table's shop section, read once; a bad table throws with the
/// file, the record and the field.
const GunShopTable& gunShopTable();

/// The autopilot's trips through the menus to a level of each mode.
void registerMenuTrips();

/// A test scene that leaves what "Home" from a classic level leaves and
/// loads the main menu.
inline constexpr const char* kMenuReturnTestScene = "Menu Return Test";
void buildMenuReturnTest(eng::World& world);

}  // namespace content
