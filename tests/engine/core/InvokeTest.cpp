/*
 * Calls made by name are checked here, both delayed ones (invoke) and immediate ones (sendMessage
 * and broadcastMessage). A behaviour first registers a name with method(), usually in awake, and
 * the later call finds the function through that name. Simulated time then runs past the due
 * moments and the tests count what arrived.
 */
#include <gtest/gtest.h>

#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

class Counter : public Behaviour {
 public:
  int calls = 0;
  void awake() override { method("Tick", [this] { ++calls; }); }
};

Counter& makeCounter(SimHarness& h) { return h.world().create("C").addComponent<Counter>(); }

TEST(Invoke, fires_once_after_its_delay) {
  SimHarness h;
  Counter& c = makeCounter(h);
  c.invoke("Tick", 0.5f);
  EXPECT_TRUE(c.isInvoking("Tick"));
  // The checks stand at 0.45 s and 0.55 s, on either side of the 0.5 s delay, so they do not
  // depend on which frame the call falls in.
  h.seconds(0.45);
  EXPECT_EQ(c.calls, 0);
  h.seconds(0.1);
  EXPECT_EQ(c.calls, 1);
  EXPECT_FALSE(c.isInvoking("Tick"));
  h.seconds(1);
  EXPECT_EQ(c.calls, 1);
}

TEST(Invoke, repeating_call_keeps_firing_while_the_object_is_inactive) {
  SimHarness h;
  Counter& c = makeCounter(h);
  c.invokeRepeating("Tick", 0.0f, 0.25f);
  c.gameObject().setActive(false);
  // The extra hundredth lets the call due at 1.0 s fall inside the run.
  h.seconds(1.01);
  EXPECT_EQ(c.calls, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
}

TEST(Invoke, dies_with_its_object) {
  SimHarness h;
  int ticks = 0;  // outlives the object
  Counter& c = makeCounter(h);
  // A name can also be registered from outside. This function touches only the local counter,
  // which can still be read once the behaviour is freed.
  c.method("Beat", [&ticks] { ++ticks; });
  c.invokeRepeating("Beat", 0.1f, 0.1f);
  h.seconds(0.35);
  EXPECT_EQ(ticks, 3);
  h.world().destroy(&c.gameObject());
  h.seconds(1.0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(h.world().find("C"), nullptr);
}

TEST(Invoke, cancel_by_name_leaves_other_calls) {
  SimHarness h;
  Counter& c = makeCounter(h);
  // Adding 100 shows which call ran: 100 means Other alone, 101 would mean that the cancelled Tick
  // fired too.
  c.method("Other", [&c] { c.calls += 100; });
  c.invoke("Tick", 0.2f);
  c.invoke("Other", 0.2f);
  c.cancelInvoke("Tick");
  EXPECT_FALSE(c.isInvoking("Tick"));
  EXPECT_TRUE(c.isInvoking());
  h.seconds(0.5);
  EXPECT_EQ(c.calls, 100);
}

TEST(Invoke, stands_still_at_time_scale_zero) {
  SimHarness h;
  Counter& c = makeCounter(h);
  c.invoke("Tick", 0.1f);
  // Invoke delays count scaled game time, so at scale zero a 0.1 s delay never runs out.
  h.world().setTimeScale(0.0f);
  h.seconds(1.0);
  EXPECT_EQ(c.calls, 0);
}

TEST(Invoke, unknown_method_is_logged) {
  SimHarness h;
  Counter& c = makeCounter(h);
  c.invoke("Nope", 0.0f);
  h.frames(2);
  EXPECT_TRUE(h.logged("Trying to Invoke method: C.Nope couldn't be called."));
}

class Receiver : public Behaviour {
 public:
  float received = 0;
  int count = 0;
  void awake() override {
    method("ApplyDamage", [this](const Arg& a) {
      received += argFloat(a);
      ++count;
    });
  }
};

TEST(SendMessage, reaches_every_behaviour_with_the_method_including_disabled_ones) {
  SimHarness h;
  GameObject& o = h.world().create("Target");
  Receiver& a = o.addComponent<Receiver>();
  Receiver& b = o.addComponent<Receiver>();
  b.setEnabled(false);
  o.sendMessage("ApplyDamage", 12.5f);
  EXPECT_EQ(a.received, 12.5f);
  EXPECT_EQ(b.received, 12.5f);
}

TEST(SendMessage, requires_a_receiver_only_when_asked) {
  SimHarness h;
  GameObject& o = h.world().create("Target");
  // The quiet send comes first, while the log cannot yet hold the message that the second send
  // must produce.
  o.sendMessage("Missing", {}, SendOptions::DontRequireReceiver);
  EXPECT_FALSE(h.logged("SendMessage Missing has no receiver!"));
  o.sendMessage("Missing");
  EXPECT_TRUE(h.logged("SendMessage Missing has no receiver!"));
}

TEST(SendMessage, is_not_delivered_to_an_inactive_object_and_broadcast_reaches_children) {
  SimHarness h;
  GameObject& parent = h.world().create("P");
  GameObject& child = h.world().create("C", &parent.transform());
  Receiver& r = child.addComponent<Receiver>();
  // The parent has no receiver of its own, so the call must come from the child. The int 3 arrives
  // as 3.0 through argFloat.
  parent.broadcastMessage("ApplyDamage", 3);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.received, 3.0f);
  child.setActive(false);
  child.sendMessage("ApplyDamage", 3, SendOptions::DontRequireReceiver);
  EXPECT_EQ(r.count, 1);
}

}  // namespace
}  // namespace eng::test
