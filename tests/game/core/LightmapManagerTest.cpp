/*
 * The test checks that the manager takes its own copy of the global lightmap list, that switching
 * off empties only the global list, and that switching on puts the copy back.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "game/core/LightmapManager.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(LightmapManager, saves_the_set_at_start_and_switches_it_off_and_back) {
  eng::test::SimHarness h;
  // The list is filled before the manager exists, because the copy is taken by the end of the
  // first frame.
  eng::RenderSettings::current().lightmaps = {"Lightmap-0_comp_light", "Lightmap-1_comp_light"};
  auto& manager = h.world().create("Lightmaps").addComponent<LightmapManager>();
  h.frames(1);
  EXPECT_TRUE(h.logged("lightmapDataSaved"));
  EXPECT_EQ(manager.lightmap_data.size(), 2u);

  manager.call("disableLightmaps");
  EXPECT_TRUE(eng::RenderSettings::current().lightmaps.empty());
  manager.call("enableLightmaps");
  EXPECT_EQ(eng::RenderSettings::current().lightmaps, manager.lightmap_data);
}

}  // namespace
