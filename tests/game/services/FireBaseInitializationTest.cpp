/*
 * Runs the remote-configuration start-up component against the kit fakes. The fixture gives the
 * fake service a known value, and start() then sets the device memory, creates the component and
 * lets it run for six frames. The tests read the result through the static flag, the log and the
 * value a reader of the configuration would get.
 */
#include "game/services/FireBaseInitialization.h"

#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::kits::FetchStatus;

class FireBaseInitializationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fakes are reached through a global accessor, so a fresh set is assigned to drop the
    // values and the fetch outcome a preceding test left there.
    eng::kits::fakes() = eng::kits::Fakes{};
    eng::kits::fakes().remoteConfig.setServiceValue("mode_variation", "2");
  }
  void start(int memoryMb) {
    // The memory size has to be in place before the component exists, because it decides whether
    // the configuration starts: 2048 passes, exactly 1200 does not.
    eng::Platform::setSystemMemoryMb(memoryMb);
    h.world().create("FireBaseInitialization").addComponent<FireBaseInitialization>();
    h.frames(6);
  }
  std::string modeVariation() const { return eng::kits::fakes().remoteConfig.value("mode_variation").stringValue(); }

  eng::test::SimHarness h;
};

TEST_F(FireBaseInitializationTest, a_successful_fetch_is_activated_and_readers_then_see_the_remote_value) {
  start(2048);
  EXPECT_TRUE(FireBaseInitialization::CanFireBase);
  EXPECT_TRUE(h.logged("RemoteConfig configured and ready!"));
  EXPECT_EQ(modeVariation(), "2");
  EXPECT_FALSE(eng::kits::fakes().remoteConfig.value("enable_app_open_ad").boolValue());
}

TEST_F(FireBaseInitializationTest, a_failed_fetch_activates_nothing) {
  eng::kits::fakes().remoteConfig.setFetchOutcome(FetchStatus::Failure);
  start(2048);
  EXPECT_EQ(modeVariation(), "");
}

TEST_F(FireBaseInitializationTest, a_device_with_exactly_1200_mb_does_not_start_the_remote_configuration) {
  start(1200);
  EXPECT_FALSE(FireBaseInitialization::CanFireBase);
  EXPECT_FALSE(h.logged("RemoteConfig configured and ready!"));
  EXPECT_EQ(modeVariation(), "");
}

TEST_F(FireBaseInitializationTest, a_second_component_destroys_its_own_object) {
  start(2048);
  eng::GameObject& second = h.world().create("FireBaseInitialization 2");
  second.addComponent<FireBaseInitialization>();
  h.frames(2);
  EXPECT_EQ(h.world().find("FireBaseInitialization 2"), nullptr);
  EXPECT_NE(FireBaseInitialization::Instance.get(), nullptr);
}

}  // namespace
