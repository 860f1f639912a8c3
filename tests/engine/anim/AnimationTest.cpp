/*
 * Checks the clip player against simulated time: starting, ending and wrapping clips,
 * cross-fading, speed and events. The tests share one model with a clip for each of three wrap
 * modes, and a listener on the same object records the events in the order they arrive. Times are
 * chosen just before and just after a clip's end or an event, so changing a clip's length or event
 * time means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// Events name their method as text, so the methods are registered under those names in awake. Done
// also records its argument, which shows that the event's value arrives.
class Hits : public Behaviour {
 public:
  std::vector<std::string> calls;
  void awake() override {
    method("Kick", [this] { calls.push_back("Kick"); });
    method("Done", [this](const Arg& a) { calls.push_back("Done " + argString(a)); });
  }
};

// Refers to components owned by the harness's world, so it must not outlive the harness.
struct Gun {
  Animation& animation;
  Hits& hits;
};

// The legacy player of a weapon model: a 0.5 s fire clip that plays once and
// a 1 s looping idle sway.
Gun makeGun(SimHarness& h, bool playAutomatically = false) {
  GameObject& o = h.world().create("GunModel");
  Hits& hits = o.addComponent<Hits>();
  // The listener is added before the scope opens and the player inside it, so the default clip,
  // the flag and the clips are all set by the time the player is enabled on return.
  World::BuildScope scope(h.world());
  Animation& a = o.addComponent<Animation>();
  a.playAutomatically = playAutomatically;
  a.clip = "Sway";
  // Done is timed at 1.0 s, past the clip's 0.5 s. The play-once test expects it to be sent all
  // the same when the clip ends.
  a.addClip({.name = "Fire",
             .length = 0.5f,
             .events = {{.time = 0.2f, .method = "Kick"}, {.time = 1.0f, .method = "Done", .arg = std::string("fire")}}});
  a.addClip({.name = "Sway", .length = 1.0f, .wrapMode = WrapMode::Loop, .events = {{.time = 0.5f, .method = "Kick"}}});
  a.addClip({.name = "Hold", .length = 0.5f, .wrapMode = WrapMode::ClampForever});
  return {a, hits};
}

TEST(Animation, plays_the_default_clip_automatically_when_enabled) {
  SimHarness h;
  Gun g = makeGun(h, true);
  EXPECT_TRUE(g.animation.isPlaying("Sway"));
  EXPECT_EQ(g.animation.clipCount(), 3);
}

TEST(Animation, clip_that_plays_once_stops_and_rewinds_at_its_length) {
  SimHarness h;
  Gun g = makeGun(h);
  ASSERT_TRUE(g.animation.play("Fire"));
  EXPECT_TRUE(g.animation.isPlaying());
  h.seconds(0.45);
  EXPECT_TRUE(g.animation.isPlaying("Fire"));
  // 0.45 s of a 0.5 s clip is 0.9 of its length.
  EXPECT_NEAR(g.animation.state("Fire")->normalizedTime(), 0.9f, 1e-3f);
  h.seconds(0.05);
  EXPECT_FALSE(g.animation.isPlaying("Fire"));
  EXPECT_FALSE(g.animation.isPlaying());
  EXPECT_FLOAT_EQ(g.animation.state("Fire")->time(), 0.0f);
  EXPECT_EQ(g.hits.calls, (std::vector<std::string>{"Kick", "Done fire"}));
}

TEST(Animation, wrap_modes_decide_what_happens_at_the_end) {
  SimHarness h;
  Gun g = makeGun(h);
  g.animation.play("Sway");
  h.seconds(2.6);
  EXPECT_TRUE(g.animation.isPlaying("Sway"));
  // Normalized time keeps counting across loops: 2.6 s of a 1 s clip reads 2.6, not 0.6. The event
  // at 0.5 has then passed at 0.5, 1.5 and 2.5 s.
  EXPECT_NEAR(g.animation.state("Sway")->normalizedTime(), 2.6f, 1e-3f);
  EXPECT_EQ(g.hits.calls.size(), 3u);  // one event per loop

  g.animation.play("Hold");
  EXPECT_FALSE(g.animation.isPlaying("Sway"));  // play stops the others
  h.seconds(2.0);
  // Four times its length has gone by, yet a clip that clamps forever still counts as playing
  // until it is stopped.
  EXPECT_TRUE(g.animation.isPlaying("Hold"));
  g.animation.stop();
  EXPECT_FALSE(g.animation.isPlaying());
}

TEST(Animation, play_of_a_playing_clip_does_not_rewind_it) {
  SimHarness h;
  Gun g = makeGun(h);
  g.animation.play("Fire");
  h.seconds(0.25);
  g.animation.play("Fire");
  // Half of the 0.5 s clip; had the second play rewound it, this would read 0.
  EXPECT_NEAR(g.animation.state("Fire")->normalizedTime(), 0.5f, 1e-3f);
  h.seconds(0.25);
  EXPECT_FALSE(g.animation.isPlaying("Fire"));
  // Once it has stopped, playing starts it over.
  g.animation.play("Fire");
  h.seconds(0.25);
  EXPECT_TRUE(g.animation.isPlaying("Fire"));
}

TEST(Animation, cross_fade_fades_the_others_out_then_stops_them) {
  SimHarness h;
  Gun g = makeGun(h);
  g.animation.play("Sway");
  h.seconds(0.1);
  g.animation.crossFade("Hold", 0.3f);
  h.seconds(0.15);
  EXPECT_TRUE(g.animation.isPlaying("Sway"));
  EXPECT_TRUE(g.animation.isPlaying("Hold"));
  // 0.15 s into a 0.3 s fade both clips stand at half weight, one rising and the other falling.
  EXPECT_NEAR(g.animation.state("Hold")->weight(), 0.5f, 0.02f);
  EXPECT_NEAR(g.animation.state("Sway")->weight(), 0.5f, 0.02f);
  // 0.35 s in all, past the end of the fade, so the faded clip must now be stopped and not just
  // weightless.
  h.seconds(0.2);
  EXPECT_FALSE(g.animation.isPlaying("Sway"));
  EXPECT_TRUE(g.animation.isPlaying("Hold"));
  EXPECT_FLOAT_EQ(g.animation.state("Hold")->weight(), 1.0f);
}

TEST(Animation, clip_speed_scales_its_length) {
  SimHarness h;
  Gun g = makeGun(h);
  // At double speed the 0.5 s clip lasts 0.25 s, so it still plays at 0.2 s and has ended 0.05 s
  // later.
  g.animation.state("Fire")->speed = 2.0f;
  g.animation.play("Fire");
  h.seconds(0.2);
  EXPECT_TRUE(g.animation.isPlaying("Fire"));
  h.seconds(0.05);
  EXPECT_FALSE(g.animation.isPlaying("Fire"));
}

TEST(Animation, unknown_clip_is_reported_and_nothing_plays) {
  SimHarness h;
  Gun g = makeGun(h);
  EXPECT_FALSE(g.animation.play("Reload"));
  EXPECT_FALSE(g.animation.isPlaying());
  // The message names both the object and the clip, enough to find the wrong call.
  EXPECT_TRUE(h.logged("Animation on 'GunModel': no clip named 'Reload'"));
}

TEST(Animation, ping_pong_sends_an_event_on_the_way_out_and_back) {
  SimHarness h;
  Gun g = makeGun(h);
  // One way takes 1 s, so the event at 0.25 is passed at 0.25 s going out and at 1.75 s coming
  // back: once by 1.5 s, twice by 1.8 s.
  g.animation.addClip({.name = "Bob", .length = 1.0f, .wrapMode = WrapMode::PingPong,
                       .events = {{.time = 0.25f, .method = "Kick"}}});
  g.animation.play("Bob");
  h.seconds(1.5);  // out past 0.25, back past 0.25 at 1.75 not yet
  EXPECT_EQ(g.hits.calls.size(), 1u);
  h.seconds(0.3);
  EXPECT_EQ(g.hits.calls.size(), 2u);
}

}  // namespace
}  // namespace eng::test
