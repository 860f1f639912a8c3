/*
 * Runs the stop, unload and drive-on sequence of two troop carriers. A marker's trigger starts it:
 * the driver halts its vehicle through vehicle_driving, lets the soldiers out, and leaves the
 * restart to its EnableTruck routine. A flag set at the first drop decides what a later marker
 * does: the truck is destroyed, while the star jeep ignores it. The truck asks the organizer for
 * its soldiers, whereas the star jeep creates its own and sets their aim point and hit marker.
 */
#include "game/boss/vehicles/Jeep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/vehicles/VehicleDriving.h"
#include "game/boss/waves/ScriptableObj.h"
#include "game/boss/waves/WavesSystem.h"

namespace {

constexpr int kTruckUnload = 5;
constexpr float kTruckUnloadInterval = 0.5f;
constexpr float kTruckWait = 8.0f;
// Runs from the moment EnableTruck is started, so the truck has this long to clear the marker.
constexpr float kMarkerBack = 3.0f;
constexpr float kUnloadOver = 10.0f;
constexpr float kBoatInterval = 0.3f;
constexpr int kStarJeepDrop = 4;
constexpr float kStarJeepResume = 0.9f;

}  // namespace

// --- the troop truck -----------------------------------------------------------------

Jeep::Jeep() {
  routine("EnableTruck", [this] { return EnableTruck(); });
  routine("Boatonpoint", [this] { return Boatonpoint(); });
}

void Jeep::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& marker = other.gameObject();
  if (marker.compareTag("Cube")) {
    vehicle_driving::stop(gameObject());
    if (enemiesDrop) {
      // Unloaded already: the truck leaves the field here.
      world().destroy(&gameObject());
      return;
    }
    startRoutine(unload(&other), "unload");
  } else if (marker.compareTag("cube")) {
    other.setEnabled(false);
    // The collider itself is passed here, not its game object as in the truck's own removal above.
    world().destroy(&other);
  }
}

// The marker comes as a handle because the routine runs on long after the trigger call; if the
// marker is destroyed meanwhile, get() yields null and the step is skipped.
eng::Routine Jeep::unload(eng::Handle<eng::Collider> marker) {
  // Stays off until the truck has driven on, since touching this same marker again with
  // enemiesDrop set would remove the truck.
  if (eng::Collider* c = marker.get()) c->setEnabled(false);
  // Set before the first wait, so another "Cube" met during the unloading already counts as the
  // second one.
  enemiesDrop = true;
  for (int i = 0; i < kTruckUnload; ++i) {
    // The first soldier leaves without a wait, so five soldiers take four intervals, 2 s in all.
    if (i > 0) co_await eng::waitSeconds(kTruckUnloadInterval);
    if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get())
      organizer->GenerateSoldier(JeepCharacterSpawn.get());
    // Counts down even when no organizer is there to create the soldier, so the total always ends
    // five lower.
    --enemiesInTheTruck;
  }
  co_await eng::waitRealSeconds(kTruckWait);
  // Started as a routine of its own, so the restart and the wait for the marker run side by side.
  startRoutine("EnableTruck");
  co_await eng::waitRealSeconds(kMarkerBack);
  if (eng::Collider* c = marker.get()) c->setEnabled(true);
  co_await eng::waitRealSeconds(kUnloadOver);
}

eng::Routine Jeep::EnableTruck() {
  co_await eng::waitRealSeconds(0.0f);
  vehicle_driving::resume(gameObject());
  if (eng::BoxCollider* b = Box.get()) b->setEnabled(true);
}

eng::Routine Jeep::Boatonpoint() {
  // Copied: the list may change while the soldiers jump.
  const std::vector<eng::Handle<AiControllor>> soldiers = Enemies;
  for (const eng::Handle<AiControllor>& entry : soldiers) {
    co_await eng::waitSeconds(kBoatInterval);
    // Looked up after the wait, so a soldier destroyed in the meantime is passed over.
    if (AiControllor* soldier = entry.get()) {
      soldier->Enemyinboat = false;
      soldier->Enemyjump();
      // Comes last, so a soldier that was switched off begins its updates with the boat flag
      // cleared and the jump already called.
      soldier->setEnabled(true);
    }
  }
}

// --- the star jeep -------------------------------------------------------------------

Star_Jeep::Star_Jeep() {
  method("JumpEnemy", [this] { JumpEnemy(); });
  routine("EnableTruck", [this] { return EnableTruck(); });
}

void Star_Jeep::awake() {
  // A template made before the scene's table takes the table of the scene.
  if (!scriptableObj) {
    // The director is asked only when there is no organizer. If neither exists the table stays
    // empty, and JumpEnemy then logs an error and drops nobody.
    if (const BossModeOrganizer* organizer = BossModeOrganizer::instance.get())
      scriptableObj = organizer->scriptableObj;
    else if (const WavesSystem* director = WavesSystem::instance.get())
      scriptableObj = director->scriptableObj;
  }
  if (scriptableObj) enemyPrefab = scriptableObj->templateOf(ScriptableObj::FootSoldier);
}

void Star_Jeep::onTriggerEnter(eng::Collider& other) {
  // EnemyDrop limits the jeep to one drop; later markers are left untouched and switched on.
  if (EnemyDrop || !other.gameObject().compareTag("cube")) return;
  if (eng::GameObject* riders = Passanger.get()) riders->setActive(false);
  EnemyDrop = true;
  other.setEnabled(false);
  vehicle_driving::stop(gameObject());
  if (eng::BoxCollider* own = getComponent<eng::BoxCollider>()) own->setEnabled(true);
  // Started before the drop, so the jeep drives on even if JumpEnemy gives up early. The routine's
  // wait keeps it standing while the soldiers appear.
  startRoutine("EnableTruck");
  JumpEnemy();
}

void Star_Jeep::JumpEnemy() {
  // Read from the table at the moment of the drop, so a table assigned after awake still counts.
  const std::string soldier = scriptableObj ? scriptableObj->templateOf(ScriptableObj::FootSoldier) : std::string();
  if (CharacterSpawn.empty() || soldier.empty()) {
    eng::Log::error("the star jeep has no drop point or no soldier to drop");
    return;
  }
  for (int i = 0; i < kStarJeepDrop; ++i) {
    // The index stays valid because range leaves out its upper end: three points give 0, 1 or 2.
    const eng::Transform* at = CharacterSpawn[static_cast<size_t>(eng::Random::range(0, static_cast<int>(CharacterSpawn.size())))].get();
    // An empty drop point costs that soldier his turn; there is no second draw, so fewer than four
    // may appear.
    if (!at) continue;
    eng::GameObject* o = world().instantiate(soldier, at->position(), at->rotation());
    if (!o) continue;
    o->setActive(true);
    AiControllor* ai = o->getComponent<AiControllor>();
    if (!ai) continue;
    ai->Player = Player;
    // The fixed wave scripts that run star jeeps hand over their own aim
    // point and hit marker, where they hold them.
    for (const char* name : {"WavesSystem5", "WavesSystem6", "WavesSystem4"})
      if (const WaveDirector* d = kill_reports::find(world(), name)) {
        // Directors are tried in the order 5, 6, 4 and a later one overwrites an earlier, so with
        // several in the scene WavesSystem4 has the last word. Aim point and marker are replaced
        // separately: a director holding only one of them leaves the other as it was.
        if (eng::Transform* aim = d->playerAim()) ai->Player = aim;
        if (eng::GameObject* marker = d->hitMarker()) ai->crosshair = marker;
      }
  }
}

eng::Routine Star_Jeep::EnableTruck() {
  // Real time, so the wait does not stretch when game time is slowed.
  co_await eng::waitRealSeconds(kStarJeepResume);
  vehicle_driving::resume(gameObject());
}
