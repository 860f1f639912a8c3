// The developer's test panel: its bad-device list tools and its opacity steps.

#include "game/devtools/Key.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/PrefKeys.h"
#include "game/core/deviceinfo.h"
#include "game/menus/rate/Rate.h"
#include "tests/support/SimHarness.h"

#if QM_DEVELOPER_BUILD

namespace {

struct Panel : ::testing::Test {
  eng::test::SimHarness h;
  Key& key = h.world().create("Developer Panel").addComponent<Key>();
  deviceinfo& device = h.world().create("Device").addComponent<deviceinfo>();
  // The panel reaches the device list only through di, so it is wired here before any test body
  // runs.
  Panel() { key.di = &device; }
};

// The order matters as well as the set: of the five entries the second "SM-A105" and the second
// "Redmi 5" go, and the three left keep the order of their first appearance.
TEST_F(Panel, the_bad_device_list_keeps_each_model_once_at_its_first_place) {
  device.BadDevices = {"SM-A105", "Redmi 5", "SM-A105", "Moto E", "Redmi 5"};
  key.RemoveDuplicatesFromList();
  EXPECT_EQ(device.BadDevices, (std::vector<std::string>{"SM-A105", "Redmi 5", "Moto E"}));
}

TEST_F(Panel, a_model_search_lists_every_index_it_sits_at) {
  device.BadDevices = {"Moto E", "SM-A105", "Moto E"};
  key.deviceModeToSearch = "Moto E";
  key.searchDeviceModel();
  // Each index is followed by a comma and a space, the last one too, so the text for matches at 0
  // and 2 ends in ", ".
  EXPECT_TRUE(h.logged("device index in baddevices list: 0, 2, "));
}

TEST_F(Panel, opacity_steps_by_a_tenth_from_a_floor_of_three_tenths_and_stops_at_its_ends) {
  eng::Image& image = h.world().create("Target").addComponent<eng::Image>();
  key.objectsInFocusCurrently = {&image.gameObject()};
  image.color = {0.2f, 0.2f, 0.2f, 0.1f};
  key.increaseOpactity();
  // Alpha 0.1 lies under the floor, so it is lifted to 0.3 and then stepped by 0.1 to 0.4.
  EXPECT_NEAR(image.color.a, 0.4f, 1e-5f) << "raised to 0.3 first";
  image.color = {1, 1, 1, 1};
  key.increaseOpactity();
  EXPECT_EQ(image.color, eng::Vec4(1, 1, 1, 1)) << "opaque white stays";
  image.color = {0.5f, 0.5f, 0.5f, 0.25f};
  key.decreaseOpactity();
  EXPECT_NEAR(image.color.a, -0.1f, 1e-5f) << "below 0.3 drops to 0, then a step";
  // The colour matters at this end: alpha 0.2 falls to 0 first, which makes this black fully
  // transparent, and no step follows. The grey above also fell to 0 but still took its step.
  image.color = {0, 0, 0, 0.2f};
  key.decreaseOpactity();
  EXPECT_EQ(image.color, eng::Vec4(0, 0, 0, 0)) << "transparent black stays";
}

TEST_F(Panel, opacity_tools_name_what_is_missing) {
  key.increaseOpactity();
  EXPECT_TRUE(h.logged("current object is not a gameObject..."));
  key.objectsInFocusCurrently = {&h.world().create("Plain")};
  key.decreaseOpactity();
  EXPECT_TRUE(h.logged("No Image Component Found..."));
}

TEST_F(Panel, rate_us_shows_the_dialog_only_to_a_player_who_rated_three_or_less) {
  eng::GameObject& dialog = h.world().create("Rate Dialog");
  dialog.setActive(false);
  dialog.addComponent<Rate>();
  eng::Prefs::setInt(PrefKeys::rating, 5);
  key.rateUs();
  // The state is kept now because the second half of the test switches the same dialog off and on
  // again.
  const bool shownAfterFive = dialog.activeSelf();
  dialog.setActive(false);
  eng::Prefs::setInt(PrefKeys::rating, 2);
  key.rateUs();
  EXPECT_FALSE(shownAfterFive);
  EXPECT_TRUE(dialog.activeSelf());
}

}  // namespace

#endif
