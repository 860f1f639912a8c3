#pragma once
// The scenes between the menus and a level and the level scenes of the
// build list: the loading scene (build index 4) that dispatches to the
// mode's scene, the classic scene "Map_v2_" (5) with its map, supply crates,
// intro rigs and the records of the classic levels, the advert scene (11),
// and the named scenes later parts of the game fill.

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class AnimatorController;
class Transform;
class World;
struct MapBuild;
}

namespace content {

inline constexpr const char* kLoadingScene = "GamePlayData Loading Scene";
inline constexpr const char* kClassicScene = "Map_v2_";
inline constexpr const char* kAdsScene = "Ads Scene";
/// Object names scenarios address.
inline constexpr std::string_view kSkipIntroButton = "Skip Intro";

void buildLoadingScene(eng::World& world);
void buildClassicScene(eng::World& world);
/// The intro's fade: "fadeIn" covers the screen, "fadeOut" uncovers it.
std::shared_ptr<const eng::AnimatorController> introFadeController();
/// A point set of a built map; a map without it stops the build, naming `owner`.
eng::Transform& mapPointSet(const eng::MapBuild& built, const std::string& owner, const char* set);
/// The classic scene with test soldiers that fall by themselves (a test
/// scene: opened directly it plays classic level 1).
inline constexpr const char* kClassicWavesTestScene = "Classic Waves Test";
void buildClassicWavesTest(eng::World& world);
/// Until the advertising manager comes: waits as the advert scene does when
/// no interstitial shows, then goes on to the loading scene (or to the gun
/// screen when the menus asked for it).
void buildAdsScene(eng::World& world);
/// A scene later parts of the game fill: its holder objects and a camera.
void buildPlaceholderScene(eng::World& world);

/// Registers "classic" with the program's --autoplay: the route of the
/// splash's direct-play button to level N, never lowering the stored unlock.
void registerClassicAutoplay();

}  // namespace content
