/*
 * Turns named panel operations into calls on live scene objects. The constructor registers member
 * functions under public names, and an operation then finds its target afresh through first,
 * hubCall or currentWeapon, so no target pointer is kept between presses. Many hub, menu and
 * weapon calls go on by a second string name, which has to match what the target registered. The
 * tools near the end work on the panel's own handles and fields instead. KeyPanelToggle is a
 * separate component that only flips the panel's visibility.
 */
#include "game/devtools/Key.h"

#if QM_DEVELOPER_BUILD

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/TouchButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DisableTheseObjects.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/rate/Rate.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/PainFade.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/SelectGunWithAmmo.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/core/AdsAdopter.h"

namespace {

// Gives null when no T is found, so callers test the result before using it.
template <class T>
T* first(const eng::World& w) {
  return w.findObjectOfType<T>(true);
}

// The hub's operation by name, when the scene has a hub.
void hubCall(const eng::World& w, std::string_view name, const eng::Arg& arg = {}) {
  if (AccessibleObjectsHandler* hub = first<AccessibleObjectsHandler>(w)) hub->call(name, arg);
}

// Null both without a PlayerWeapons and with an empty weapon handle, so callers need just one
// check.
WeaponBehavior* currentWeapon(const eng::World& w) {
  const PlayerWeapons* weapons = first<PlayerWeapons>(w);
  return weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
}

}  // namespace

Key::Key() {
  // An operation has to be listed here to be callable by name. GetHealthScriptInParents is not,
  // because it takes an argument and returns a result, which this pointer type cannot express.
  const std::pair<const char*, void (Key::*)()> operations[] = {
      {"zoomToggle", &Key::zoomToggle},
      {"painFade", &Key::painFade},
      {"disableControlOnLastBullet", &Key::disableControlOnLastBullet},
      {"grenadeAmmoSetting", &Key::grenadeAmmoSetting},
      {"giveAllWeaponAndAmmo", &Key::giveAllWeaponAndAmmo},
      {"setAmmoInGameStart", &Key::setAmmoInGameStart},
      {"swapGunGamePlay", &Key::swapGunGamePlay},
      {"autoSelectNextGun", &Key::autoSelectNextGun},
      {"rateUs", &Key::rateUs},
      {"playerTracers", &Key::playerTracers},
      {"muzzleEffectPlayer", &Key::muzzleEffectPlayer},
      {"autoShoot", &Key::autoShoot},
      {"healthKit", &Key::healthKit},
      {"complete", &Key::complete},
      {"failed", &Key::failed},
      {"lessCashWatchVideo", &Key::lessCashWatchVideo},
      {"testing", &Key::testing},
      {"respawn", &Key::respawn},
      {"gamePlayReward", &Key::gamePlayReward},
      {"snapToScroll", &Key::snapToScroll},
      {"pickup", &Key::pickup},
      {"doubleReward", &Key::doubleReward},
      {"healthBarScreenSpace", &Key::healthBarScreenSpace},
      {"qualityLevel", &Key::qualityLevel},
      {"setEnvObjectsForLevel", &Key::setEnvObjectsForLevel},
      {"toggleSprintButton", &Key::toggleSprintButton},
      {"activateSlowmoBackstab", &Key::activateSlowmoBackstab},
      {"playbuttonClick", &Key::playbuttonClick},
      {"pingUIHandlerV2Object", &Key::pingUIHandlerV2Object},
      {"searchDeviceModel", &Key::searchDeviceModel},
      {"RemoveDuplicatesFromList", &Key::RemoveDuplicatesFromList},
      {"increaseOpactity", &Key::increaseOpactity},
      {"decreaseOpactity", &Key::decreaseOpactity},
      {"CheckForChanges", &Key::CheckForChanges},
  };
  // op is copied into the lambda, since the loop variable is gone after each pass, but this is a
  // bare pointer: the registered calls are valid only while this Key exists.
  for (auto [name, op] : operations) method(name, [this, op] { (this->*op)(); });
}

// --- the game's functions ----------------------------------------------------------------

void Key::zoomToggle() { hubCall(world(), "ZoomToggle", !AccessibleObjectsHandler::isZoomed); }

void Key::painFade() {
  FPSPlayer* player = first<FPSPlayer>(world());
  if (!player) return;
  // A copy, so the random extra alpha does not pile up in the player's own setting over repeated
  // presses.
  eng::Vec4 colour = player->painFadeColor;
  colour.a += eng::Random::value() * 0.1f;
  if (eng::GameObject* fade = player->painFadeObj.get()) fade->setActive(true);
  if (PainFade* fade = player->painFadeComponent.get()) fade->startRoutine(fade->FadeIn(colour, 0.75f), "FadeIn");
}

void Key::disableControlOnLastBullet() {
  // One lookup serves both calls, so control is disabled and the camera started on the same hub.
  // The camera receives the panel's own transform as its argument.
  AccessibleObjectsHandler* hub = first<AccessibleObjectsHandler>(world());
  if (!hub) return;
  hub->call("disableControl");
  hub->call("StartActionCamera", &transform());
}

void Key::grenadeAmmoSetting() {
  // No ammunition count is set here: this starts the one-shot fire routine of whichever weapon is
  // current.
  if (WeaponBehavior* w = currentWeapon(world())) w->startRoutine(w->FireOneShot(), "FireOneShot");
}

void Key::giveAllWeaponAndAmmo() {
  if (PlayerWeapons* weapons = first<PlayerWeapons>(world())) weapons->GiveAllWeaponsAndAmmo();
}

void Key::setAmmoInGameStart() { hubCall(world(), "setAmmo"); }
void Key::swapGunGamePlay() { hubCall(world(), "SwapGun", true); }

void Key::autoSelectNextGun() {
  if (SelectGunWithAmmo* s = first<SelectGunWithAmmo>(world())) s->selectGunWithAmmoMethod();
}

void Key::rateUs() {
  Rate* dialog = first<Rate>(world());
  // A saved rating of 3 or less shows the dialog; from 4 up it is left as it is.
  if (dialog && Rate::getSavedRating() <= 3) dialog->gameObject().setActive(true);
}

void Key::playerTracers() {
  if (WeaponBehavior* w = currentWeapon(world())) w->call("EmitTracers", eng::Vec3(0));
}

void Key::muzzleEffectPlayer() {
  if (WeaponBehavior* w = currentWeapon(world())) w->call("MuzzFlash");
}

void Key::autoShoot() {
  // The flag is static, so it is cleared for all weapons, even when there is no current one, and
  // it is not restored afterwards.
  WeaponBehavior::autoShoot = false;
  if (WeaponBehavior* w = currentWeapon(world())) w->Fire();
}

void Key::healthKit() { hubCall(world(), "initializeHealthKits"); }

void Key::complete() {
  // Each hubCall searches for the hub again, so the second call is quietly skipped if the first
  // one removed it.
  hubCall(world(), "LevelCompleted");
  hubCall(world(), "forceComplete");
}

void Key::failed() {
  hubCall(world(), "LevelFailed");
  hubCall(world(), "forceFail");
}

void Key::lessCashWatchVideo() {
  UIHandlerV2* menu = first<UIHandlerV2>(world());
  if (!menu) return;
  menu->call("LessCashWatchVideo");
  menu->call("LessCashWatchVideoReward");
  // Written after both calls, so 6 is what remains whatever they stored in it.
  UIHandlerV2::rewardIndex = 6;
}

void Key::testing() {
  if (UIHandlerV2* menu = first<UIHandlerV2>(world())) menu->call("provideResourcesForTesting");
  // Independent of the menu: a scene without one still gets its test mode and test level cleared.
  if (GamePlayTesting* t = GamePlayTesting::Instance.get()) {
    t->testMode = false;
    t->testLevelNumber = 0;
  }
}

void Key::respawn() {
  // Set before the hub calls, unlike in lessCashWatchVideo, so SaveMe already finds 1 here. The
  // advert call at the end runs even when the scene has no hub.
  UIHandlerV2::rewardIndex = 1;
  hubCall(world(), "SaveMe");
  hubCall(world(), "LifeSaved");
  AdsAdopter::showRewarded();
}

void Key::gamePlayReward() {
  hubCall(world(), "ActivateGameplayRewardPanel");
  hubCall(world(), "GameplayRewardHandler");
}

// The selected level is passed less one: level 1 highlights index 0.
void Key::snapToScroll() {
  if (LevelSelectionHandlerV2* levels = first<LevelSelectionHandlerV2>(world()))
    levels->highlightCurrentLevel(LevelSelectionHandlerV2::levelSelected - 1);
}

void Key::pickup() { hubCall(world(), "PickupHandler", std::string("pickup name")); }

void Key::doubleReward() {
  hubCall(world(), "doubleReward");
  hubCall(world(), "showDoubleRewardVideo");
}

void Key::healthBarScreenSpace() {
  // Applies to mode 1 alone, and shows the bar of the first HealthScript found, not of each enemy.
  if (LevelSelectionHandlerV2::modeSelected != 1) return;
  if (Marlowen::HealthScript* enemy = first<Marlowen::HealthScript>(world()))
    if (eng::GameObject* bar = enemy->healthBar.get()) bar->setActive(true);
}

// The tier is not measured again; the deviceLevel already stored is applied.
void Key::qualityLevel() { deviceinfo::setQualityLevel(); }

void Key::setEnvObjectsForLevel() {
  if (DisableTheseObjects* d = first<DisableTheseObjects>(world())) d->setLevel();
}

void Key::toggleSprintButton() {
  if (eng::TouchButton* sprint = first<eng::TouchButton>(world())) sprint->reset();
  if (InputControl* input = first<InputControl>(world())) input->resetSprintButton();
}

void Key::activateSlowmoBackstab() {
  eng::Log::info("activateslomo in key");
  FPSPlayer* player = first<FPSPlayer>(world());
  if (!player) {
    eng::Log::info("FPSPlayer is null");
    return;
  }
  player->ActivateBulletTime(0.9f);
}

void Key::playbuttonClick() { eng::Log::info("buttonclick"); }

void Key::pingUIHandlerV2Object() {
  // Only a missing menu is logged, so silence means it was found.
  if (!first<UIHandlerV2>(world())) eng::Log::info("UIHandlerV2 type object not found...");
}

// --- tools on the panel's own fields ---------------------------------------------------------

void Key::searchDeviceModel() {
  // Compares whole strings, although the list holds name fragments, so a full model name does not
  // find its fragment. Indices are zero-based and duplicates are all reported: searching A, B, A
  // for A logs "0, 2, ". No match logs nothing.
  const deviceinfo* d = di.get();
  if (!d) return;
  std::string found;
  for (size_t i = 0; i < d->BadDevices.size(); ++i)
    if (d->BadDevices[i] == deviceModeToSearch) found += std::to_string(i) + ", ";
  if (!found.empty()) eng::Log::info("device index in baddevices list: " + found);
}

void Key::RemoveDuplicatesFromList() {
  deviceinfo* d = di.get();
  if (!d) return;
  // Keeps the first of each name in the original order: A, B, A becomes A, B. Case differences
  // count as different names.
  std::vector<std::string> distinct;
  for (const std::string& model : d->BadDevices)
    if (std::find(distinct.begin(), distinct.end(), model) == distinct.end()) distinct.push_back(model);
  // Replaced only after the loop, which reads the old list by reference.
  d->BadDevices = std::move(distinct);
}

// The search begins at the given transform itself and climbs, so the nearest HealthScript wins. A
// null start or a chain without one gives null.
Marlowen::HealthScript* Key::GetHealthScriptInParents(eng::Transform* transform) {
  for (eng::Transform* t = transform; t; t = t->parent())
    if (Marlowen::HealthScript* health = t->gameObject().getComponent<Marlowen::HealthScript>()) return health;
  return nullptr;
}

eng::GameObject* Key::focusTarget() const {
  if (objectsInFocusCurrently.empty()) return nullptr;
  // With three entries, a setting of 0 gives index 2, 1 gives 0 and 3 gives 2. A setting of 4
  // fails the bound check below, and so does a negative one, which the cast turns into a huge
  // index.
  const size_t index = pingIndexForMultiplePings == 0 ? objectsInFocusCurrently.size() - 1
                                                      : static_cast<size_t>(pingIndexForMultiplePings - 1);
  return index < objectsInFocusCurrently.size() ? objectsInFocusCurrently[index].get() : nullptr;
}

void Key::changeOpacity(bool up) {
  // Standard exceptions end here as a log line, so a failed change does not reach the caller. A
  // colour already altered stays altered.
  try {
    eng::GameObject* target = focusTarget();
    if (!target) {
      eng::Log::info("current object is not a gameObject...");
      return;
    }
    eng::Image* image = target->getComponent<eng::Image>();
    if (!image) {
      eng::Log::info("No Image Component Found...");
      return;
    }
    // A reference, so the edits below change the image's colour directly.
    eng::Vec4& c = image->color;
    if (up) {
      if (c == eng::Vec4(1, 1, 1, 1)) return;
      // Raising starts from at least 0.3: an alpha of 0 becomes 0.4 on the first press, and 0.5
      // becomes 0.6.
      if (c.a < 0.3f) c.a = 0.3f;
      c.a += 0.1f;
    } else {
      if (c.a < 0.3f) c.a = 0.0f;
      if (c == eng::Vec4(0, 0, 0, 0)) return;
      c.a -= 0.1f;
    }
    // The colour was changed without a setter, so this off-and-on pair is the only signal the
    // image gets here.
    image->setEnabled(false);
    image->setEnabled(true);
  } catch (const std::exception& e) {
    eng::Log::info(std::string("Exception caught safely: ") + e.what());
  }
}

void Key::increaseOpactity() { changeOpacity(true); }
void Key::decreaseOpactity() { changeOpacity(false); }

void Key::CheckForChanges() {
  eng::RectTransform* own = getComponent<eng::RectTransform>();
  if (!own) return;
  const eng::Vec2 at = own->anchoredPosition();
  // The box starts as a single point at the panel's own position, so that point is always inside
  // it and a panel without children shrinks to 0 by 0.
  float left = at.x, right = at.x, bottom = at.y, top = at.y;
  for (const eng::Handle<eng::RectTransform>& h : children) {
    const eng::RectTransform* r = h.get();
    // Cleared handles are skipped and do not affect the box.
    if (!r) continue;
    const eng::Vec2 centre = r->anchoredPosition();
    // Half the size is taken to each side, so the anchored position is treated as the child's
    // centre. With the panel at (0, 0), a child at (50, 0) sized 20 by 10 spans x 40 to 60 and y
    // -5 to 5, giving a panel of 60 by 10.
    const eng::Vec2 half = r->sizeDelta() * 0.5f;
    left = std::min(left, centre.x - half.x);
    right = std::max(right, centre.x + half.x);
    bottom = std::min(bottom, centre.y - half.y);
    top = std::max(top, centre.y + half.y);
  }
  // Only the size is written; the panel's position stays.
  own->setSizeDelta({right - left, top - bottom});
}

void KeyPanelToggle::update() {
  // keyDown rather than a held-key test, so holding F1 does not flip the panel every frame.
  if (!eng::DeviceInput::current().keyDown("f1")) return;
  if (eng::GameObject* p = panel.get()) p->setActive(!p->activeSelf());
}

#endif
