#pragma once
// Switches the scene's baked lightmaps off and back on (bound to scene
// buttons and settings): weak devices can drop them to save memory.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class LightmapManager : public eng::Behaviour {
 public:
  /// The lightmap set the scene had when this component started.
  std::vector<std::string> lightmap_data;

  void awake() override;
  void start() override;
  void disableLightmaps();
  void enableLightmaps();
};
