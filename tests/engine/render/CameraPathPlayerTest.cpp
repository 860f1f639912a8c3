/*
 * Flies a camera along a three-point path on simulated frames and checks the events, progress and
 * positions that come out. Each test builds its own fixture, whose callbacks append to one list,
 * so a single comparison covers both the order and the number of events. Tests advance the clock
 * through the harness and call play, pause and stop between those steps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraPathPlayer.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

struct FlightFixture {
  SimHarness h;
  CameraPathPlayer* player = nullptr;
  Transform* camera = nullptr;
  std::vector<std::string> events;

  FlightFixture() {
    camera = &h.world().create("IntroCam").transform();
    player = &h.world().create("Path").addComponent<CameraPathPlayer>();
    player->target.reset(camera);
    // The last number is the seconds of the leg leaving that point, so the legs take 1 and 3
    // seconds and the final 0 adds nothing.
    player->points = {{{0, 10, 0}, kIdentity, 1.0f},
                      {{10, 10, 0}, math::euler(0, 90, 0), 3.0f},
                      {{10, 2, 10}, math::euler(10, 180, 0), 0.0f}};
    // The callbacks capture this, so the fixture must stay where it was built.
    player->onStarted.add([this] { events.push_back("start"); });
    player->onEnded.add([this] { events.push_back("end"); });
    for (int i = 0; i < 3; ++i) player->pointEvents(i).add([this, i] { events.push_back(std::to_string(i)); });
  }
};

TEST(CameraPathPlayer, reports_start_each_point_and_end_once_with_rising_progress) {
  FlightFixture f;
  EXPECT_FLOAT_EQ(f.player->totalDuration(), 4.0f);
  f.player->play();
  // Both events are raised inside play(), before a frame has run.
  EXPECT_EQ(f.events, (std::vector<std::string>{"start", "0"}));
  EXPECT_EQ(f.camera->position(), Vec3(0, 10, 0));
  float last = 0.0f;
  // At 60 frames a second this is 5 seconds, which leaves one spare second for a repeated event to
  // show up.
  for (int frame = 0; frame < 300; ++frame) {
    f.h.frames(1);
    EXPECT_GE(f.player->progress(), last);
    last = f.player->progress();
  }
  EXPECT_EQ(f.events, (std::vector<std::string>{"start", "0", "1", "2", "end"}));
  EXPECT_FLOAT_EQ(f.player->progress(), 1.0f);
  EXPECT_FALSE(f.player->isPlaying());
  EXPECT_EQ(f.camera->position(), Vec3(10, 2, 10));
}

TEST(CameraPathPlayer, progress_follows_the_time_share_of_the_flight) {
  FlightFixture f;
  // Straight legs make the midpoint easy to work out: the second leg drops from y 10 to 2, so
  // halfway it is at 6.
  f.player->curved = false;
  f.player->play();
  f.h.seconds(1.0 + 1.5);  // first leg, then half of the second
  EXPECT_NEAR(f.player->progress(), 2.5f / 4.0f, 0.01f);
  EXPECT_NEAR(f.camera->position().y, 6.0f, 0.1f);
  EXPECT_EQ(f.events.back(), "1");
}

TEST(CameraPathPlayer, play_with_a_duration_scales_every_leg) {
  FlightFixture f;
  f.player->play(2.0f);  // the intro's flight time
  EXPECT_FLOAT_EQ(f.player->totalDuration(), 2.0f);
  f.h.seconds(1.9);
  EXPECT_TRUE(f.player->isPlaying());
  f.h.seconds(0.2);
  EXPECT_EQ(f.events.back(), "end");
}

TEST(CameraPathPlayer, pause_holds_and_stop_returns_to_the_start_without_an_end) {
  FlightFixture f;
  f.player->play();
  f.h.seconds(0.5);
  f.player->pause();
  const float held = f.player->progress();
  const Vec3 where = f.camera->position();
  f.h.seconds(2.0);
  EXPECT_FLOAT_EQ(f.player->progress(), held);
  EXPECT_EQ(f.camera->position(), where);
  f.player->play();  // carries on
  EXPECT_EQ(f.events, (std::vector<std::string>{"start", "0"}));
  f.h.seconds(1.0);
  f.player->stop();
  EXPECT_FLOAT_EQ(f.player->progress(), 0.0f);
  EXPECT_EQ(f.camera->position(), Vec3(0, 10, 0));
  // Point 1 was passed 1 second into the flight and the stop came at about 1.5, so the list gains
  // "1" but no "end".
  f.h.seconds(5.0);
  EXPECT_EQ(f.events, (std::vector<std::string>{"start", "0", "1"}));
}

TEST(CameraPathPlayer, runs_on_game_time_so_a_faster_clock_shortens_the_flight) {
  FlightFixture f;
  f.h.world().setTimeScale(15.0f);
  f.player->play();
  // 0.3 seconds at 15 times speed is 4.5 seconds of game time, more than the 4 the flight needs.
  f.h.seconds(0.3);
  EXPECT_EQ(f.events.back(), "end");
}

}  // namespace
}  // namespace eng::test
