// The ground vehicles on the boss battlefield's routes: the live
// director's jeep and tank drive in and halt at their markers before the
// posts; its troop truck comes down the north road, unloads five at its
// first marker and leaves the field at the next.

#include "content/scenes/BossRoutes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Content.h"
#include "content/scenes/BossScene.h"
#include "content/templates/BossTemplates.h"
#include "content/templates/BossVehicleTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/vehicles/Jeep.h"
#include "game/boss/waves/WavesSystem.h"
#include "tests/support/SimHarness.h"

namespace {

// Compares object names and returns the first match, or null when no object carries the name. The
// troop truck test relies on that null to tell that the truck has left.
eng::GameObject* named(eng::World& w, std::string_view name) {
  for (eng::Transform* t : w.findObjectsOfType<eng::Transform>())
    if (t->gameObject().name == name) return &t->gameObject();
  return nullptr;
}

// Leaves height out, so a vehicle is measured against its marker on the ground plane whatever
// height its origin rides at.
float flatDistance(eng::Vec3 a, eng::Vec3 b) { return eng::math::distance(eng::Vec3(a.x, 0, a.z), eng::Vec3(b.x, 0, b.z)); }

// Counts lines that contain the text, not occurrences: a line holding it twice adds one.
int logged(std::string_view text) {
  int n = 0;
  for (const eng::LogLine& l : eng::Log::lines())
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

// The harness is declared before the reference to its world because members are built in that
// order. The log is cleared and the level set before the scene loads, so what a test counts comes
// from its own run.
struct BossField {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  WavesSystem* director = nullptr;
  BossField() {
    eng::Log::clear();
    LevelSelection::levelNumb = 0;
    content::registerAll(w);
    w.loadScene(content::kBossLevelTestScene);
    h.frames(2);
    director = WavesSystem::instance.get();
  }
  ~BossField() {
    // These statics outlive the world, so they are put back here or a pause left by one test would
    // carry into the next.
    BossModeOrganizer::bossModePaused = BossModeOrganizer::bossModeStopped = false;
    LevelSelection::levelNumb = 0;
  }
};

TEST(BossRoutes, the_jeep_and_the_tank_drive_in_from_the_flanks_and_halt_before_the_posts) {
  BossField f;
  ASSERT_NE(f.director, nullptr);
  ASSERT_EQ(f.director->jeepPaths.size(), 1u);
  f.director->vehiclespawnjeep();
  f.director->tankSpawn();
  eng::GameObject* jeep = named(f.w, content::kJeep);
  eng::GameObject* tank = named(f.w, content::kTank);
  ASSERT_TRUE(jeep && tank);
  f.h.seconds(25.0);
  // Exactly one line over the whole 25 second drive: the jeep reached its marker, and standing
  // there did not set it off again.
  EXPECT_EQ(logged("jeep trigger"), 1);
  const eng::Vec3 jeepAt = jeep->transform().position();
  const eng::Vec3 tankAt = tank->transform().position();
  // Each halts as its front enters the marker, between the sandbags and
  // the posts.
  EXPECT_LT(flatDistance(jeepAt, {7, 0, -1}), 6.5f) << jeepAt.x << ", " << jeepAt.z;
  EXPECT_TRUE(tank->getComponent<eng::Rigidbody>()->isKinematic()) << "the tank halted at its marker";
  EXPECT_LT(flatDistance(tankAt, {-9, 0, 0}), 6.5f) << tankAt.x << ", " << tankAt.z;
  // Both halting places must lie in the band from z -9 to z 4, whichever flank the vehicle came
  // from.
  for (const eng::Vec3 p : {jeepAt, tankAt}) {
    EXPECT_GT(p.z, -9.0f) << "short of the posts";
    EXPECT_LT(p.z, 4.0f) << "short of the sandbags";
  }
  f.h.seconds(5.0);
  // Compared with the places taken five seconds earlier, so a vehicle still creeping forward fails
  // even if it is within reach of its marker.
  EXPECT_LT(eng::math::distance(jeep->transform().position(), jeepAt), 0.1f) << "halted for good";
  EXPECT_LT(eng::math::distance(tank->transform().position(), tankAt), 0.1f);
}

TEST(BossRoutes, the_troop_truck_unloads_five_at_its_first_marker_and_leaves_at_the_next) {
  BossField f;
  ASSERT_NE(f.director, nullptr);
  f.director->truckSpawn();
  eng::GameObject* truck = named(f.w, content::kTroopTruck);
  ASSERT_NE(truck, nullptr);
  const Jeep* driver = truck->getComponent<Jeep>();
  // A negative value means not unloaded yet. The first pass can record 0.0, which is why the check
  // below accepts zero. The loop gives the truck 300 steps of 0.1 s, 30 seconds in all.
  float unloadedAt = -1;
  for (int i = 0; i < 300 && unloadedAt < 0; ++i) {
    f.h.seconds(0.1);
    // The unloading counts as done when the counter stands at 1, not 0. Polling every 0.1 s keeps
    // the position read below close to where the truck stood at that moment.
    if (driver->enemiesInTheTruck == 1) unloadedAt = static_cast<float>(i) * 0.1f;
  }
  ASSERT_GE(unloadedAt, 0.0f) << "the truck reached its unload marker";
  const eng::Vec3 at = truck->transform().position();
  EXPECT_LT(flatDistance(at, {18, 0, 35}), 7.0f) << at.x << ", " << at.z;
  bool left = false;
  for (int i = 0; i < 600 && !left; ++i) {
    f.h.seconds(0.1);
    // Looks the truck up by name on each step instead of using the earlier pointer, which must not
    // be followed once the object is gone. The limit is 600 steps, 60 seconds.
    left = named(f.w, content::kTroopTruck) == nullptr;
  }
  EXPECT_TRUE(left) << "the truck leaves the field at its second marker";
}

TEST(BossRoutes, a_route_point_off_the_battlefield_is_an_error_naming_the_route) {
  std::ifstream in(std::string(QM_CONTENT_DIR) + "/maps/boss_routes.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string from = "[30, 0, 52]";
  // The edit below needs this point in the shipped map: replacing at a position that was not found
  // would throw. Only z changes, from 52 to 90, so the route is otherwise as shipped.
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "[30, 0, 90]");
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "qm_boss_routes_off.json";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // routes are read back.
  std::ofstream(file) << text;
  eng::test::SimHarness h;
  WavesSystem& director = h.world().create("Director").addComponent<WavesSystem>();
  try {
    content::placeBossRoutes(h.world(), director, file.string());
    // Reached only if the bad point was accepted. It records a failure without leaving the test,
    // so the temporary file is still removed.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("truckCircuit"), std::string::npos) << e.what();
  }
  std::filesystem::remove(file);
}

}  // namespace
