// The boss scene's flights: the table's checks, and the helicopters the
// live director and the organiser make flying their paths with the events
// laid at their waypoints.

#include "content/scenes/BossFlights.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "content/Content.h"
#include "content/scenes/BossScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/core/Autoplay.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

// Loads the boss scene with the game's content and steps it frame by frame while helicopters fly,
// then checks the parser of the flight table on its own. The flight tests share this fixture: it
// resets the static level state before the content is registered, loads the scene, steps two
// frames and looks up the director, which a test must check for null before use. Game state held
// in statics outlives a world, so the destructor clears it for the next test.
struct BossScene {
  eng::test::SimHarness h;
  WavesSystem* director = nullptr;
  BossScene() {
    level_test::resetLevelStatics();
    LevelSelection::levelNumb = 0;
    content::registerAll(h.world());
    h.world().loadScene(content::kBossLevelScene);
    h.frames(2);
    director = h.world().findObjectOfType<WavesSystem>();
  }
  // The body runs before the harness member is destroyed, so the statics are reset while the world
  // still exists.
  ~BossScene() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
    BossModeOrganizer::bossModePaused = BossModeOrganizer::bossModeStopped = false;
    LevelSelection::levelNumb = 0;
  }
  /// Steps until `done` holds, at most `limit` seconds; false if it never did.
  template <class F>
  bool stepUntil(F done, double limit) {
    // Time is counted as 1/60 s a frame, so a limit of 20 allows about 1200 frames. The condition
    // is tested before each frame and once more after the last, so a condition met by the final
    // step still counts.
    for (double t = 0; t < limit; t += 1.0 / 60.0) {
      if (done()) return true;
      h.frames(1);
    }
    return done();
  }
};

// Matches the whole name, so an object whose name merely contains it is not counted.
int countNamed(eng::World& w, std::string_view name) {
  int n = 0;
  for (const eng::Transform* t : w.findObjectsOfType<eng::Transform>())
    if (t->gameObject().name == name) ++n;
  return n;
}

TEST(BossFlights, the_live_director_s_drop_helicopter_flies_its_path_hovers_at_its_drop_and_starts_the_drop) {
  BossScene s;
  ASSERT_NE(s.director, nullptr);
  // Taken before the helicopter is made, so paratroopers already in the scene do not count towards
  // the five expected later.
  const int before = countNamed(s.h.world(), "Boss Paratrooper");
  s.director->heliSpawn();
  s.h.frames(1);
  Helli_Parashot_Enemy* heli = s.h.world().findObjectOfType<Helli_Parashot_Enemy>();
  ASSERT_NE(heli, nullptr);
  eng::SplineMover* mover = heli->getComponent<eng::SplineMover>();
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(mover->path.get(), nullptr);
  EXPECT_EQ(mover->path->gameObject().name, "Drop Helicopter Path");
  EXPECT_TRUE(heli->enabled());
  // Waits for the drop to begin rather than for a fixed time; the checks that follow describe that
  // moment, with the mover at waypoint 2 and its speed at 0.
  ASSERT_TRUE(s.stepUntil([&] { return heli->enemiesDrop; }, 20.0));
  EXPECT_EQ(mover->currentWaypoint(), 2);
  EXPECT_FLOAT_EQ(mover->speed, 0.0f);
  // The director must now hold the same spawn point as the helicopter that is dropping.
  EXPECT_EQ(s.director->HeliCharacterSpawn.get(), heli->CharacterSpawn.get());
  s.h.seconds(7.0);
  EXPECT_EQ(countNamed(s.h.world(), "Boss Paratrooper") - before, 5);
  // It cruises on 10 s after it began to hover, and parks in sight.
  s.h.seconds(4.0);
  // 7 s and 4 s make 11 s since the drop began, just past the 10 s hover, so the mover must have
  // speed again.
  EXPECT_GT(mover->speed, 0.0f);
  EXPECT_TRUE(heli->canbeDestroyedNow);
}

TEST(BossFlights, the_surprise_helicopter_comes_in_before_the_post_it_is_made_at) {
  BossScene s;
  const content::Flight& flight = content::bossFlight("Surprise Helicopter");
  BossModeOrganizer* organizer = BossModeOrganizer::instance.get();
  ASSERT_NE(organizer, nullptr);
  eng::Transform* rig = organizer->playerControlTransform.get();
  ASSERT_NE(rig, nullptr);
  // Turned before the helicopter is made, so a path laid without regard to the rig's rotation
  // would end somewhere else and fail the check below.
  rig->setRotation(eng::math::euler(0.0f, 90.0f, 0.0f));
  organizer->generateSurpriseHeli();
  s.h.frames(1);
  std::vector<Helli_With_Enemies*> helis = s.h.world().findObjectsOfType<Helli_With_Enemies>();
  ASSERT_FALSE(helis.empty());
  // The search can return several helicopters of this type; the last one found is the one
  // followed.
  Helli_With_Enemies* heli = helis.back();
  eng::SplineMover* mover = heli->getComponent<eng::SplineMover>();
  ASSERT_NE(mover, nullptr);
  ASSERT_TRUE(s.stepUntil([&] { return !mover->isMoving(); }, 30.0));
  // Flight points are relative to the rig: the last one is turned by its rotation and then moved
  // by its position. With an unturned rig at (5, 0, 0), a point (0, 0, 10) would end at (5, 0,
  // 10). The rig is read after the flight, so the check relies on it having stayed where it was.
  const eng::Vec3 expected = rig->position() + rig->rotation() * flight.points.back();
  EXPECT_LT(eng::math::distance(heli->transform().position(), expected), 0.05f);
  EXPECT_FALSE(heli->enemiesDrop) << "the surprise helicopter counts as one kill: it must not drop";
}

TEST(BossFlights, a_bad_flight_names_the_file_the_flight_and_the_field) {
  // Two points give waypoints 0 and 1, so an event at waypoint 2 lies past the end of the path.
  const std::string table = R"({"about": "test", "barrels": [], "barriers": [],
    "flights": [{"name": "Short Hop", "speed": 10, "loop": "once", "points": [[0, 0, 0], [10, 0, 0]],
                 "events": [{"waypoint": 2, "call": "HeliWayPoit"}]}]})";
  const content::BossFlightsLoad load = content::parseBossFlights(table, "flights.json");
  // A refused table gives no flights at all, only an error text.
  EXPECT_EQ(load.flights, nullptr);
  EXPECT_NE(load.error.find("flights.json"), std::string::npos) << load.error;
  EXPECT_NE(load.error.find("waypoint"), std::string::npos) << load.error;
  // Waypoint 1 is the last of the two points and so in range, which leaves the name of the call as
  // the thing refused.
  const content::BossFlightsLoad unknown = content::parseBossFlights(
      R"({"about": "test", "barrels": [], "barriers": [], "flights": [{"name": "Hop", "speed": 10, "loop": "once",
          "points": [[0, 0, 0], [10, 0, 0]], "events": [{"waypoint": 1, "call": "HeliWayPoint"}]}]})",
      "flights.json");
  EXPECT_NE(unknown.error.find("call"), std::string::npos) << unknown.error;
  // The shipped table with one flight left out.
  std::ifstream in(std::string(QM_CONTENT_DIR) + "/data/boss_flights.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The search needs this exact spacing in the shipped file; the assert stops the test if the text
  // is not there.
  const size_t at = text.find("\"name\": \"Jet\"");
  ASSERT_NE(at, std::string::npos);
  // The 13 characters are the whole matched text. The renamed flight is still well formed, so the
  // error has to come from the check that the required names are present.
  text.replace(at, 13, "\"name\": \"Jot\"");
  const content::BossFlightsLoad missing = content::parseBossFlights(text, "boss_flights.json");
  EXPECT_NE(missing.error.find("has no flight \"Jet\""), std::string::npos) << missing.error;
  // The unedited file must load, which shows that the error above came from the renaming.
  EXPECT_NE(content::loadBossFlights(std::string(QM_CONTENT_DIR) + "/data/boss_flights.json").flights, nullptr);
}

}  // namespace
