/*
 * Reads and writes shader properties by name and keeps a table of materials by path. Values sit in
 * one map per kind, except that the colour accessors send "_Color", and the texture and offset
 * accessors "_MainTex", to the public fields. The path table lives in RenderSystem, so define()
 * has to run before load() can find a material.
 */
#include "engine/render/Material.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";
}  // namespace

std::shared_ptr<Material> Material::make(std::string name, std::string shader) {
  return std::make_shared<Material>(std::move(name), std::move(shader));
}

std::shared_ptr<Material> Material::instance() const {
  // The fields and property maps are copied by value, so later changes to the copy do not reach
  // the source.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

bool Material::hasProperty(std::string_view p) const {
  // The two built-in names are fields with defaults, so they count as present even when nothing
  // has set them.
  return p == kColor || p == kMainTex || floats_.count(p) || colors_.count(p) || offsets_.count(p) ||
         textures_.count(p);
}

float Material::getFloat(std::string_view p, float fallback) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view p, float value) { floats_.insert_or_assign(std::string(p), value); }

Vec4 Material::getColor(std::string_view p) const {
  if (p == kColor) return color;
  auto it = colors_.find(p);
  // A colour that was never set reads as transparent black, unlike the main colour, which starts
  // as opaque white.
  return it == colors_.end() ? Vec4(0, 0, 0, 0) : it->second;
}

void Material::setColor(std::string_view p, Vec4 value) {
  if (p == kColor)
    color = value;
  else
    colors_.insert_or_assign(std::string(p), value);
}

Vec2 Material::getTextureOffset(std::string_view p) const {
  if (p == kMainTex) return mainTextureOffset;
  auto it = offsets_.find(p);
  return it == offsets_.end() ? Vec2(0) : it->second;
}

void Material::setTextureOffset(std::string_view p, Vec2 offset) {
  if (p == kMainTex)
    mainTextureOffset = offset;
  else
    offsets_.insert_or_assign(std::string(p), offset);
}

std::string Material::getTexture(std::string_view p) const {
  if (p == kMainTex) return mainTexture;
  auto it = textures_.find(p);
  return it == textures_.end() ? std::string() : it->second;
}

void Material::setTexture(std::string_view p, std::string texture) {
  if (p == kMainTex)
    mainTexture = std::move(texture);
  else
    textures_.insert_or_assign(std::string(p), std::move(texture));
}

void Materials::define(std::string path, std::shared_ptr<Material> material) {
  // Defining a path again replaces the entry; holders of the earlier pointer keep the earlier
  // material.
  RenderSystem::get().materials.insert_or_assign(std::move(path), std::move(material));
}

std::shared_ptr<Material> Materials::load(std::string_view path) {
  auto& table = RenderSystem::get().materials;
  auto it = table.find(path);
  // Hands out the shared pointer itself, so a change made by one holder shows for the others;
  // instance() gives a separate copy.
  if (it != table.end()) return it->second;
  Log::warning(fmt::format("Material '{}' is not defined", path));
  return nullptr;
}

bool Materials::has(std::string_view path) { return RenderSystem::get().materials.count(path) > 0; }

}  // namespace eng
