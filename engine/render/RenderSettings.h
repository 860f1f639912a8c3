#pragma once
// The scene's lighting and sky: fog, skybox and ambient light. Each scene
// starts from these defaults (a scene's builder sets its own).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Light;
class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  bool fog = false;
  Vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;   ///< linear fog
  float fogEndDistance = 300.0f;   ///< linear fog
  std::shared_ptr<Material> skybox;  ///< null: no sky material
  Vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  float ambientIntensity = 1.0f;
  Handle<Light> sun;
  /// The scene's baked lightmap set (texture names); empty: unlit by lightmaps.
  std::vector<std::string> lightmaps;

  /// The settings of the current world's scene.
  static RenderSettings& current();
  /// Name of the sky material, empty when there is none.
  std::string skyboxName() const;
};

}  // namespace eng
