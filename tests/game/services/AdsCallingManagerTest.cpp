/*
 * Runs the advert gate once for each pair of memory size and phone model and checks that the
 * adverts object is switched on for good devices alone.
 */
#include "game/services/AdsCallingManager.h"

#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "tests/support/SimHarness.h"

namespace {

struct Gate {
  eng::test::SimHarness h;
  eng::GameObject* ads = nullptr;
  AdsCallingManager* gate = nullptr;

  void build(std::vector<std::string> weakModels = {}) {
    h.loadScene("Start", [this, weakModels](eng::World& w) {
      ads = &w.create("AdsManager");
      // The object starts inactive, so finding it active can only be the gate's doing.
      ads->setActive(false);
      gate = &w.create("AdsCallingManager").addComponent<AdsCallingManager>();
      gate->adsHandler = ads;
      gate->deviceList = weakModels;
    });
    h.frames(1);
  }
};

TEST(AdsCallingManager, only_a_device_that_is_not_weak_switches_the_adverts_on) {
  struct Case {
    int memoryMb;
    const char* model;
    bool good;
  };
  // 1200 MB is just enough and 1199 MB is not. A listed model also matches inside a longer name,
  // as in the last case, however much memory the phone has.
  for (const Case& k : {Case{1200, "Pixel 7", true}, Case{1199, "Pixel 7", false}, Case{4096, "SM-J250F", false},
                        Case{4096, "Galaxy J2 SM-J250F Pro", false}}) {
    Gate g;
    eng::Platform::setSystemMemoryMb(k.memoryMb);
    eng::Platform::setDeviceModel(k.model);
    g.build({"SM-J250F", "GT-I9"});
    EXPECT_EQ(g.gate->isGoodDevice, k.good) << k.memoryMb << " MB, " << k.model;
    EXPECT_EQ(g.ads->activeSelf(), k.good) << k.memoryMb << " MB, " << k.model;
  }
}

}  // namespace
