/*
 * Activates one randomly drawn entry of pickups at start, then decides separately whether the gun
 * model is switched off.
 */
#include "game/level/soldiers/PickupChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

constexpr int kTeamDeathmatch = 2;
/// The model that is not shown with the gun.
constexpr int kWithoutGun = 2;

}  // namespace

void PickupChooser::start() {
  if (pickups.empty()) return;
  // The upper bound is exclusive, so three pickups give 0, 1 or 2.
  const int drawn = eng::Random::range(0, static_cast<int>(pickups.size()));
  if (eng::GameObject* model = pickups[static_cast<size_t>(drawn)].get()) model->setActive(true);
  if (drawn == kWithoutGun || LevelSelectionHandlerV2::modeSelected == kTeamDeathmatch)
    if (eng::GameObject* gun = aIGun.get()) gun->setActive(false);
}
