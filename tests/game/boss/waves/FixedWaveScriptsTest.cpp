// The fixed wave scripts: what each wave spawns, how kills advance the
// waves, which kills reach a script, the real- and game-time waits, and
// the side mode's finish.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/boss/waves/WavesSystem1.h"
#include "game/boss/waves/WavesSystem3.h"
#include "game/boss/waves/WavesSystem4.h"
#include "game/boss/waves/WavesSystem5.h"
#include "game/boss/waves/WavesSystem6.h"
#include "game/boss/waves/WavesSystem7.h"
#include "tests/game/boss/BossFixture.h"

namespace {

using boss_test::countNamed;
using boss_test::logCount;
using Counts = std::map<int, int>;

// One string serves as the table entry, the template name and the spawned object's name, so
// counting objects called "Kind 3" counts what was spawned for kind 3.
std::string kindName(int kind) { return "Kind " + std::to_string(kind); }

/// A boss scene for one fixed script: a template table whose every kind is
/// a plain named object (the carriers and vehicles with their target
/// class), the organiser, and points and route holders for every field.
struct FixedLevel {
  // Declared first, so it is destroyed last: the world owns the objects that the raw pointers
  // below refer to.
  eng::test::SimHarness h;
  std::shared_ptr<ScriptableObj> table = std::make_shared<ScriptableObj>();
  BossModeOrganizer* organizer = nullptr;
  eng::Transform* aim = nullptr;
  eng::GameObject* marker = nullptr;

  FixedLevel() {
    // Tests count log lines, so lines left by an earlier level must not reach this one's totals.
    eng::Log::clear();
    eng::World& w = h.world();
    // Every entry starts as an empty name. The loop below fills entries from 1 up, and entry 0
    // stays empty.
    table->aiVehicles.assign(ScriptableObj::kKinds, std::string());
    for (int kind = 1; kind < ScriptableObj::kKinds; ++kind) {
      const std::string name = kindName(kind);
      table->aiVehicles[static_cast<size_t>(kind)] = name;
      // The builder runs when something is spawned, long after this loop has ended, so it captures
      // the name and kind by value.
      w.defineTemplate(name, [name, kind](eng::World& world) -> eng::GameObject& {
        eng::GameObject& o = world.create(name);
        // Hidden before any component is added, so that none wakes on a half-built object.
        o.setActive(false);
        // The component is there for a script to find, but switched off so that it does not run by
        // itself.
        if (kind == ScriptableObj::DropHelicopter) o.addComponent<Helli_Parashot_Enemy>().setEnabled(false);
        if (kind == ScriptableObj::HelicopterWithSoldiers) o.addComponent<Helli_With_Enemies>();
        // Kind 8 gets the same class as the star jeep because WavesSystem6 takes its star jeeps
        // from that entry.
        if (kind == ScriptableObj::StarJeep || kind == 8) o.addComponent<JeepShot2>();
        if (kind == ScriptableObj::ArmedJeep) o.addComponent<JeepShot>().setEnabled(false);
        if (kind == ScriptableObj::Tank) o.addComponent<Level_4Tank>();
        if (kind == ScriptableObj::MiniTank) o.addComponent<MiniTank>();
        return o;
      });
    }
    // WavesSystem7 is given this template by name in plain2. It is not a numbered kind, so
    // counts() leaves it out.
    w.defineTemplate("Plane", [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create("Plane");
      o.setActive(false);
      return o;
    });
    organizer = &w.create("Organizer").addComponent<BossModeOrganizer>();
    aim = &w.create("Aim").transform();
    marker = &w.create("Marker");
  }
  // The two flags and the time scale are static and outlive the world. Without this reset, a level
  // that ended with time frozen or the mode stopped would pass that state on to the next one.
  ~FixedLevel() {
    BossModeOrganizer::bossModePaused = BossModeOrganizer::bossModeStopped = false;
    eng::Time::setTimeScale(1.0f);
  }

  eng::Handle<eng::Transform> pointAt(eng::Vec3 at) {
    eng::Transform& t = h.world().create("Point").transform();
    t.setPosition(at);
    return &t;
  }
  // The object starts inactive, so a test can tell whether the script has shown it.
  eng::Handle<eng::GameObject> shown(const char* name) {
    eng::GameObject& o = h.world().create(name);
    o.setActive(false);
    return &o;
  }

  /// The script, its common fields set before it wakes; `more` sets its own.
  template <class Script>
  Script& make(std::vector<int> targets, const std::function<void(Script&)>& more = {}) {
    eng::World& w = h.world();
    eng::GameObject& o = w.create("Script");
    // Inactive while the fields are filled: the script would otherwise wake with no table, targets
    // or points.
    o.setActive(false);
    Script& s = o.addComponent<Script>();
    s.scriptableObj = table;
    s.Redcrosshair = marker;
    // The index is the wave number, so entry 0 is only padding: {0, 3, 2, 1} gives wave 1 a target
    // of 3 and wave 3 a target of 1.
    s.LevelTwoWaves = std::move(targets);
    s.Waves1 = shown("Wave 1 Shown");
    s.Waves2 = shown("Wave 2 Shown");
    s.Waves3 = shown("Wave 3 Shown");
    for (int i = 0; i < 10; ++i) s.AiPathHolder.emplace_back(&w.create("Holder " + std::to_string(i)));
    // Runs after the common fields are set, so it can replace them, and before the script wakes,
    // so the script starts with the final values.
    if (more) more(s);
    o.setActive(true);
    return s;
  }

  // Kinds with no object are left out instead of stored as 0, which lets a result be compared
  // directly with a short expected map.
  Counts counts() {
    Counts c;
    for (int kind = 1; kind < ScriptableObj::kKinds; ++kind)
      if (int n = countNamed(h.world(), kindName(kind))) c[kind] = n;
    return c;
  }
};

// Gives the difference between two running totals. With 16 foot soldiers after and 10 before, the
// entry is 6. A kind whose total did not change is erased, since an entry of 0 would make the map
// unequal to an expected one without it. A kind that lost objects shows up as a negative number.
Counts minus(Counts after, const Counts& before) {
  for (const auto& [kind, n] : before) {
    after[kind] -= n;
    if (after[kind] == 0) after.erase(kind);
  }
  return after;
}

// Reports kills straight to the script and runs no frame between them. Nothing is removed from the
// world, so the units of earlier waves stay in the counts.
void kills(FixedWaveScript& s, int n) {
  for (int i = 0; i < n; ++i) s.RemovedEnemy();
}

/// Plays the three waves, each given 30 s before its target is reached, and
/// returns what each wave spawned.
std::vector<Counts> playWaves(FixedLevel& level, FixedWaveScript& s) {
  std::vector<Counts> out;
  // Taken before the first frame, so anything wave 1 spawns in that frame is counted as its own.
  Counts before = level.counts();
  level.h.frames(1);
  for (int wave = 1; wave <= 3; ++wave) {
    EXPECT_EQ(s.WaveNumber, wave);
    level.h.seconds(30.0);
    const Counts now = level.counts();
    out.push_back(minus(now, before));
    // Stored before the kills below: whatever the kill that starts the next wave spawns at once
    // then belongs to that next wave.
    before = now;
    // Exactly the target, so one wave ends and no kill carries over. The check at the top of the
    // loop then expects the next number without a frame in between.
    kills(s, s.LevelTwoWaves[static_cast<size_t>(wave)]);
  }
  return out;
}

// Replaces the whole list with a single point, so whichever entry a script picks, its soldiers
// appear at z 40.
void wire(FixedLevel& l, std::vector<eng::Handle<eng::Transform>>& spawn) { spawn = {l.pointAt({0, 0, 40})}; }

TEST(FixedWaveScripts, each_wave_spawns_its_units) {
  using K = ScriptableObj;
  // The script is built by a function, not stored, because each case needs it inside its own fresh
  // level. The base reference lets one loop drive all the script classes.
  struct Case {
    const char* script;
    std::function<FixedWaveScript&(FixedLevel&)> make;
    std::vector<Counts> waves;
  };
  // Each expected map is what one wave adds, not a running total. The targets are all 1, so a
  // single kill moves a script on once its wave has had time to spawn.
  const std::vector<Case> cases = {
      {"WavesSystem1",
       [](FixedLevel& l) -> FixedWaveScript& {
         return l.make<WavesSystem1>({0, 1, 1, 1}, [&l](WavesSystem1& s) {
           s.Jeepspawnpoint = s.Jeepspawnpoint1 = s.Vehiclespawnpoint = l.pointAt({5, 0, 30});
         });
       },
       {{{K::DropHelicopter, 1}, {K::ArmedJeep, 2}},
        {{K::ArmedJeep, 1}, {K::BossShip, 1}, {K::DropHelicopter, 1}},
        {{K::DropHelicopter, 1}, {K::TroopTruck, 1}}}},
      {"WavesSystem3", [](FixedLevel& l) -> FixedWaveScript& { return l.make<WavesSystem3>({0, 1, 1, 1}); },
       {{{K::HelicopterWithSoldiers, 1}, {K::DropHelicopter, 1}},
        {{K::HelicopterWithSoldiers, 1}, {K::TruckHelicopter, 1}},
        {{K::HelicopterWithSoldiers, 1}}}},
      {"WavesSystem4",
       [](FixedLevel& l) -> FixedWaveScript& {
         return l.make<WavesSystem4>({0, 1, 1, 1}, [&l](WavesSystem4& s) {
           wire(l, s.CharacterSpawn);
           s.Jeepspawnpoint = s.JeepCharacterSpawn = l.pointAt({5, 0, 30});
         });
       },
       {{{K::FootSoldier, 10}, {K::ArmedJeep, 2}},
        {{K::FootSoldier, 6}, {K::DropHelicopter, 1}, {K::ArmedJeep, 2}, {K::StarJeep, 1}},
        {{K::FootSoldier, 6}, {K::Tank, 1}}}},
      {"WavesSystem5",
       [](FixedLevel& l) -> FixedWaveScript& {
         return l.make<WavesSystem5>({0, 1, 1, 1}, [&l](WavesSystem5& s) {
           wire(l, s.CharacterSpawn);
           s.JeepAISpawn = s.JeepAI2Spawn = l.pointAt({5, 0, 30});
         });
       },
       {{{K::FootSoldier, 5}, {K::ArmedJeep, 1}},
        {{K::FootSoldier, 4}, {K::DropHelicopter, 1}, {K::ArmedJeep, 1}, {K::FireHelicopter, 1}},
        {{K::FootSoldier, 6}, {K::ArmedJeep, 1}, {K::Tank, 1}, {K::StarJeep, 1}}}},
      {"WavesSystem6",
       [](FixedLevel& l) -> FixedWaveScript& {
         return l.make<WavesSystem6>({0, 1, 1, 1}, [&l](WavesSystem6& s) {
           wire(l, s.CharacterSpawn);
           s.starJeepSpawnpoint = s.JeepAI2Spawn = l.pointAt({5, 0, 30});
         });
       },
       // Its star jeeps come from entry 8 of its table.
       {{{K::FootSoldier, 8}, {K::ArmedJeep, 1}, {8, 1}},
        {{K::FootSoldier, 10}, {8, 1}, {K::ArmedJeep, 1}},
        {{K::FootSoldier, 13}, {8, 1}, {K::ArmedJeep, 1}}}},
      {"WavesSystem7",
       [](FixedLevel& l) -> FixedWaveScript& {
         return l.make<WavesSystem7>({0, 1, 1, 1}, [&l](WavesSystem7& s) {
           wire(l, s.CharacterSpawn);
           s.JeepAISpawn = s.JeepAI2Spawn = s.starJeepSpawnpoint = s.truckpoint = s.truckpoint2 = s.plain =
               l.pointAt({5, 0, 30});
           s.plain2 = "Plane";
         });
       },
       {{{K::TroopTruck, 2}, {K::ArmedJeep, 2}},
        {{K::FootSoldier, 10}, {K::ArmedJeep, 1}, {K::StarJeep, 1}},
        {{K::FootSoldier, 5}, {K::TroopTruck, 2}, {K::ArmedJeep, 2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Built inside the loop so that its destructor resets the static state before the next script
    // starts.
    FixedLevel level;
    FixedWaveScript& s = c.make(level);
    const std::vector<Counts> spawned = playWaves(level, s);
    for (size_t wave = 0; wave < 3; ++wave) EXPECT_EQ(spawned[wave], c.waves[wave]) << "wave " << wave + 1;
    // One past the last wave, which shows that the third wave's kill was accepted too.
    EXPECT_EQ(s.WaveNumber, 4);
    EXPECT_EQ(logCount("has no kill target"), 0);
  }
}

TEST(FixedWaveScripts, the_kill_at_the_target_ends_the_wave_in_its_frame_and_the_counters_show_it) {
  FixedLevel level;
  // The trailing underscore keeps this name from hiding the kills() helper called below.
  eng::Text& kills_ = level.h.world().create("Kills").addComponent<eng::Text>();
  eng::Text& round = level.h.world().create("Round").addComponent<eng::Text>();
  WavesSystem1& s = level.make<WavesSystem1>({0, 3, 2, 1}, [&](WavesSystem1& w) {
    w.enemiesLeft = &kills_;
    w.round = &round;
  });
  level.h.frames(1);
  kills(s, 2);
  // The texts are compared after a frame, while the wave number and the count are checked right
  // after the kills.
  level.h.frames(1);
  EXPECT_EQ(round.text, "1/3");
  EXPECT_EQ(kills_.text, "2");
  kills(s, 1);
  EXPECT_EQ(s.WaveNumber, 2);
  EXPECT_EQ(s.DeathCount, 0);
  level.h.frames(1);
  EXPECT_EQ(round.text, "2/3");
  EXPECT_EQ(kills_.text, "0");
  // Two kills in one frame at the target less one: the first ends wave 2,
  // the second is the first of wave 3, which it ends too.
  kills(s, 1);
  kills(s, 2);
  EXPECT_EQ(s.WaveNumber, 4);
  EXPECT_EQ(s.DeathCount, 0);
  EXPECT_FALSE(BossModeOrganizer::bossModeStopped);  // the finish waits a frame
  level.h.frames(1);
  // The round text follows the wave number past the last wave, so it reads 4 of 3 after the
  // finish.
  EXPECT_EQ(round.text, "4/3");
  EXPECT_TRUE(BossModeOrganizer::bossModeStopped);
  // Past the finish a kill counts and starts nothing.
  kills(s, 2);
  EXPECT_EQ(s.WaveNumber, 4);
  EXPECT_EQ(s.DeathCount, 2);
}

TEST(FixedWaveScripts, a_target_of_0_is_warned_of_at_the_start_and_never_reached) {
  FixedLevel level;
  WavesSystem6& s = level.make<WavesSystem6>({0, 0, 2, 2});
  level.h.frames(1);
  EXPECT_EQ(logCount("WavesSystem6: wave 1 has no kill target above 0; it never ends"), 1);
  EXPECT_EQ(logCount("wave 2 has no kill target"), 0);
  // Five kills pile up on the count with no reset, as no wave ends. Waves 2 and 3 have targets of
  // 2 that would have been passed had wave 1 ended.
  kills(s, 5);
  EXPECT_EQ(s.WaveNumber, 1);
  EXPECT_EQ(s.DeathCount, 5);
}

TEST(FixedWaveScripts, foot_soldiers_report_to_the_live_director_and_carriers_before_their_drop_to_the_script) {
  FixedLevel level;
  eng::World& w = level.h.world();
  WavesSystem& live = w.create("Live").addComponent<WavesSystem>();
  live.setEnabled(false);  // present, not running
  // Targets of 20 stay out of reach of the few kills here, so no wave ends and resets the count
  // under test.
  WavesSystem5& s = level.make<WavesSystem5>({0, 20, 20, 20});
  eng::GameObject& o = w.create("Soldier");
  o.tag = "Enemy";
  AiControllor& soldier = o.addComponent<AiControllor>();
  Helli_With_Enemies& full = w.create("Full Heli").addComponent<Helli_With_Enemies>();
  full.enemiesContain = 3;
  Helli_With_Enemies& emptied = w.create("Emptied Heli").addComponent<Helli_With_Enemies>();
  emptied.enemiesContain = 3;
  // The only difference between the two helicopters: this one has already made its drop. Both
  // carry a load of 3.
  emptied.enemiesDrop = true;
  level.h.frames(1);
  soldier.DamageReaction();
  EXPECT_TRUE(soldier.hasDied());
  EXPECT_EQ(s.DeathCount, 0);
  EXPECT_EQ(live.DeathCount, 1);
  for (Helli_With_Enemies* heli : {&full, &emptied}) {
    heli->health = 0;
    heli->ApplyDamage();
  }
  // The script gets 3, one load and not two, and nothing for the soldier. The live director goes
  // from 1 after the soldier to 4 after both helicopters.
  EXPECT_EQ(s.DeathCount, 3);
  EXPECT_EQ(live.DeathCount, 4);
}

TEST(FixedWaveScripts, a_pause_holds_the_game_time_wait_of_wavesystem5_but_not_its_real_time_waits) {
  FixedLevel level;
  WavesSystem5& s = level.make<WavesSystem5>({0, 1, 1, 1}, [&level](WavesSystem5& w) {
    wire(level, w.CharacterSpawn);
    w.JeepAI2Spawn = w.JeepAISpawn = level.pointAt({5, 0, 30});
  });
  level.h.frames(1);
  level.h.seconds(12.5);  // wave 1 has spawned all it will
  kills(s, 1);  // wave 2 starts: its jeep 7 s (real) later, the fire helicopter 15 s (game) after that
  // Read after the kill and compared as a difference, because wave 1 has left an armed jeep in the
  // world.
  const int jeeps = level.counts()[ScriptableObj::ArmedJeep];
  eng::Time::setTimeScale(0.0f);
  // Time is frozen, yet the 7 s wait runs out, so the jeep must come from a real-time wait.
  level.h.seconds(7.1);
  EXPECT_EQ(level.counts()[ScriptableObj::ArmedJeep], jeeps + 1);
  level.h.seconds(5.0);  // still paused: 5 s of the helicopter's wait lost
  eng::Time::setTimeScale(1.0f);
  // The helicopter's 15 s begin once the jeep is out, and none pass while paused. At 14.8 s it is
  // still missing, and at 15.2 s it is there. Had the paused seconds counted, it would have come
  // about 5 s earlier.
  level.h.seconds(14.8);
  EXPECT_EQ(level.counts()[ScriptableObj::FireHelicopter], 0);
  level.h.seconds(0.4);
  EXPECT_EQ(level.counts()[ScriptableObj::FireHelicopter], 1);
}

TEST(FixedWaveScripts, wavesystem7_counts_the_side_mode_level_up_from_nothing_and_freezes_time_under_its_panel) {
  FixedLevel level;
  // A stored number from elsewhere would make the expected 1 below meaningless, so the test stops
  // here if the key exists.
  ASSERT_FALSE(eng::Prefs::hasKey("LevelNumbers"));
  eng::Handle<eng::GameObject> panel = level.shown("Victory");
  WavesSystem7& s = level.make<WavesSystem7>({0, 1, 1, 1}, [&](WavesSystem7& w) { w.Vectory = panel; });
  level.h.frames(1);
  // Three kills against three targets of 1 end all the waves in one go.
  kills(s, 3);
  // The default of -1 tells a key that was never written from one holding 0.
  EXPECT_EQ(eng::Prefs::getInt("LevelNumbers", -1), 1);
  // The panel comes about 4 s after the finish: hidden at 3.9 s, shown at 4.1 s. The number above
  // is already stored before that wait.
  level.h.seconds(3.9);
  EXPECT_FALSE(panel->activeSelf());
  level.h.seconds(0.2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_FALSE(BossModeOrganizer::bossModeStopped);  // no boss win in the side mode
}

TEST(FixedWaveScripts, drops_read_their_point_at_each_unit_and_only_wavesystem1_shifts_it) {
  FixedLevel level;
  WavesSystem1& one = level.make<WavesSystem1>({0, 9, 9, 9});
  WavesSystem4& four = level.make<WavesSystem4>({0, 9, 9, 9}, [&level](WavesSystem4& w) { wire(level, w.CharacterSpawn); });
  level.h.frames(1);
  eng::Transform& first = *level.pointAt({0, 0, 20}).get();
  eng::Transform& second = *level.pointAt({10, 0, 20}).get();
  // Collects the z of each object of a kind standing at exactly this x. The two drop points differ
  // in x (0 and 10), so x tells which point a unit used, and z is left to show any shift.
  const auto at = [&level](int kind, float x) {
    std::vector<float> zs;
    for (const eng::Transform* t : level.h.world().findObjectsOfType<eng::Transform>())
      if (t->gameObject().name == kindName(kind) && t->position().x == x) zs.push_back(t->position().z);
    return zs;
  };
  one.abc(&first);  // five paratroopers 0.9 s apart
  four.abc(&first);  // six foot soldiers 0.9 s apart
  // Long enough for one unit and too short for two: the first comes at about 0.9 s and the second
  // at 1.8 s.
  level.h.seconds(1.0);
  EXPECT_EQ(at(ScriptableObj::Paratrooper, 0).size(), 1u);
  // Both drops are under way when the point changes. A script that had remembered its point from
  // the start would put the remaining units at x 0.
  one.HeliCharacterSpawn = &second;
  four.HeliCharacterSpawn = &second;
  level.h.seconds(5.0);
  EXPECT_EQ(at(ScriptableObj::Paratrooper, 10).size(), 4u);
  for (float z : at(ScriptableObj::Paratrooper, 10)) EXPECT_TRUE(z == 20.0f || z == 19.0f) << z;
  // Only x 10 is searched, because WavesSystem4's own waves also put foot soldiers at x 0.
  const std::vector<float> soldiers = at(ScriptableObj::FootSoldier, 10);
  EXPECT_EQ(soldiers.size(), 5u);
  for (float z : soldiers) EXPECT_EQ(z, 20.0f);
}

TEST(FixedWaveScripts, a_mini_tank_template_stored_hidden_makes_a_hidden_mini_tank) {
  FixedLevel level;
  level.table->hiddenKinds = {ScriptableObj::MiniTank};
  WavesSystem3& s = level.make<WavesSystem3>({0, 9, 9, 9}, [&level](WavesSystem3& w) { w.Jeepspawnpoint1 = level.pointAt({0, 0, 30}); });
  level.h.frames(1);
  s.vehiclespawnMiniTank();
  // The count finds no visible mini tank, and the search below, which includes inactive objects,
  // does find one. Both checks are needed to tell a hidden tank from one that was never made.
  EXPECT_EQ(countNamed(level.h.world(), kindName(ScriptableObj::MiniTank)), 0);
  EXPECT_NE(level.h.world().findObjectOfType<MiniTank>(true), nullptr);
}

}  // namespace

namespace {

TEST(FixedWaveScripts, a_mini_tank_s_unload_moves_where_wavesystem4_s_later_vehicles_appear) {
  FixedLevel level;
  WavesSystem4& s = level.make<WavesSystem4>({0, 1, 1, 1}, [&level](WavesSystem4& w) {
    wire(level, w.CharacterSpawn);
    w.JeepCharacterSpawn = level.pointAt({-5, 0, 30});
    w.Jeepspawnpoint = level.pointAt({5, 0, 30});
  });
  level.h.frames(1);
  // The door differs from both vehicle points set above, so a vehicle standing here can only have
  // used the moved point.
  eng::Transform& door = *level.pointAt({0, 0, 12}).get();
  s.call("truck", &door);  // as a mini tank at its unload trigger calls it
  EXPECT_EQ(boss_test::logCount("jeep"), 1);
  level.h.seconds(12.0);
  // With targets of 1, the two kills end waves 1 and 2 at once, and the steps of waves 2 and 3
  // then run side by side.
  kills(s, 2);  // waves 2 and 3 start: their jeeps, star jeep and tank come to the door
  level.h.seconds(20.0);
  int atDoor = 0;
  for (const eng::Transform* t : level.h.world().findObjectsOfType<eng::Transform>()) {
    const std::string& n = t->gameObject().name;
    if ((n == kindName(ScriptableObj::ArmedJeep) || n == kindName(ScriptableObj::StarJeep) ||
         n == kindName(ScriptableObj::Tank)) &&
        t->position() == eng::Vec3(0, 0, 12))
      ++atDoor;
  }
  EXPECT_EQ(atDoor, 4);  // two jeeps and the star jeep of wave 2, the tank of wave 3
}

}  // namespace
