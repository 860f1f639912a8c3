#pragma once
// The gameplay template every first-person level builds its copy from: the
// player rig with the weapons' effects, pool, masks and grenade, the level
// hub with the HUD it switches (the controls, the level and kill counters,
// the health kits, the auto-fire toggle, the radars), the kill camera (off
// until the hub shows it), the empty-gun fallback and the gameplay test
// switch, the device tier and the NPC manager.
//
// The root is built inactive, as a copy of an inactive object would be: the
// copy wakes when the level switches it on. The holder keeps the template's
// name (kGamePlayTemplate); the firing range instantiates it too.

#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng

struct RangeProps;

namespace content {

inline constexpr const char* kGamePlayTemplate = "GamePlayData";

/// Object names scenarios, tests and scenes address in a copy.
inline constexpr const char* kLevelHubObject = "Level Hub";
inline constexpr const char* kHudControls = "HUD Controls";
inline constexpr const char* kKillCameraObject = "Kill Camera";
/// The touch-control layout editor: its panel, its scale slider, and the
/// pause panel's button that opens it.
inline constexpr const char* kLayoutEditorPanel = "Layout Editor Panel";
inline constexpr const char* kLayoutScaleSlider = "Layout Scale";
inline constexpr const char* kLayoutEditorButton = "Layout Editor";

/// The last-level bound the hub's soldier counts give the result buttons:
/// the length of the classic and of the sniper campaign.
inline constexpr int kClassicLevels = 60;
inline constexpr int kSniperLevels = 20;

/// Defines the gameplay template and the pool copies it uses.
/// `classicSoldiers` are the classic levels' enemy totals, one per level
/// (60); a sniper copy counts 20 levels.
void defineGamePlayTemplate(eng::World& world, const RangeProps& props, std::vector<int> classicSoldiers);

}  // namespace content
