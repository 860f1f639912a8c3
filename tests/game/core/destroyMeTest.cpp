// The self-destroying object: after its death timer of game time, at once on
// request, and never by time on the splash.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/destroyMe.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(destroyMe, goes_after_its_timer_at_once_on_request_and_never_by_time_for_the_splash) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& timed = w.create("Smoke");
  timed.addComponent<destroyMe>().deathtimer = 2.0f;
  eng::GameObject& splash = w.create("Splash Loading");
  destroyMe& splashTimer = splash.addComponent<destroyMe>();
  splashTimer.forSplash = true;
  const eng::Handle<eng::GameObject> timedHandle(&timed), splashHandle(&splash);

  h.seconds(1.9);
  EXPECT_TRUE(timedHandle);
  h.seconds(0.2);
  EXPECT_FALSE(timedHandle);

  h.seconds(30);
  EXPECT_TRUE(splashHandle);
  splashTimer.call("destroyIt");
  h.frames(1);
  EXPECT_FALSE(splashHandle);
}

}  // namespace
