/*
 * Drops a timed series of soldiers at a spawn point. The two event methods filter by the
 * aircraft's name and pass the stored point to abc(), which starts EnemyFromHeli(); that routine
 * calls GenerateRandomSoldier() after each wait. The point and template are looked up again for
 * each soldier, so a change during a drop affects those still to come.
 */
#include "game/boss/paratroopers/parashot_Enemy_Aircraft.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/waves/ScriptableObj.h"

namespace {

// Accepts a raw pointer or a handle; any other argument gives null.
eng::Transform* transformArg(const eng::Arg& a) {
  if (const auto* t = std::any_cast<eng::Transform*>(&a)) return *t;
  if (const auto* h = std::any_cast<eng::Handle<eng::Transform>>(&a)) return h->get();
  return nullptr;
}

}  // namespace

parashot_Enemy_Aircraft::parashot_Enemy_Aircraft() {
  method("EnableAiVehical", [this] { EnableAiVehical(); });
  method("EnableAiVehical1", [this] { EnableAiVehical1(); });
  method("abc", [this](const eng::Arg& a) { abc(transformArg(a)); });
  method("GenerateRandomSoldier", [this] { GenerateRandomSoldier(); });
  routine("EnemyFromHeli", [this] { return EnemyFromHeli(); });
}

void parashot_Enemy_Aircraft::EnableAiVehical() {
  if (gameObject().name == "Aircraft_1") abc(ParashotEnemySpawnpoint.get());
}

void parashot_Enemy_Aircraft::EnableAiVehical1() {
  if (gameObject().name == "Aircraft") abc(ParashotEnemySpawnpoint.get());
}

void parashot_Enemy_Aircraft::abc(eng::Transform* spawnPoint) {
  // Replaces the stored point for later drops too; with null, each soldier of the drop ends in the
  // logged error instead.
  ParashotEnemySpawnpoint = spawnPoint;
  startRoutine(EnemyFromHeli(), "EnemyFromHeli");
}

eng::Routine parashot_Enemy_Aircraft::EnemyFromHeli() {
  for (int i = 0; i < kDropCount; ++i) {
    // Waiting first puts the six drops at about 0.2, 0.4 and so on up to 1.2 s.
    co_await eng::waitRealSeconds(kDropInterval);
    GenerateRandomSoldier();
  }
}

void parashot_Enemy_Aircraft::GenerateRandomSoldier() {
  const std::string name = ScriptableObj ? ScriptableObj->templateOf(::ScriptableObj::Paratrooper) : std::string();
  const eng::Transform* at = ParashotEnemySpawnpoint.get();
  if (name.empty() || !at) {
    eng::Log::error("the drop aircraft '" + gameObject().name + "' has no paratrooper or no drop point");
    return;
  }
  eng::GameObject* o = world().instantiate(name, at->position(), at->rotation());
  if (!o) return;
  o->setActive(true);
  // The aircraft's own settings win over what the soldier took when it woke.
  if (AiControllor* soldier = o->getComponent<AiControllor>()) {
    if (player) soldier->Player = player;
    if (redcrosshair) soldier->crosshair = redcrosshair;
  }
}
