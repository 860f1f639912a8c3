// The first scenes sort the device into its tier as they load: the consent
// scene for a normal start, the splash for a run that starts there.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "game/core/deviceinfo.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(ConsentScene, the_first_scenes_compute_the_device_tier_and_log_it) {
  struct Case {
    int scene;
    int memoryMb;
    int tier;
  };
  for (const Case c : {Case{0, 4096, 4}, Case{0, 1000, 1}, Case{1, 3000, 3}, Case{1, 8192, 8}}) {
    eng::test::SimHarness h;
    content::registerAll(h.world());
    eng::Platform::setSystemMemoryMb(c.memoryMb);
    deviceinfo::deviceLevel = 0;
    h.world().loadScene(c.scene);
    h.frames(1);
    EXPECT_EQ(deviceinfo::deviceLevel, c.tier) << "scene " << c.scene << ", " << c.memoryMb << " MB";
    EXPECT_TRUE(h.logged("deviceLevel: " + std::to_string(c.tier))) << "scene " << c.scene;
    EXPECT_TRUE(deviceinfo::Instance) << "scene " << c.scene;
  }
  eng::Platform::setSystemMemoryMb(4096);
  deviceinfo::deviceLevel = 0;
}

}  // namespace
