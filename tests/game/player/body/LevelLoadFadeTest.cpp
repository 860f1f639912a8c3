// The level fade: the covered start of a level, and the death fade's
// hand-over by mode.

#include "game/player/body/LevelLoadFade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/support/SimHarness.h"

namespace {

// Builds the fade object with its image, and a hub and deathmatch manager whose named methods only
// note that they were called. The members initialise in the order declared, so the harness must
// stay first. The recorders capture this object's address, so it must not be copied or moved.
struct Fade {
  eng::test::SimHarness h;
  eng::GameObject& object = h.world().create("Level Fade");
  eng::Image& image = object.addComponent<eng::Image>();
  LevelLoadFade& fade = object.addComponent<LevelLoadFade>();
  std::vector<std::string> calls;

  Fade() {
    AccessibleObjectsHandler::Instance = &h.world().create("Hub").addComponent<AccessibleObjectsHandler>();
    AccessibleObjectsHandler::Instance->method("preFailedMethod", [this] { calls.push_back("preFailedMethod"); });
    TDMManager::Instance = &h.world().create("TDM").addComponent<TDMManager>();
    TDMManager::Instance->method("respawnPlayer", [this] { calls.push_back("respawnPlayer"); });
  }
};

// With a length of 1.5 s, the cover holds for 0.8 s and the fade then ends at 2.3 s. At 1.55 s the
// alpha is 1 - 0.75 / 1.5 = 0.5, and at 2.35 s the object is off.
TEST(LevelLoadFade, the_level_fade_in_keeps_the_screen_covered_for_0_8_s_whatever_its_length) {
  Fade f;
  f.fade.FadeAndLoadLevel({0, 0, 0, 1}, 1.5f, true);
  EXPECT_EQ(f.object.layer(), 14);
  f.h.seconds(0.75);
  EXPECT_EQ(f.image.alpha(), 1.0f);
  f.h.seconds(0.8);
  EXPECT_NEAR(f.image.alpha(), 0.5f, 0.03f);
  EXPECT_TRUE(f.object.activeSelf());
  f.h.seconds(0.8);
  EXPECT_FALSE(f.object.activeSelf());
}

TEST(LevelLoadFade, the_death_fade_hands_over_to_the_failure_in_classic_and_sniper_and_respawns_in_deathmatch) {
  // Calls accumulate, so the equal lists for mode 2 mean one respawn at the start and no second
  // one at the end.
  const struct {
    int mode;
    std::vector<std::string> atStart, atEnd;
  } cases[] = {
      {1, {}, {"preFailedMethod"}},
      {3, {}, {"preFailedMethod"}},
      {2, {"respawnPlayer"}, {"respawnPlayer"}},
  };
  for (const auto& c : cases) {
    LevelSelectionHandlerV2::modeSelected = c.mode;
    Fade f;
    f.h.seconds(1.0);
    // Switched off first, to show that starting the fade switches the object on by itself.
    f.object.setActive(false);
    f.fade.FadeAndLoadLevel({0, 0, 0, 1}, 1.2f, false);
    EXPECT_TRUE(f.object.activeSelf()) << c.mode;
    EXPECT_LT(f.image.alpha(), 0.02f) << c.mode;  // from nothing, one frame in
    EXPECT_EQ(f.calls, c.atStart) << c.mode;
    // 1.15 s is just short of the 1.2 s length, so nothing has been handed over yet. The next 0.1
    // s crosses it.
    f.h.seconds(1.15);
    EXPECT_GT(f.image.alpha(), 0.9f) << c.mode;
    EXPECT_EQ(f.calls, c.atStart) << c.mode;
    f.h.seconds(0.1);
    EXPECT_EQ(f.calls, c.atEnd) << c.mode;
    f.h.seconds(1.0);
    EXPECT_FALSE(f.object.activeSelf()) << c.mode;
  }
}

}  // namespace
