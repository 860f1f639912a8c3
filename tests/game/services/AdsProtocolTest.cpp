/*
 * Checks that the protocol destroys the objects registered in its static list and logs a message
 * when there are none. Objects enter the list through the protocol's own target field or by
 * carrying the populator component.
 */
#include "game/services/AdsProtocol.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(AdsProtocol, destroys_the_live_registered_objects_and_drops_the_dead_ones) {
  eng::test::SimHarness h;
  eng::GameObject& gone = h.world().create("Earlier Scene Prop");
  gone.addComponent<AdsProtocolTargetsPopulator>();
  eng::GameObject& heavy = h.world().create("Heavy Prop");
  eng::GameObject& protocolObject = h.world().create("AdsProtocol");
  protocolObject.addComponent<AdsProtocol>().protocolTargets = {&heavy};
  h.world().create("Populated Prop").addComponent<AdsProtocolTargetsPopulator>();
  h.frames(1);
  // One entry comes from protocolTargets and two come from populators.
  ASSERT_EQ(AdsProtocol::protocolTargetsFinalList.size(), 3u);
  h.world().destroy(&gone);
  h.frames(1);

  AdsProtocol::activateProtocol();
  h.frames(1);
  EXPECT_EQ(h.world().find("Heavy Prop"), nullptr);
  EXPECT_EQ(h.world().find("Populated Prop"), nullptr);
  EXPECT_NE(h.world().find("AdsProtocol"), nullptr);
  // The entry that was dead before the call is gone from the list. The two destroyed by the call
  // still have theirs, so 3 - 1 = 2.
  EXPECT_EQ(AdsProtocol::protocolTargetsFinalList.size(), 2u);
  EXPECT_FALSE(h.logged("issue with protocol targets..."));
}

TEST(AdsProtocol, an_empty_registry_destroys_nothing_and_says_so) {
  eng::test::SimHarness h;
  AdsProtocol::activateProtocol();
  EXPECT_TRUE(h.logged("issue with protocol targets..."));
}

}  // namespace
