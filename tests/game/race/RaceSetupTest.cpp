// The race's set-up panel, start, pause and views, and the bots' trackers.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/race/AICarTrack.h"
#include "game/race/BotSelector.h"
#include "game/race/CameraChange.h"
#include "game/race/LapSelector.h"
#include "game/race/TimeScript.h"
#include "game/race/WaypointManager.h"
#include "game/boss/vehicles/Circuit.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::GameObject;

// Six bots, each a car "AICarN" and a tracker "TrackerAICarN".
struct SetupPanel : ::testing::Test {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  BotSelector* bots = nullptr;
  GameObject* plus = nullptr;
  GameObject* minus = nullptr;

  SetupPanel() {
    // Both names contain "AICar", so six bots give twelve objects that match it. The selector has
    // to allow for that when it works out how many bots there are.
    for (int n = 1; n <= 6; ++n) {
      w.create("AICar" + std::to_string(n));
      w.create("TrackerAICar" + std::to_string(n));
    }
    GameObject& panel = w.create("Panel");
    bots = &panel.addComponent<BotSelector>();
    bots->Bots = &w.create("Bots", &panel.transform()).addComponent<eng::Text>();
    bots->Bots.get()->text = "1";
    plus = &w.create("Bot Up", &panel.transform());
    minus = &w.create("Bot Down", &panel.transform());
    // The count starts at its minimum, so the button for fewer bots starts hidden, the state the
    // selector itself returns to at 1.
    minus->setActive(false);
    bots->BotUp = plus;
    bots->BotDown = minus;
    h.frames(1);
  }
};

TEST_F(SetupPanel, offers_one_to_half_the_aicar_objects) {
  // Six cars and six trackers make 12, and 12 / 2 = 6 is the highest number on offer.
  EXPECT_EQ(bots->AICarsList.size(), 12u);
  EXPECT_EQ(BotSelector::nBots, 1);
  bots->Up();
  EXPECT_TRUE(minus->activeSelf());
  // The first press went from 1 to 2, so four more reach 6. At that limit the button for more bots
  // disappears.
  for (int i = 0; i < 4; ++i) bots->Up();
  EXPECT_EQ(BotSelector::nBots, 6);
  EXPECT_EQ(bots->Bots.get()->text, "6");
  EXPECT_FALSE(plus->activeSelf());
  bots->Down();
  EXPECT_TRUE(plus->activeSelf()) << "back below the most the scene offers";
  // One press down has already led to 5; four more reach 1, where the other button disappears.
  for (int i = 0; i < 4; ++i) bots->Down();
  EXPECT_EQ(BotSelector::nBots, 1);
  EXPECT_FALSE(minus->activeSelf());
}

TEST_F(SetupPanel, the_start_hides_the_bots_not_chosen_and_keeps_every_tracker) {
  bots->Up();
  GameObject& chosen = w.create("Bots Selected");
  // The object is inactive while the component is added, so the manager does its work when the
  // object is switched on, after the count of 2 has been chosen. No frame runs before the checks,
  // so the bots must be hidden by the time setActive returns.
  chosen.setActive(false);
  chosen.addComponent<BotsSelectedManager>();
  chosen.setActive(true);
  for (int n = 1; n <= 6; ++n) {
    const std::string car = "AICar" + std::to_string(n);
    // find returns null for cars 3 to 6 once they are hidden. The tracker check guards against a
    // match on part of a name, since "TrackerAICar3" contains "AICar3".
    EXPECT_EQ(w.find(car) != nullptr, n <= 2) << car;
    EXPECT_NE(w.find("Tracker" + car), nullptr) << car;
  }
}

TEST(LapSelector, runs_from_two_to_the_most_laps_through_its_buttons) {
  eng::test::SimHarness h;
  GameObject& panel = h.world().create("Panel");
  LapSelector& laps = panel.addComponent<LapSelector>();
  // From the starting 2, three presses up reach this limit and three down return to the minimum.
  // Each button disappears at its own end of the range and comes back one step away from it.
  laps.MaximumLaps = 5;
  laps.Laps = &h.world().create("Laps", &panel.transform()).addComponent<eng::Text>();
  laps.Laps.get()->text = "2";
  GameObject& plus = h.world().create("Lap Up", &panel.transform());
  GameObject& minus = h.world().create("Lap Down", &panel.transform());
  minus.setActive(false);
  laps.LapUp = &plus;
  laps.LapDown = &minus;
  h.frames(1);
  EXPECT_EQ(LapSelector::nLaps, 2);
  laps.Up();
  EXPECT_TRUE(minus.activeSelf());
  laps.Up();
  laps.Up();
  EXPECT_EQ(LapSelector::nLaps, 5);
  EXPECT_FALSE(plus.activeSelf());
  laps.Down();
  EXPECT_TRUE(plus.activeSelf());
  laps.Down();
  laps.Down();
  EXPECT_EQ(LapSelector::nLaps, 2);
  EXPECT_FALSE(minus.activeSelf());
}

TEST(LapSelector, a_label_without_a_number_reads_as_two_laps_with_a_warning) {
  eng::test::SimHarness h;
  GameObject& panel = h.world().create("Panel");
  LapSelector& laps = panel.addComponent<LapSelector>();
  laps.Laps = &h.world().create("Laps", &panel.transform()).addComponent<eng::Text>();
  // A word cannot be read as a count, so the selector falls back to its minimum of 2 and logs the
  // fact instead of failing.
  laps.Laps.get()->text = "two";
  h.frames(1);
  EXPECT_EQ(LapSelector::nLaps, 2);
  EXPECT_TRUE(h.logged("holds no number"));
}

TEST(TimeScript, tab_triples_the_speed_only_while_the_race_runs_at_normal_speed) {
  eng::test::SimHarness h;
  GameObject& o = h.world().create("Race Control");
  TimeScript& time = o.addComponent<TimeScript>();
  GameObject& menu = h.world().create("Pause Menu");
  menu.setActive(false);
  time.PauseMenu = &menu;
  h.frames(1);
  // ChangeState is a toggle: this call stops time and opens the menu, and the second call further
  // down resumes the race and closes it.
  time.ChangeState();
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(menu.activeSelf());
  eng::DeviceInput::current().pressKey("tab");
  h.frames(1);
  // The key is let go and a frame passes, so that the press after resuming is a new one and not
  // the same key still held.
  eng::DeviceInput::current().releaseKey("tab");
  h.frames(1);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "paused: tab does nothing";
  time.ChangeState();
  eng::DeviceInput::current().pressKey("tab");
  h.frames(1);
  // The normal speed of 1 is tripled to 3. The same key at speed 0 changed nothing above.
  EXPECT_EQ(eng::Time::timeScale(), 3.0f);
  EXPECT_FALSE(menu.activeSelf());
}

TEST(AICarTrack, only_its_own_bot_moves_it_on_and_the_last_waypoint_leads_back_to_the_first) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  // The points lie at z = 10, 20 and 30, so the tracker's z position alone tells which point it
  // stands on.
  for (int k = 1; k <= 3; ++k) w.create("Point" + std::to_string(k)).transform().setPosition({0, 0, 10.0f * k});
  GameObject& tracker = w.create("TrackerAICar1");
  tracker.addComponent<eng::BoxCollider>().setTrigger(true);
  AICarTrack& track = tracker.addComponent<AICarTrack>();
  eng::BoxCollider& own = w.create("AICar1").addComponent<eng::BoxCollider>();
  eng::BoxCollider& other = w.create("AICar2").addComponent<eng::BoxCollider>();
  h.frames(1);
  // The tracker works out its bot from its own name: "TrackerAICar1" without "Tracker" is
  // "AICar1".
  EXPECT_EQ(track.AICarName, "AICar1");
  EXPECT_EQ(tracker.transform().position().z, 10.0f);
  // Another bot's collider must leave the tracker where it is. Otherwise a car driving ahead would
  // move the target of the one behind it.
  track.onTriggerEnter(other);
  h.seconds(0.2);
  EXPECT_EQ(track.CurrentPoint, 1);
  // The first value repeats the starting position: the first hit puts the tracker at point 1,
  // where it already stands. The next two lead to points 2 and 3, and the fourth wraps round to
  // point 1.
  const float expected[] = {10.0f, 20.0f, 30.0f, 10.0f};
  for (float z : expected) {
    track.onTriggerEnter(own);
    EXPECT_EQ(tracker.transform().position().z, z);
    EXPECT_FALSE(tracker.getComponent<eng::BoxCollider>()->enabled()) << "off for 0.1 s";
    // The wait is longer than the 0.1 s for which the collider is off, so each round starts with
    // it on again. That pause keeps one pass of the car from counting several times.
    h.seconds(0.2);
    EXPECT_TRUE(tracker.getComponent<eng::BoxCollider>()->enabled());
  }
}

TEST(CameraChange, three_presses_return_to_the_normal_view) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  GameObject& rig = w.create("Car Camera");
  CameraChange& views = rig.addComponent<CameraChange>();
  eng::Camera* cams[3];
  const char* names[] = {"Normal", "Far", "First Person"};
  for (int i = 0; i < 3; ++i) {
    GameObject& c = w.create(names[i], &rig.transform());
    cams[i] = &c.addComponent<eng::Camera>();
    // The normal view alone is active at the start, matching a CamMode of 0.
    c.setActive(i == 0);
  }
  views.NormalCam = cams[0];
  views.FarCam = cams[1];
  views.FPCam = cams[2];
  eng::TouchControls& touch = eng::TouchControls::current();
  h.frames(1);
  // CamMode doubles as the index into cams. Presses 1 and 2 give modes 1 and 2, and press 3 gives
  // 3 % 3 = 0, the normal view again. Releasing the button between rounds makes each press a
  // separate one.
  for (int press = 1; press <= 3; ++press) {
    touch.press("View");
    h.frames(1);
    touch.release("View");
    h.frames(2);
    EXPECT_EQ(views.CamMode, press % 3);
    EXPECT_TRUE(cams[press % 3]->gameObject().activeSelf()) << press;
  }
}

TEST(WaypointManager, collects_the_scene_s_waypoints_when_it_starts) {
  eng::test::SimHarness h;
  // All three objects share one name and differ in nothing but identity, so the count of 3 shows
  // that the manager collects by component and not by name.
  for (int i = 0; i < 3; ++i) h.world().create("Marker").addComponent<Waypoint>();
  WaypointManager& manager = h.world().create("Waypoint Manager").addComponent<WaypointManager>();
  h.frames(1);
  EXPECT_EQ(manager.Waypoints.size(), 3u);
}

}  // namespace
