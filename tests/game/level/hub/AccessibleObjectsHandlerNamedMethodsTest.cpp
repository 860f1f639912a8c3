// What the player, the weapons and the level organiser reach on the hub by
// name is there: a call by a missing name would do nothing at all.

#include <gtest/gtest.h>

#include "tests/game/level/hub/HubFixture.h"

namespace {

TEST(HubNamedMethods, every_name_the_player_weapons_and_organiser_call_is_registered) {
  hub_test::HubFixture t;
  for (const char* name :
       {"enableHud", "ZoomToggle", "updateHealthBar", "ShowSaveLifeUI", "preFailedMethod", "SetSprintButtonScale",
        "SwapGun", "AssignWeapon", "SwapGunImage", "showGetGrenadePanel", "setAmmo", "setBulletsPerClip",
        "setSniperForSniperMode", "unarm", "LetMeDie", "Paused", "PickupHandler", "respawnPlayer"})
    EXPECT_TRUE(t.hub->hasMethod(name)) << name;
}

TEST(HubNamedMethods, the_player_s_calls_by_name_act) {
  hub_test::HubFixture t;
  t.hub->call("updateHealthBar", 10.0f);
  EXPECT_FLOAT_EQ(t.healthBar->fillAmount(), 0.1f);
  t.hub->call("ShowSaveLifeUI", 1);
  EXPECT_TRUE(t.saveLifePanel->activeSelf());
  t.hub->call("ZoomToggle", true);
  EXPECT_TRUE(AccessibleObjectsHandler::isZoomed);
  t.hub->call("showGetGrenadePanel");
  EXPECT_TRUE(t.grenadePanel->activeSelf());
}

}  // namespace
