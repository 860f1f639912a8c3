// The level hub's gun switching: the swap button through the owned guns, the
// HUD images of the selected and the next gun, the melee shortcuts, pickups
// by name, and the weapon shortcuts of the HUD and the sniper mode.

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/AutoShoot.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/InputControl.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

// Handles a gun under two numbers: its gun index, which picks the weapon and its HUD image, and
// its position in unlockedGuns, which gunIndex holds. A swap moves the position, looks up the gun
// index there and passes it to the weapon inventory through AssignWeapon. A gun pickup first makes
// sure the gun is in that list, then goes through the same swap. Melee weapons bypass the list and
// are selected by fixed gun index. The operations are registered by name, so other code can reach
// them without calling the methods directly.
constexpr int kSniper = 3;
constexpr int kSword = 17;
constexpr int kKnife = 18;
constexpr int kPan = 19;
constexpr int kCashPerPickup = 100;

bool sniperMode() { return LevelSelectionHandlerV2::modeSelected == kSniper; }

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

struct NamedGunPickup {
  const char* name;
  int gun;
};
/// The pickups that name their gun; "GunPickup" gives the latest of them.
constexpr std::array<NamedGunPickup, 3> kNamedGunPickups{{{"Armsel", 3}, {"Slugger", 8}, {"Blaster", 11}}};

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

}  // namespace

void AccessibleObjectsHandler::registerGuns() {
  // Takes a real bool as it is and reads other arguments as an integer, where non-zero means true.
  const auto flag = [](const eng::Arg& a) {
    const bool* b = std::any_cast<bool>(&a);
    return b ? *b : eng::argInt(a) != 0;
  };
  method("GetIndex", [this, flag](const eng::Arg& a) { GetIndex(flag(a)); });
  method("SwapGun", [this, flag](const eng::Arg& a) { SwapGun(flag(a)); });
  method("AssignWeapon", [this](const eng::Arg& a) { AssignWeapon(eng::argInt(a)); });
  method("selectKnife", [this] { selectKnife(); });
  method("selectSword", [this] { selectSword(); });
  method("selectPan", [this] { selectPan(); });
  method("SwapGunImage", [this](const eng::Arg& a) { SwapGunImage(eng::argInt(a)); });
  method("SwapNextGunImage", [this] { SwapNextGunImage(); });
  method("PickupHandler", [this](const eng::Arg& a) { PickupHandler(eng::argString(a)); });
  method("setGunIndexForGunPickup", [this] { setGunIndexForGunPickup(); });
  method("swapCurrentGunWithPickedUpGun", [this] { swapCurrentGunWithPickedUpGun(); });
  method("PickWeapon", [this] { PickWeapon(); });
  method("gunReload", [this] { gunReload(); });
  method("setBulletsPerClip", [this](const eng::Arg& a) { setBulletsPerClip(eng::argInt(a)); });
  method("setSniperForSniperMode", [this] { setSniperForSniperMode(); });
  method("ShotGunCustomFire", [this] { ShotGunCustomFire(); });
  method("resetAllWeapons", [this] { resetAllWeapons(); });
}

namespace {

// A missing player or input component counts as no grenade held, so the swap is not blocked.
bool grenadeHeld(const AccessibleObjectsHandler& hub) {
  const FPSPlayer* p = hub.playerData.fpsPlayerScript.get();
  const InputControl* input = p ? p->InputComponent.get() : nullptr;
  return input && input->grenadeHold;
}

}  // namespace

// --- the owned-gun positions --------------------------------------------------------

void AccessibleObjectsHandler::GetIndex(bool direction) {
  const int n = static_cast<int>(unlockedGuns.size());
  if (n == 0) return;
  // Both ends wrap: with 3 guns, forward from position 2 gives 0 and back from 0 gives 2.
  if (direction)
    gunIndex = gunIndex + 1 >= n ? 0 : gunIndex + 1;
  else
    gunIndex = gunIndex - 1 < 0 ? n - 1 : gunIndex - 1;
}

// Returns a position, not a gun index, and leaves gunIndex alone. An empty list also gives 0, so
// callers must check for that before indexing.
int AccessibleObjectsHandler::getNextAvailableGunIndex() const {
  const int n = static_cast<int>(unlockedGuns.size());
  return gunIndex + 1 >= n ? 0 : gunIndex + 1;
}

void AccessibleObjectsHandler::SwapGun(bool direction) {
  // Tested before the click, so a swap refused during a grenade hold is silent.
  if (grenadeHeld(*this)) return;
  playClick();
  // Nothing to swap to without an owned gun.
  if (unlockedGuns.empty()) return;
  // With a melee weapon in hand the position stays: the swap returns to it.
  const WeaponBehavior* held = currentWeapon();
  // A non-empty melee sound name is what marks the held weapon as melee.
  if (!held || held->meleeSnd.name().empty()) GetIndex(direction);
  // gunIndex is public and may be stale when GetIndex was skipped, so it is bounded before
  // indexing. The empty-list return above keeps the upper bound from becoming -1, which std::clamp
  // does not allow.
  gunIndex = std::clamp(gunIndex, 0, static_cast<int>(unlockedGuns.size()) - 1);
  // In sniper mode the position may still move, but the weapon in hand is not changed.
  if (!sniperMode()) AssignWeapon(unlockedGuns[static_cast<size_t>(gunIndex)]);
}

void AccessibleObjectsHandler::AssignWeapon(int index) {
  if (PlayerWeapons* weapons = playerData.playerWeaponScript.get()) weapons->SelectWeapon(index);
}

// The melee shortcuts leave gunIndex untouched, so it still marks the gun to go back to.
void AccessibleObjectsHandler::selectKnife() { AssignWeapon(kKnife); }
void AccessibleObjectsHandler::selectSword() { AssignWeapon(kSword); }
void AccessibleObjectsHandler::selectPan() { AssignWeapon(kPan); }

void AccessibleObjectsHandler::SwapGunImage(int index) {
  // An index outside the image list hides every image.
  for (size_t i = 0; i < playerData.gunImages.size(); ++i) show(playerData.gunImages[i], static_cast<int>(i) == index);
  SwapNextGunImage();
}

void AccessibleObjectsHandler::SwapNextGunImage() {
  if (sniperMode() || unlockedGuns.empty()) return;
  // Converts position to gun index: with guns {0, 3, 8} and gunIndex 2, the next position is 0 and
  // the image shown is that of gun 0.
  const int next = unlockedGuns[static_cast<size_t>(getNextAvailableGunIndex())];
  for (size_t i = 0; i < playerData.nextAvailableGunImage.size(); ++i)
    show(playerData.nextAvailableGunImage[i], static_cast<int>(i) == next);
}

// --- pickups ------------------------------------------------------------------------------

void AccessibleObjectsHandler::PickupHandler(const std::string& pickUpName) {
  if (AudioManager* audio = audioManager()) audio->playPickupSound();
  if (pickUpName == "HealthPickup") {
    const int kits = PlayerPrefManager::TotalHealthKits() + 1;
    // Kits are stored at once, while picked-up cash is only counted in cashPicked.
    PlayerPrefManager::setTotal_HealthKits(kits);
    if (eng::Text* t = textData.healthKitText.get()) t->text = std::to_string(kits);
    return;
  }
  if (pickUpName == "CashPickup") {
    cashPicked += kCashPerPickup;
    return;
  }
  const auto named = std::find_if(kNamedGunPickups.begin(), kNamedGunPickups.end(),
                                  [&](const NamedGunPickup& p) { return pickUpName == p.name; });
  // "GunPickup" has no table entry and passes through with pickupWeaponIndex unchanged; other
  // unknown names end here.
  if (pickUpName != "GunPickup" && named == kNamedGunPickups.end()) return;
  selectedGunType = "Rifle_Gun";
  if (grenadeHeld(*this)) return;
  if (named != kNamedGunPickups.end()) pickupWeaponIndex = named->gun;
  if (const PlayerWeapons* weapons = playerData.playerWeaponScript.get())
    if (WeaponBehavior* picked = weapons->weaponAt(pickupWeaponIndex)) {
      // The rounds left must join the reserve before the magazine is refilled, or they would be
      // lost. With 10 of 30 loaded and 60 in reserve, the result is 30 loaded and 70 in reserve, a
      // gain of one full magazine.
      picked->ammo += picked->bulletsLeft;
      picked->bulletsLeft = picked->bulletsPerClip;
    }
  setGunIndexForGunPickup();
  SwapGun(true);
}

void AccessibleObjectsHandler::setGunIndexForGunPickup() {
  // A picked gun joins the owned list for this level only; nothing is stored.
  auto at = std::find(unlockedGuns.begin(), unlockedGuns.end(), pickupWeaponIndex);
  if (at == unlockedGuns.end()) {
    unlockedGuns.push_back(pickupWeaponIndex);
    // Searched again because push_back may reallocate the vector and invalidate the iterator.
    at = std::find(unlockedGuns.begin(), unlockedGuns.end(), pickupWeaponIndex);
  }
  // With guns {0, 3} and pickup 8, the list becomes {0, 3, 8} and the position 2; the step back
  // leaves 1.
  gunIndex = static_cast<int>(at - unlockedGuns.begin());
  // One step back, so that the swap that follows lands on the picked gun.
  GetIndex(false);
}

void AccessibleObjectsHandler::swapCurrentGunWithPickedUpGun() {
  setGunIndexForGunPickup();
  SwapGun(true);
}

// Selects the gun directly, without touching unlockedGuns or gunIndex, after hiding the pickup
// object that AutoShoot currently refers to.
void AccessibleObjectsHandler::PickWeapon() {
  if (const AutoShoot* holder = world().findObjectOfType<AutoShoot>())
    if (eng::GameObject* pickup = holder->currentPickup.get()) pickup->setActive(false);
  AssignWeapon(pickupWeaponIndex);
}

// --- weapon shortcuts ----------------------------------------------------------------------

void AccessibleObjectsHandler::gunReload() {
  if (isChangingMag) return;
  WeaponBehavior* weapon = currentWeapon();
  if (!weapon) return;
  const FPSPlayer* p = playerData.fpsPlayerScript.get();
  const InputControl* input = p ? p->InputComponent.get() : nullptr;
  // Needs a partly used magazine, rounds in reserve and a released trigger; missing input counts
  // as released.
  if (weapon->bulletsLeft < weapon->bulletsPerClip && weapon->ammo > 0 && !(input && input->fireHold))
    weapon->call("Reload");
}

void AccessibleObjectsHandler::setBulletsPerClip(int bulletsPerClip) {
  if (WeaponBehavior* weapon = currentWeapon()) {
    // Also fills the magazine to the new size, so gunReload does nothing until a round is used.
    weapon->bulletsLeft = bulletsPerClip;
    weapon->bulletsPerClip = bulletsPerClip;
    weapon->bulletsToReload = bulletsPerClip;
  }
}

// Changes whichever weapon is in hand, so the sniper must already be selected.
void AccessibleObjectsHandler::setSniperForSniperMode() {
  WeaponBehavior* weapon = currentWeapon();
  if (!weapon) return;
  weapon->unzoomXPosition = 0.08f;
  weapon->unzoomYPosition = -0.08f;
  weapon->unzoomZPosition = 0.3f;
  weapon->swayAmountUnzoomed = 15.0f;
  weapon->idleSwayAmt = 5.0f;
  weapon->zoomIdleSwayAmt = 0.3f;
  weapon->reloadTime = 1.5f;
  if (eng::Transform* animated = weapon->transform().find("GunAnimator")) {
    // Read, changed and written back so that x and y keep their values.
    eng::Vec3 p = animated->localPosition();
    p.z = 0.4f;
    animated->setLocalPosition(p);
  }
}

void AccessibleObjectsHandler::ShotGunCustomFire() {
  if (WeaponBehavior* weapon = currentWeapon()) weapon->ShotGunCustomFire();
}

void AccessibleObjectsHandler::resetAllWeapons() {
  const PlayerWeapons* weapons = playerData.playerWeaponScript.get();
  if (!weapons) return;
  // Covers the guns in unlockedGuns, including those picked up in this level; melee weapons
  // outside the list are not refilled.
  for (int gun : unlockedGuns)
    if (WeaponBehavior* w = weapons->weaponAt(gun)) {
      w->haveWeapon = true;
      w->ammo = w->maxAmmo;
      w->bulletsLeft = w->bulletsPerClip;
    }
}
