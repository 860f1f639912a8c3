// Layer names and masks.

#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include "tests/support/SimHarness.h"

namespace eng {
namespace {

TEST(Layers, names_and_indices_look_each_other_up) {
  test::SimHarness h;
  EXPECT_EQ(Layers::index("Default"), 0);
  EXPECT_EQ(Layers::index("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::name(4), "Water");
  // An unknown name gives -1, which is no valid layer, so callers must check before shifting by
  // it.
  EXPECT_EQ(Layers::index("Nothing"), -1);
  EXPECT_EQ(Layers::name(40), "");
  Layers::setName(21, "Vehicles");
  EXPECT_EQ(Layers::index("Vehicles"), 21);
  // Layers run from 0 to 31, one for each bit of a mask, so 32 is refused and logged.
  Layers::setName(32, "Bad");
  EXPECT_TRUE(h.logged("Layer 32 cannot be named 'Bad'"));
}

TEST(Layers, a_mask_from_names_holds_exactly_those_layers) {
  test::SimHarness h;
  const LayerMask m("Default", "Water", std::string("Player"));
  // Layers 0, 4 and 11 give 1 + 16 + 2048 = 2065.
  EXPECT_EQ(m.value, (1u << 0) | (1u << 4) | (1u << 11));
  // The unknown name is logged and skipped, and the rest of the mask still holds.
  EXPECT_EQ(LayerMask::fromNames({"UI", "Nowhere"}), LayerMask::layer(5));
  EXPECT_TRUE(h.logged("there is no layer named 'Nowhere'"));
  EXPECT_TRUE(m.contains(4));
  EXPECT_FALSE(m.contains(2));
  EXPECT_FALSE(m.contains(-1));
  EXPECT_FALSE(kDefaultRaycastLayers.contains(Layers::kIgnoreRaycast));
  EXPECT_TRUE(kDefaultRaycastLayers.contains(31));
  // m is const, so without and with each return a new mask.
  EXPECT_EQ(m.without(4).with(13), LayerMask((1u << 0) | (1u << 11) | (1u << 13)));
}

}  // namespace
}  // namespace eng
