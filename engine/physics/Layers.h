#pragma once
// The 32 physics layers of scene objects, their names, and masks of them.
//
// A layer is the number an object carries (GameObject::layer()). The built-in
// names are the engine's; the game addresses most of its layers by number and
// may give the others names with Layers::setName.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;

  /// The layer's name; empty for an unnamed or out-of-range layer.
  static const std::string& name(int layer);
  /// The layer with that name, or -1.
  static int index(std::string_view name);
  /// Names (or renames) a layer; out-of-range layers are logged and ignored.
  static void setName(int layer, std::string name);
};

/// A set of layers, one bit per layer.
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}
  /// The mask of the named layers: LayerMask("Default", "Water"). Unknown
  /// names are logged and left out.
  template <class... Rest>
  LayerMask(std::string_view first, Rest... rest) {
    value = bitOf(first);
    ((value |= bitOf(std::string_view(rest))), ...);
  }
  /// The mask of a list of layer names (from a data table).
  static LayerMask fromNames(const std::vector<std::string>& names);

  static constexpr LayerMask layer(int index) {
    return index >= 0 && index < Layers::kCount ? LayerMask(1u << index) : LayerMask();
  }
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < Layers::kCount && (value >> layer & 1u) != 0;
  }
  constexpr LayerMask with(int layer) const { return LayerMask(value | LayerMask::layer(layer).value); }
  constexpr LayerMask without(int layer) const { return LayerMask(value & ~LayerMask::layer(layer).value); }
  constexpr explicit operator bool() const { return value != 0; }

  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
  friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.value & b.value); }
  friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.value); }
  friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }

 private:
  static uint32_t bitOf(std::string_view name);
};

inline constexpr LayerMask kAllLayers{0xFFFFFFFFu};
/// What queries use when no mask is given: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers{~(1u << Layers::kIgnoreRaycast)};

}  // namespace eng
