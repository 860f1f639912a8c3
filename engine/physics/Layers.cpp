/*
 * Holds one name per layer in a table shared by the whole program and turns names into numbers and
 * bit masks. Lookups by name go through Layers::index, which LayerMask::bitOf uses to build masks,
 * so a rename through setName affects masks built afterwards and not those already made.
 */
#include "engine/physics/Layers.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Built-in names first; then the layers the game names. The game refers to
// its other layers (the player's 11, 12 and 20, the characters' 13, the
// screen fade's 14, ...) by number.
std::array<std::string, Layers::kCount>& table() {
  // Built on first use, so a mask made from names during static initialization still finds the
  // built-in names.
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "PostProcessing";
    n[9] = "Gun";
    n[11] = "Player";
    n[13] = "Characters";
    n[20] = "Lean";
    return n;
  }();
  return names;
}

}  // namespace

const std::string& Layers::name(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return table()[static_cast<size_t>(layer)];
}

int Layers::index(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  const auto& names = table();
  // With duplicate names the lowest layer wins.
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

void Layers::setName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Log::error(fmt::format("Layer {} cannot be named '{}': layers are 0 to 31", layer, name));
    return;
  }
  table()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t LayerMask::bitOf(std::string_view name) {
  const int i = Layers::index(name);
  if (i < 0) {
    Log::warning(fmt::format("Layer mask: there is no layer named '{}'", name));
    return 0;
  }
  return 1u << i;
}

LayerMask LayerMask::fromNames(const std::vector<std::string>& names) {
  LayerMask m;
  // "Default" and "Water" give 1 | 16 = 17; an unknown name adds 0.
  for (const std::string& n : names) m.value |= bitOf(n);
  return m;
}

}  // namespace eng
