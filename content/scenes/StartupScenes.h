#pragma once
// The start-up scenes of the build list and the persistent objects they
// carry: the consent scene (build index 0), the splash scene with its
// privacy panel (1) and the main menu scene (2, also "NewGameplay_ORG").

#include <string_view>

namespace eng {
class World;
namespace kits {
struct Settings;
}
}  // namespace eng

namespace content {

/// Object names the autopilot, scenarios and tests address.
inline constexpr std::string_view kPrivacyPanel = "Privacy Panel";
inline constexpr std::string_view kAcceptButton = "AcceptButton";
inline constexpr std::string_view kDirectPlayButton = "DirectPlayButton";

void buildConsentScene(eng::World& world, const eng::kits::Settings& settings);
void buildSplashScene(eng::World& world, const eng::kits::Settings& settings);
void buildMenuScene(eng::World& world);

/// The game's music and sounds mixers (game/core/GameMixers.h); they live
/// as long as the world.
void defineMixers(eng::World& world);
/// The audio manager and the gameplay-template holder. Every start-up scene
/// after the consent scene carries them; the first copies survive every
/// later load and the later copies destroy themselves.
void addPersistentObjects(eng::World& world);
/// The main camera with the scene's ears.
void addMainCamera(eng::World& world);

}  // namespace content
