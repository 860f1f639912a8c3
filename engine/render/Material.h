#pragma once
// A material: a shader name, a main colour and texture placement, and named
// properties the shader reads ("_DissolveAmount", "_OutlineColor", ...).
//
// Materials are shared: every renderer that holds the same pointer shows the
// same material. A renderer's own copy is made by Renderer::material().

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Material {
 public:
  std::string name;
  std::string shader = "Standard";
  Vec4 color{1, 1, 1, 1};           ///< the main colour ("_Color")
  std::string mainTexture;          ///< texture name, empty for none
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  int renderQueue = 2000;

  Material() = default;
  explicit Material(std::string materialName, std::string shaderName = "Standard")
      : name(std::move(materialName)), shader(std::move(shaderName)) {}

  static std::shared_ptr<Material> make(std::string name, std::string shader = "Standard");
  /// A copy named "<name> (Instance)", as a renderer's own material is named.
  std::shared_ptr<Material> instance() const;

  // Named properties. "_Color" and "_MainTex" (offset) also reach the main
  // fields, so code that names them and code that uses the fields agree.
  bool hasProperty(std::string_view property) const;
  float getFloat(std::string_view property, float fallback = 0.0f) const;
  void setFloat(std::string_view property, float value);
  Vec4 getColor(std::string_view property) const;
  void setColor(std::string_view property, Vec4 value);
  Vec2 getTextureOffset(std::string_view property) const;
  void setTextureOffset(std::string_view property, Vec2 offset);
  std::string getTexture(std::string_view property) const;
  void setTexture(std::string_view property, std::string texture);

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> colors_;
  std::map<std::string, Vec2, std::less<>> offsets_;
  std::map<std::string, std::string, std::less<>> textures_;
};

/// The materials that content defines under resource paths
/// ("Materials/OutlineFill"), loaded by path from game code.
class Materials {
 public:
  static void define(std::string path, std::shared_ptr<Material> material);
  /// The material defined under `path`; null (and a logged warning) if none.
  static std::shared_ptr<Material> load(std::string_view path);
  static bool has(std::string_view path);
};

}  // namespace eng
