#pragma once
// The HUD navigation kit: a radar, a minimap and on-screen indicators for
// the targets that carry a HudNavElement, seen from the player's camera.
//
// The kit is one behaviour on a scene object; enabling it switches the whole
// system on. After every late update the enabled kit works out, for each
// registered element, its distance from the player, its place on the radar
// and the minimap, and its indicator: a marker over it while it is on screen,
// an arrow at the screen's edge pointing toward it otherwise.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Camera;
class GameObject;
class Transform;

enum class IndicatorState { Hidden, OnScreen, OffScreen };

struct HudNavReadout {
  float distance = 0.0f;  ///< metres from the player
  bool onRadar = false;
  Vec2 radarPosition{0};    ///< in radar radii; +y is ahead of the player
  bool onMinimap = false;
  Vec2 minimapPosition{0};  ///< in minimap radii; +y ahead (or north when fixed)
  IndicatorState indicator = IndicatorState::Hidden;
  Vec2 indicatorPosition{0};  ///< screen pixels
  float indicatorAngle = 0.0f;  ///< degrees clockwise from up; where an edge arrow points
};

/// A target the kit shows.
class HudNavElement final : public Behaviour {
 public:
  std::string icon;
  bool showOnRadar = true;
  bool showOnMinimap = true;
  bool showIndicator = true;
  /// Off-screen arrows for this target; without them it is marked only on screen.
  bool offscreenIndicator = true;

  /// What the kit worked out last; all hidden while no kit runs.
  const HudNavReadout& readout() const { return readout_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class HudNavigation;
  friend class RenderSystem;
  HudNavReadout readout_;
};

/// A custom layer of a minimap profile: an object shown for one map variant.
struct MinimapLayer {
  std::string name;
  Handle<GameObject> object;
};

struct MinimapProfile {
  std::string name;
  std::string mapTexture;
  std::vector<MinimapLayer> customLayers;
  /// The layer of that name; null when the profile has none.
  MinimapLayer* layer(std::string_view layerName);
};

/// The minimap set-up of one scene (map).
struct HudSceneConfiguration {
  std::string sceneName;
  std::shared_ptr<MinimapProfile> profile;
};

class HudNavigation final : public Behaviour {
 public:
  /// The camera that indicators are placed for.
  Handle<Camera> playerCamera;
  /// What distances and the radar are measured from; the camera when not set.
  Handle<Transform> playerController;
  /// The kit's HUD canvas object.
  Handle<GameObject> canvas;
  bool radarEnabled = true;
  bool minimapEnabled = true;
  bool indicatorsEnabled = true;
  float radarRange = 50.0f;     ///< metres at the radar's rim
  float minimapRange = 100.0f;  ///< metres at the minimap's rim
  /// The radar and minimap turn with the player; otherwise +y is world +z.
  bool rotateWithPlayer = true;
  /// Indicators only for targets within this many metres; 0 for any distance.
  float indicatorRange = 0.0f;
  /// Pixels between an edge arrow and the screen's edge.
  float indicatorMargin = 40.0f;
  std::vector<HudSceneConfiguration> sceneConfigurations;
  std::shared_ptr<MinimapProfile> minimapProfile;

  /// The first enabled kit on an active object; null when none.
  static HudNavigation* instance();

  void setCanvasShown(bool shown);
  bool canvasShown() const;
  /// The elements the kit shows now (enabled, on active objects).
  std::vector<HudNavElement*> elements() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  void refresh(HudNavElement& e) const;
};

}  // namespace eng
