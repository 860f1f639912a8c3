/*
 * Runs three waves and a finish, moved on by kills, and builds the enemies those waves ask for.
 * start() calls EnemyWaves(), which raises WaveNumber and starts the matching routine; each
 * reported kill reaches RemovedEnemy(), which compares DeathCount with the entry of LevelTwoWaves
 * at WaveNumber and calls EnemyWaves() again on a match. The spawn recipes copy a template, show
 * it and hand it the player's aim point and the hit marker as its kind needs. They skip what they
 * cannot find, and nothing here lowers the kill target for a skipped enemy.
 */
#include "game/boss/waves/FixedWaveScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "engine/ui/Text.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/GameManager.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/vehicles/Jeep.h"
#include "game/boss/waves/WaveSpawns.h"

namespace {
// Used only by the target check in start(). EnemyWaves() and the "/3" on screen carry the count on
// their own, so raising this alone adds no wave.
constexpr int kWaves = 3;
}  // namespace

FixedWaveScript::FixedWaveScript() {
  method("EnemyWaves", [this] { EnemyWaves(); });
  method("RemovedEnemy", [this] { RemovedEnemy(); });
  // Wave1 to Wave4 are pure virtual here. The lambdas call them only when invoked, after
  // construction, and so reach the derived script's versions; a direct call in this constructor
  // could not.
  routine("Wave1", [this] { return Wave1(); });
  routine("Wave2", [this] { return Wave2(); });
  routine("Wave3", [this] { return Wave3(); });
  routine("Wave4", [this] { return Wave4(); });
}

void FixedWaveScript::start() {
  // The targets are scene data and the count is compared for equality: a
  // target of 0 (or none) is never reached and its wave never ends.
  for (int wave = 1; wave <= kWaves; ++wave) {
    const size_t i = static_cast<size_t>(wave);
    // This only warns; the waves start regardless. The size test comes first so that a short list
    // is never indexed past its end.
    if (i >= LevelTwoWaves.size() || LevelTwoWaves[i] <= 0)
      eng::Log::warning(std::string(directorName()) + ": wave " + std::to_string(wave) +
                        " has no kill target above 0; it never ends");
  }
  // The two hooks bracket the first start: beforeFirstWave() runs while WaveNumber still has its
  // initial value, afterFirstWave() once EnemyWaves() has raised it.
  beforeFirstWave();
  EnemyWaves();
  afterFirstWave();
}

void FixedWaveScript::placePlayerArea(const eng::Handle<eng::Transform>& point, const eng::Handle<eng::Transform>& area) {
  const eng::Transform* p = point.get();
  eng::Transform* a = area.get();
  if (!p || !a) return;
  a->setPositionAndRotation(p->position(), p->rotation());
  if (GameManager* manager = GameManager::Instance.get()) manager->DrillingPngFarPosition();
}

eng::Routine FixedWaveScript::completeNextFrame(bool realTime) {
  if (realTime)
    co_await eng::waitRealSeconds(0.0f);
  else
    co_await eng::waitSeconds(0.0f);
  // Looked up after the wait, so the organiser used is the one alive at that moment, not one
  // remembered from the frame before.
  if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get())
    organizer->complete();
  else
    eng::Log::warning(std::string(directorName()) + ": no boss organiser to hand the win to");
}

void FixedWaveScript::EnemyWaves() {
  const int n = WaveNumber;
  // Raised before the routine starts, so the wave runs under its own number and kills are compared
  // with its own target. From 0 it becomes 1 and Wave1 starts; from 3 it becomes 4 and Wave4, the
  // finish, starts. Any later call still raises the number but starts nothing.
  WaveNumber = n + 1;
  switch (n) {
    case 0: startRoutine(Wave1(), "Wave1"); break;
    case 1: startRoutine(Wave2(), "Wave2"); break;
    case 2: startRoutine(Wave3(), "Wave3"); break;
    case 3: startRoutine(Wave4(), "Wave4"); break;
    default: break;
  }
}

void FixedWaveScript::RemovedEnemy() {
  ++DeathCount;
  // With the default four entries this stops the comparison once the finish has begun, since
  // WaveNumber is then 4. The kill above is still counted.
  if (WaveNumber < 0 || static_cast<size_t>(WaveNumber) >= LevelTwoWaves.size()) return;
  // With a target of 6 in wave 1, the sixth kill resets the count to 0 and EnemyWaves() moves
  // WaveNumber from 1 to 2. The count is not tied to a wave's own enemies: a survivor of wave 1
  // killed later counts towards wave 2.
  if (DeathCount == LevelTwoWaves[static_cast<size_t>(WaveNumber)]) {
    DeathCount = 0;
    EnemyWaves();
  }
}

void FixedWaveScript::takeRedcrosshair(eng::GameObject* marker) { Redcrosshair = marker; }

void CountedWaveScript::update() {
  if (eng::Text* t = round.get()) t->text = std::to_string(WaveNumber) + "/3";
  if (eng::Text* t = enemiesLeft.get()) t->text = std::to_string(DeathCount);
}

// --- spawn recipes -----------------------------------------------------------------------

std::string FixedWaveScript::templateOf(int kind) const {
  // Without a table each kind yields an empty name, which the copying code treats like a missing
  // template: it warns and returns null.
  return scriptableObj ? scriptableObj->templateOf(kind) : std::string();
}

eng::GameObject* FixedWaveScript::copyOfKind(int kind, eng::Vec3 position, eng::Quat rotation) {
  return wave_spawns::copyOf(world(), templateOf(kind), position, rotation, directorName(), kind);
}

void FixedWaveScript::show(const eng::Handle<eng::GameObject>& o) const { wave_spawns::show(o); }

eng::GameObject* FixedWaveScript::copyAt(const std::string& templateName, const eng::Handle<eng::Transform>& at) {
  const eng::Transform* p = at.get();
  if (!p) {
    eng::Log::warning(std::string(directorName()) + ": no point for " + templateName + "; skipped");
    return nullptr;
  }
  // The kind of -1 makes a failed copy's warning give the template name instead of a kind number.
  eng::GameObject* o = wave_spawns::copyOf(world(), templateName, p->position(), p->rotation(), directorName(), -1);
  if (o) o->setActive(true);
  return o;
}

const eng::GameObject* FixedWaveScript::holder(int index, std::string_view what) const {
  // An index outside the list and an entry whose object is unset or gone both end as null, so
  // callers need one test only.
  const eng::GameObject* h =
      index >= 0 && static_cast<size_t>(index) < AiPathHolder.size() ? AiPathHolder[static_cast<size_t>(index)].get()
                                                                      : nullptr;
  if (!h)
    eng::Log::warning(std::string(directorName()) + ": no " + std::string(what) + " at AiPathHolder " +
                      std::to_string(index));
  return h;
}

void FixedWaveScript::soldierGroup(const std::vector<eng::Handle<eng::Transform>>& points, int n, SoldierGroup how) {
  if (points.empty()) {
    eng::Log::warning(std::string(directorName()) + ": no soldier spawn points; a group of " + std::to_string(n) +
                      " skipped");
    return;
  }
  for (int i = 0; i < n; ++i) {
    // The upper bound is exclusive, so the result is always a valid index. The empty list has to
    // be turned away above, as it has no index to draw.
    const eng::Transform* at = points[static_cast<size_t>(eng::Random::range(0, static_cast<int>(points.size())))].get();
    // An unset point uses up its turn without a second draw, so the group can come out smaller
    // than n.
    if (!at) continue;
    eng::GameObject* o = copyOfKind(ScriptableObj::FootSoldier, at->position(), at->rotation());
    // Ends the whole group, not just this soldier: the rest use the same template and would fail
    // with the same warning.
    if (!o) return;
    AiControllor* soldier = o->getComponent<AiControllor>();
    // Showing the object may let its behaviours run, so playerFirst decides whether the soldier
    // has its player by then or gets it just afterwards.
    if (soldier && how.playerFirst) soldier->Player = playerAim();
    o->setActive(true);
    if (!soldier) continue;
    if (!how.playerFirst) soldier->Player = playerAim();
    if (how.marker) soldier->crosshair = Redcrosshair;
  }
}

eng::GameObject* FixedWaveScript::helicopterOnPath(int kind, int path, HeliSetUp how) {
  const std::string name = templateOf(kind);
  // Uses the instantiate call without a pose, unlike copyOfKind, so the helicopter appears where
  // its template stands.
  eng::GameObject* o = name.empty() ? nullptr : world().instantiate(name);
  if (!o) {
    eng::Log::warning(std::string(directorName()) + ": the enemy table has no template of kind " +
                      std::to_string(kind) + "; skipped");
    return nullptr;
  }
  o->setActive(true);
  // A missing path is logged but does not cancel the spawn: the helicopter is already shown and
  // still gets its set-up.
  if (const eng::GameObject* h = holder(path, "path")) wave_spawns::flyPath(*o, h);
  if (how == HeliSetUp::PathOnly) return o;
  // Only the drop helicopter's script is switched on here; the other two keep the enabled state of
  // their template. The fire helicopter gets the marker but no player.
  switch (kind) {
    case ScriptableObj::DropHelicopter:
      if (Helli_Parashot_Enemy* heli = o->getComponent<Helli_Parashot_Enemy>()) {
        heli->setEnabled(true);
        heli->player = playerAim();
        heli->crosshair = Redcrosshair;
      }
      break;
    case ScriptableObj::HelicopterWithSoldiers:
      if (Helli_With_Enemies* heli = o->getComponent<Helli_With_Enemies>()) {
        heli->crosshair = Redcrosshair;
        heli->player = playerAim();
      }
      break;
    case ScriptableObj::FireHelicopter:
      if (Helli_Fire* heli = o->getComponent<Helli_Fire>()) heli->crosshair = Redcrosshair;
      break;
    default: break;
  }
  return o;
}

eng::GameObject* FixedWaveScript::vehicleAt(int kind, const eng::Handle<eng::Transform>& at, int route,
                                            JeepSetUp jeep, const StarJeep& star) {
  // This overload only resolves the point; the set-up is all in the one taking a pose, which can
  // also be called directly.
  const eng::Transform* p = at.get();
  if (!p) {
    eng::Log::warning(std::string(directorName()) + ": no spawn point for a vehicle of kind " +
                      std::to_string(kind) + "; skipped");
    return nullptr;
  }
  return vehicleAt(kind, p->position(), p->rotation(), route, jeep, star);
}

eng::GameObject* FixedWaveScript::vehicleAt(int kind, eng::Vec3 position, eng::Quat rotation, int route,
                                            JeepSetUp jeep, const StarJeep& star) {
  eng::GameObject* o = copyOfKind(kind, position, rotation);
  if (!o) return nullptr;
  // The mini tank keeps its template's state: a template stored hidden
  // makes a hidden tank.
  const bool miniTank = kind == ScriptableObj::MiniTank;
  // Any other kind is shown even when the table lists it as hidden.
  if (!miniTank || !(scriptableObj && scriptableObj->storedHidden(kind))) o->setActive(true);
  // The driver is searched for below the root as well, and without a holder it keeps the circuit
  // its template has.
  if (const eng::GameObject* h = holder(route, "route"))
    if (AIController2* driver = o->getComponentInChildren<AIController2>(true)) driver->circuit = h->getComponent<Circuit>();
  if (kind == ScriptableObj::ArmedJeep) {
    if (JeepShot* shot = o->getComponent<JeepShot>()) {
      // Full switches the gun on and gives it player and marker, MarkerOnly gives the marker
      // alone, NoGun leaves the script as the template has it.
      if (jeep == JeepSetUp::Full) {
        shot->setEnabled(true);
        shot->player = playerAim();
      }
      if (jeep != JeepSetUp::NoGun) shot->crosshair = Redcrosshair;
    }
  } else if (kind == ScriptableObj::StarJeep || o->getComponent<JeepShot2>()) {
    // Besides the star jeep, this branch takes any kind but the armed jeep whose copy carries a
    // JeepShot2. It comes before the tests for tank, boss ship, mini tank and truck, so such a
    // copy gets this set-up in place of its own kind's.
    if (JeepShot2* shot = o->getComponent<JeepShot2>()) {
      if (star.switchOn) shot->setEnabled(true);
      if (star.logPlayer) eng::Log::info("player = player");
      shot->player = playerAim();
      shot->crosshair = Redcrosshair;
    }
    if (Star_Jeep* driver = o->getComponentInChildren<Star_Jeep>(true)) {
      if (star.setPlayer) driver->Player = playerAim();
      if (star.box) driver->box = star.box;
      if (!star.enemyPrefab.empty()) driver->enemyPrefab = star.enemyPrefab;
    }
  } else if (kind == ScriptableObj::Tank) {
    if (Level_4Tank* tank = o->getComponent<Level_4Tank>()) tank->crosshair = Redcrosshair;
  } else if (kind == ScriptableObj::BossShip) {
    if (Boss_Level_3* ship = o->getComponent<Boss_Level_3>()) {
      ship->setEnabled(true);
      ship->crosshair = Redcrosshair;
    }
  } else if (miniTank) {
    if (MiniTank* tank = o->getComponent<MiniTank>()) {
      tank->setEnabled(true);
      tank->player = playerAim();
      tank->crosshair = Redcrosshair;
    }
  } else if (kind == ScriptableObj::TroopTruck) {
    if (JeepShot1* truck = o->getComponent<JeepShot1>()) truck->crosshair = Redcrosshair;
  }
  return o;
}

eng::GameObject* FixedWaveScript::bareCopy(int kind, const eng::Handle<eng::Transform>& at) {
  const eng::Transform* p = at.get();
  // A missing point is passed over silently here, whereas copyAt and vehicleAt warn.
  if (!p) return nullptr;
  eng::GameObject* o = copyOfKind(kind, p->position(), p->rotation());
  if (o) o->setActive(true);
  return o;
}

// --- drops and unloads -------------------------------------------------------------------

void FixedWaveScript::startUnload(eng::Transform* at, Unload unload, std::string name) {
  // The running sequence keeps this pointer across its waits, so it must aim at a field that lives
  // as long as the script, never at a local. The store has to precede the move in the next
  // statement.
  if (unload.point) *unload.point = at;
  startRoutine(unloadSequence(std::move(unload)), std::move(name));
}

// The unload is taken by value so that the coroutine owns its copy; a reference to the caller's
// object would dangle after the first wait.
eng::Routine FixedWaveScript::unloadSequence(Unload unload) {
  for (int i = 0; i < unload.units; ++i) {
    // The wait comes before the unit, the first one included: 3 units at an interval of 2 appear
    // after 2, 4 and 6 seconds.
    co_await eng::waitRealSeconds(unload.interval);
    spawnUnit(unload);
  }
}

void FixedWaveScript::spawnUnit(const Unload& unload) {
  // Read at each unit: a later drop of the same kind moves the rest of this
  // one to its point.
  const eng::Transform* at = unload.point ? unload.point->get() : nullptr;
  // Only this unit is lost. The sequence keeps its pace, and later units appear if the point is
  // set again by then.
  if (!at) {
    eng::Log::warning(std::string(directorName()) + ": no drop point; a unit skipped");
    return;
  }
  eng::Vec3 p = at->position();
  // The integer range excludes its upper bound, so the shift is -1 or 0, never +1.
  if (unload.shiftZ) p.z += static_cast<float>(eng::Random::range(-1, 1));
  eng::GameObject* o = wave_spawns::copyOf(world(), unload.templateName, p, at->rotation(), directorName(), -1);
  if (!o) return;
  AiControllor* own = o->getComponent<AiControllor>();
  // Has to stay above setActive(true): this set-up promises a soldier that is enabled and knows
  // its player before the copy is shown.
  if (unload.setUp == UnitSetUp::PlayerSwitchedOnFirst && own) {
    own->Player = playerAim();
    own->setEnabled(true);
  }
  o->setActive(true);
  if (unload.listed) listOfOpponents.emplace_back(o);
  switch (unload.setUp) {
    case UnitSetUp::PlayerAndMarker:
      if (own) {
        own->Player = playerAim();
        own->crosshair = Redcrosshair;
      }
      break;
    case UnitSetUp::PlayerOnChildSwitchedOn:
      if (AiControllor* any = o->getComponentInChildren<AiControllor>(true)) any->Player = playerAim();
      if (own) own->setEnabled(true);
      break;
    default: break;
  }
}
