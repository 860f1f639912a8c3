// The event components: EventHolder raises its event now or after its delay
// and destroys its object after the time it is given.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/EventHolder.h"
#include "game/core/MethodAttachment.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(EventHolder, raises_now_or_after_its_delay_in_game_time) {
  eng::test::SimHarness h;
  EventHolder& holder = h.world().create("Holder").addComponent<EventHolder>();
  int raised = 0;
  holder.whatToDo.addListener([&] { ++raised; });
  holder.delay = 1.5f;

  holder.doIt();
  EXPECT_EQ(raised, 1);
  // Called by its method name. The delay runs from this call, so the checks at 1.4 s and 1.6 s
  // enclose the 1.5 s, and the count of 2 includes the direct doIt above.
  holder.call("doItAterDelay");
  h.seconds(1.4);
  EXPECT_EQ(raised, 1);
  h.seconds(0.2);
  EXPECT_EQ(raised, 2);
}

TEST(EventHolder, destroy_it_waits_the_time_it_is_given) {
  eng::test::SimHarness h;
  eng::GameObject& object = h.world().create("Bullet");
  EventHolder& holder = object.addComponent<EventHolder>();
  // Tells when the object is gone, which a plain reference could not. The checks at 0.45 s and
  // 0.55 s enclose the 0.5 s passed in.
  eng::Handle<eng::GameObject> handle(&object);
  holder.call("destroyIt", 0.5f);
  h.seconds(0.45);
  EXPECT_TRUE(handle);
  h.seconds(0.1);
  EXPECT_FALSE(handle);
}

TEST(MethodAttachment, invoke_event_calls_the_scene_binding) {
  eng::test::SimHarness h;
  eng::GameObject& object = h.world().create("Door");
  MethodAttachment& attachment = object.addComponent<MethodAttachment>();
  EventHolder& target = object.addComponent<EventHolder>();
  int raised = 0;
  target.whatToDo.addListener([&] { ++raised; });
  // Bound by name as a scene would do it. The call below goes through invokeEvent to doIt, which
  // raises whatToDo and so reaches the counting listener.
  attachment.method.bind(target, "doIt");
  attachment.call("invokeEvent");
  EXPECT_EQ(raised, 1);
}

}  // namespace
