/*
 * Runs the player's weapon inventory as a set of timed routines steered by a few shared flags.
 * Input read in update leads to SelectWeapon, whose sequence updates the HUD, puts the old weapon
 * away, waits, then activates one entry of weaponOrder and switches off the others. Grenade
 * throws, grenade display and drops go through the same sequence, so pullGrenadeState,
 * displayingGrenade, dropWeapon and deadDropped decide what it refuses or leaves out. Because
 * flags are read inside the sequence, whether a caller sets them before or after SelectWeapon
 * matters.
 */
#include "game/player/weapons/PlayerWeapons.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/weapons/GunTable.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/weapons/MachineGunFire.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponCustomScript.h"

using namespace eng;

namespace {

constexpr int kSniperMode = 3;
constexpr const char* kFragGrenade = "Frag Grenade";

std::string upper(std::string s) {
  // The unsigned char cast matters: toupper is undefined for negative values, which a plain char
  // can hold for non-ASCII letters.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void trigger(Animator* anim, const char* name) {
  if (anim) anim->setTrigger(name);
}

// Depends on the order of the components: the second audio source on the object is the one that
// drops stop and a zero time scale pauses.
AudioSource* secondSource(const GameObject& o) {
  const std::vector<AudioSource*> sources = o.getComponents<AudioSource>();
  return sources.size() > 1 ? sources[1] : nullptr;
}

}  // namespace

bool PlayerWeapons::playsOwnFireSound(int gunIndex) {
  switch (gunIndex) {
    case 0: case 3: case 5: case 13: case 14: case 15: case 18: case 19:
      return true;
    default:
      return false;
  }
}

int PlayerWeapons::readLastSelectedGun(int fallback) {
  if (!Prefs::hasKey(PrefKeys::LastSelectedGun)) return fallback;
  const int stored = Prefs::getInt(PrefKeys::LastSelectedGun, fallback);
  if (stored >= 0 && stored < GunTable::kGunCount) return stored;
  // A value from an old or damaged store must never index the weapons.
  Log::warning(fmt::format("LastSelectedGun {} is not a gun (0 to {}); using gun 1", stored, GunTable::kGunCount - 1));
  return 1;
}

PlayerWeapons::PlayerWeapons() {
  method("SelectWeapon", [this](const Arg& a) { SelectWeapon(argInt(a)); });
  method("unArm", [this](const Arg& a) {
    // Callers by name may pass a bool or a number. The pointer form of any_cast gives null for
    // another type instead of throwing, and a number then counts as true unless it is 0.
    const bool* flag = std::any_cast<bool>(&a);
    unArm(flag ? *flag : argInt(a) != 0);
  });
  method("undoDeadDrop", [this] { undoDeadDrop(); });
  method("GiveAllWeaponsAndAmmo", [this] { GiveAllWeaponsAndAmmo(); });
  method("DropWeapon", [this](const Arg& a) { DropWeapon(argInt(a)); });
  method("UpdateTotalWeapons", [this] { UpdateTotalWeapons(); });
  routine("DisplayGrenadeSwitch", [this] { return DisplayGrenadeSwitch(); });
}

// --- links ------------------------------------------------------------------

AccessibleObjectsHandler* PlayerWeapons::hub() const {
  // A hub assigned to this object wins over the global instance.
  if (AccessibleObjectsHandler* h = accessibleObjectsHandlerComponent.get()) return h;
  return AccessibleObjectsHandler::Instance.get();
}

void PlayerWeapons::callHub(const char* method, const Arg& arg) const {
  if (AccessibleObjectsHandler* h = hub()) h->call(method, arg);
}

float PlayerWeapons::levelTime() const { return Time::time() - startTime_; }

// Follows a chain: main camera, its CameraControl, the player object, then the player's
// components. A missing link ends the search without clearing what was found before, and update
// tries again while the walker or the input is null.
void PlayerWeapons::findLinks() {
  Camera* cam = Camera::main();
  if (cam) cameraControl_ = cam->getComponent<CameraControl>();
  if (const CameraControl* rig = cameraControl_.get()) playerObj_ = rig->playerObj;
  if (GameObject* player = playerObj_.get()) {
    input_ = player->getComponent<InputControl>();
    walker_ = player->getComponent<FPSRigidBodyWalker>();
    player_ = player->getComponent<FPSPlayer>();
    ironsights_ = player->getComponent<Ironsights>();
  }
}

WeaponBehavior* PlayerWeapons::weaponAt(int index) const {
  if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return nullptr;
  const GameObject* o = weaponOrder[static_cast<size_t>(index)].get();
  return o ? o->getComponent<WeaponBehavior>() : nullptr;
}

// --- life cycle -------------------------------------------------------------

void PlayerWeapons::awake() { startTime_ = Time::time(); }

void PlayerWeapons::start() {
  findLinks();
  weaponBehaviors.clear();
  for (WeaponBehavior* w : getComponentsInChildren<WeaponBehavior>(true)) weaponBehaviors.emplace_back(w);
  // Each weapon learns its own index here, before the grenade block below reads weaponNumber to
  // set grenadeWeapon.
  for (size_t i = 0; i < weaponOrder.size(); ++i)
    if (WeaponBehavior* w = weaponAt(static_cast<int>(i))) w->weaponNumber = static_cast<int>(i);
  CurrentWeaponBehaviorComponent = weaponAt(firstWeapon);
  if (!grenadeOrder.empty())
    if (GameObject* grenade = grenadeOrder.front().get())
      if (WeaponBehavior* g = grenade->getComponent<WeaponBehavior>()) {
        GrenadeWeaponBehaviorComponent = g;
        grenadeWeapon = g->weaponNumber;
      }
  if (GameObject* player = playerObj_.get()) {
    AudioSource& source = player->addComponent<AudioSource>();
    source.spatialBlend = 0.0f;
    source.playOnAwake = false;
    aSource = &source;
  }
  if (const WeaponBehavior* first = weaponAt(firstWeapon); first && first->haveWeapon) {
    Log::info(fmt::format("first weapon: {}", firstWeapon));
    SelectWeapon(firstWeapon);
  } else {
    SelectWeapon(unarmedIndex);
  }
  // Both flags must be cleared before UpdateTotalWeapons, or the backup weapon would be in the
  // first count.
  if (WeaponBehavior* backup = weaponAt(backupWeapon)) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  UpdateTotalWeapons();
  // A light assigned beforehand is kept; otherwise the first enabled directional light found is
  // taken.
  if (!sunLightObj)
    for (Light* light : world().findObjectsOfType<Light>())
      if (light->type == LightType::Directional && light->enabled()) {
        sunLightObj = &light->gameObject();
        break;
      }
}

// --- selection --------------------------------------------------------------

void PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
  // The sequence reads the name through weaponOrder[index] without a further check, so a bad index
  // or an empty slot has to stop here.
  if (index < 0 || index >= static_cast<int>(weaponOrder.size()) || !weaponOrder[static_cast<size_t>(index)]) {
    Log::warning(fmt::format("PlayerWeapons: no weapon at gun index {} ({} weapons)", index, weaponOrder.size()));
    return;
  }
  startRoutine(SelectWeaponSequence(index, isOffhandThrow, endOffhandThrow), "SelectWeapon");
}

Routine PlayerWeapons::SelectWeaponSequence(int index, bool isOffhandThrow, bool endOffhandThrow) {
  // Only the newest selection may drive the buttons; an older HudButtons still waiting would show
  // them again too early.
  stopRoutine(selectingWeaponCorObject);
  selectingWeaponCorObject = startRoutine(HudButtons(index));

  AccessibleObjectsHandler* h = hub();
  // Drawing a grenade and any selection after the death drop skip this block, so the saved gun and
  // the HUD keep the last real choice. The return from a grenade passes false for isOffhandThrow
  // and does run it.
  if (!isOffhandThrow && !deadDropped && h) {
    if (AccessibleObjectsHandler::isZoomed) h->call("ZoomToggle", false);
    if (index > 15 || index == unarmedIndex) {
      if (CanvasGroup* crosshair = h->crossHairCG.get()) crosshair->setAlpha(0.0f);
    } else {
      if (index < static_cast<int>(h->playerData.gunImages.size()))
        if (const GameObject* image = h->playerData.gunImages[static_cast<size_t>(index)].get())
          if (Text* name = h->textData.gunNameText.get()) name->text = upper(image->name);
      GunSelectionManager::weaponSelected = index;
      // Only an owned gun is carried into the next level.
      const std::string& key = weaponOrder[static_cast<size_t>(index)]->name;
      if (Prefs::getString(key, "NotPurchased") == "Purchased") Prefs::setInt(PrefKeys::LastSelectedGun, index);
      h->call("SwapGunImage", index);
      // Camera settings on this object come first, the hub's are the fallback; without either, or
      // with too short a list, selectedGunType keeps its old value.
      const WeaponCustomScript* cameras = getComponent<WeaponCustomScript>();
      if (!cameras) cameras = h->weaponCustomScript.get();
      const int selected = GunSelectionManager::weaponSelected;
      if (cameras && selected >= 0 && selected < static_cast<int>(cameras->weaponCameraSettings.size()))
        h->selectedGunType = cameras->weaponCameraSettings[static_cast<size_t>(selected)].gunType;
      h->currentSelectedGun = index;
      h->lastGunSelected = index;
      if (SmoothMouseLook* look = h->smoothCamComponent.get()) look->setEnabled(true);
      if (h->isgamestarted)
        if (CanvasGroup* crosshair = h->crossHairCG.get()) crosshair->setAlpha(1.0f);
    }
  }

  Animator* cameraAnim = cameraControl_ ? cameraControl_->getComponent<Animator>() : nullptr;
  WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
  GameObject* currentObj = current ? &current->gameObject() : nullptr;
  Animator* currentAnim = currentObj ? currentObj->getComponent<Animator>() : nullptr;
  // Cleared before the checks below, so even a refused selection uses up the request; left set, it
  // would make stepInputs ask for the next gun again.
  dropWeapon = false;

  WeaponBehavior* target = weaponAt(index);
  FPSRigidBodyWalker* walker = walker_.get();
  // Index 0 needs no ownership, which lets holstering work after the pistol's flag is cleared
  // below. Weapons outside the cycle, such as a grenade with cycleSelect off, can be drawn just by
  // an off-hand throw. While a grenade is being pulled nothing else can be drawn.
  if (!target || (!target->haveWeapon && index != 0) || (!target->cycleSelect && !isOffhandThrow) ||
      (walker && walker->hideWeapon) || pullGrenadeState)
    co_return;

  // With its flag cleared, the pistol no longer counts as another weapon to cycle to.
  if (index != 0)
    if (WeaponBehavior* pistol = weaponAt(0)) pistol->haveWeapon = false;
  if (FPSPlayer* player = player_.get()) player->zoomed = false;
  if (current && current->useLight) {
    if (GameObject* cone = current->lightConeMesh.get()) cone->setActive(false);
    if (Light* spot = current->spot.get()) spot->setEnabled(false);
    if (Light* point = current->point.get()) point->setEnabled(false);
  }

  Ironsights* sights = ironsights_.get();
  // Applies just to a reload cut short with a part-filled magazine: 12 of 30 rounds resets the
  // animation and the reload count, while 0 or 30 leaves both alone.
  if (current && sights && sights->reloading && current->bulletsLeft > 0 && current->bulletsLeft < current->bulletsPerClip) {
    trigger(currentAnim, "Neutral");
    current->bulletsReloaded = 0;
  }
  if (sights) sights->reloading = false;
  if (current) current->stopRoutine("Reload");
  // Starts the 0.87 s during which stepInputs ignores all input.
  switchTime = Time::time();

  const bool runningPose = walker && (walker->canRun || walker->proneMove);
  // The selection made at level start falls in the first second and so has no switch sound and no
  // put-away animation. From one to two seconds both play but the new weapon comes without a wait;
  // after two seconds the 0.2 s pause is added.
  if (levelTime() > 1.0f) {
    if (!isOffhandThrow && !displayingGrenade)
      if (AudioSource* source = aSource.get()) source->playOneShot(changesnd, 1.0f);
    if (cameraAnim) {
      cameraAnim->speed = 1.0f;
      cameraAnim->setTrigger("CamSwitch");
    }
    if (currentObj && currentObj->activeInHierarchy()) {
      if (runningPose) {
        trigger(currentAnim, "SprintBack");
        current->sprintAnimState = true;
      } else {
        trigger(currentAnim, "Switch");
      }
    }
  }
  if (levelTime() > 2.0f) {
    // A weapon flagged vertical is moved further, -1.2 against -0.4; the draw below sets the value
    // back to 0.
    if (sights) sights->switchMove = current && current->verticalWeapon && !isOffhandThrow ? -1.2f : -0.4f;
    co_await waitSeconds(0.2f);
  }

  // Looked up again after the wait, since objects may have been destroyed while the routine was
  // suspended. Pointers taken before it, such as current and sights, must not be used from here
  // on.
  target = weaponAt(index);
  if (!target) co_return;
  walker = walker_.get();
  const bool runningNow = walker && (walker->canRun || walker->proneMove);
  for (size_t i = 0; i < weaponOrder.size(); ++i) {
    GameObject* o = weaponOrder[i].get();
    WeaponBehavior* w = o ? o->getComponent<WeaponBehavior>() : nullptr;
    if (!w) continue;
    // The links in the sights, the player and the camera rig are all moved to the new weapon
    // before it is activated and initialised, so InitializeWeapon runs with them already in
    // agreement.
    if (static_cast<int>(i) == index) {
      if (Ironsights* s = ironsights_.get()) {
        s->gun = &o->transform();
        s->gunObj = o;
        s->WeaponBehaviorComponent = w;
      }
      if (FPSPlayer* player = player_.get()) player->WeaponBehaviorComponent = w;
      if (CameraControl* rig = cameraControl_.get()) rig->gun = o;
      CurrentWeaponBehaviorComponent = w;
      o->setActive(true);
      if (endOffhandThrow) {
        w->isOffhandThrow = true;
        // Dating the switch back by 0.5 s shortens the input lock after a grenade from 0.87 s to
        // 0.37 s.
        switchTime = Time::time() - 0.5f;
      }
      w->call("InitializeWeapon");
      currentWeapon = index;
      Vec3 p = o->transform().localPosition();
      // Works on the present height: a local y of 0 becomes -0.3, and 0.1 becomes -0.1, so the gun
      // starts its draw lower.
      p.y = 2.0f * p.y - 0.3f;
      o->transform().setLocalPosition(p);
      Animator* anim = o->getComponent<Animator>();
      if (levelTime() <= 2.0f) {
        trigger(anim, "IdleForward");
      } else {
        if (Ironsights* s = ironsights_.get()) s->switchMove = 0.0f;
        if (runningNow) {
          trigger(anim, "SprintBack");
          w->sprintAnimState = true;
        } else {
          trigger(anim, "SwitchReverse");
        }
      }
    } else {
      // Moving a put-away weapon back to this object's position discards the offset its draw
      // added; otherwise the formula above would be applied to its own result the next time.
      o->transform().setPosition(transform().position());
      if (o->activeInHierarchy()) {
        trigger(o->getComponent<Animator>(), "SprintBack");
        if (WeaponBehavior* now = CurrentWeaponBehaviorComponent.get()) now->sprintAnimState = true;
      }
      w->sprintState = true;
      o->setActive(false);
    }
  }
}

// The sound flag goes off at once and comes back after 1 s for loop guns; the buttons return after
// 1.3 s in all. Indices above 16 never get them back here and keep the second grenade button.
Routine PlayerWeapons::HudButtons(int index) {
  const bool loop = !playsOwnFireSound(index);
  if (MachineGunFire* fire = MachineGunFire::instance.get()) {
    fire->OnButtonUp();
    if (loop) fire->setSoundForGun(index, 1.0f, 0.1f);
  }
  if (AccessibleObjectsHandler* h = hub()) h->turnOffVektShootingSounds = false;
  showDrawButtons(false);
  co_await waitSeconds(1.0f);
  if (loop)
    if (AccessibleObjectsHandler* h = hub()) h->turnOffVektShootingSounds = true;
  co_await waitSeconds(0.3f);
  if (index <= 16) showDrawButtons(true);
}

void PlayerWeapons::showDrawButtons(bool zoomReloadGrenade) const {
  AccessibleObjectsHandler* h = hub();
  if (!h) return;
  const Handle<GameObject>* buttons[] = {&h->zoomButton, &h->reloadButton, &h->grenadeButton};
  for (const Handle<GameObject>* b : buttons)
    if (GameObject* o = b->get()) o->setActive(zoomReloadGrenade);
  if (GameObject* second = h->grenadeButton2.get()) second->setActive(!zoomReloadGrenade);
}

void PlayerWeapons::unArm(bool trueFalse) {
  if (trueFalse)
    SelectWeapon(unarmedIndex);
  else
    SelectWeapon(LevelSelectionHandlerV2::modeSelected == kSniperMode ? GunTable::kSniperRifle : readLastSelectedGun(0));
}

void PlayerWeapons::undoDeadDrop() {
  deadDropped = false;
  if (WeaponBehavior* w = weaponAt(currentWeapon)) w->haveWeapon = true;
}

void PlayerWeapons::GiveAllWeaponsAndAmmo() {
  for (WeaponBehavior* w : getComponentsInChildren<WeaponBehavior>(true)) {
    w->haveWeapon = true;
    // Grenades are matched by object name and keep their ammo here, because the hub's setAmmo
    // supplies their count.
    if (w->gameObject().name != kFragGrenade) w->ammo = w->maxAmmo;
  }
  if (AccessibleObjectsHandler* h = hub())
    h->call("setAmmo");
  else
    Log::error("accessibleObjectsHandlerComponent is not assigned");
}

void PlayerWeapons::UpdateTotalWeapons() {
  totalWeapons = 0;
  // Counting starts at 1, so the pistol is never part of the total; DropWeapon relies on 0 meaning
  // that nothing else is left.
  for (size_t i = 1; i < weaponOrder.size(); ++i)
    if (const WeaponBehavior* w = weaponAt(static_cast<int>(i)); w && w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
}

Routine PlayerWeapons::DisplayGrenadeSwitch() {
  co_await waitSeconds(1.0f);
  // Fires 1 s after the grenade appears, while displayingGrenade still has a second to run, so the
  // way back makes no switch sound either.
  SelectWeapon(prevWepToGrenIndex, false, true);
}

// --- dropping ---------------------------------------------------------------

void PlayerWeapons::DropWeapon(int weapon) {
  WeaponBehavior* w = weaponAt(weapon);
  if (!w || !w->haveWeapon) return;
  // Cleared before UpdateTotalWeapons below, so the dropped weapon is out of the total. A second
  // call for the same weapon ends at the check above and can't spawn another copy.
  w->haveWeapon = false;
  if (AudioSource* second = secondSource(gameObject())) second->stop();

  const FPSPlayer* player = player_.get();
  const FPSRigidBodyWalker* walker = walker_.get();
  const bool dead = player && player->hitPoints < 1.0f;
  const float forward = walker ? walker->inputY : 0.0f;
  // The throw follows the player's movement: 8 walking forward, 4 standing, 2 walking back. A dead
  // player gets 4 when moving forward and 2 otherwise.
  float strength = 4.0f;
  if (dead)
    strength = forward > 0.0f ? 4.0f : 2.0f;
  else if (forward > 0.0f)
    strength = 8.0f;
  else if (forward < 0.0f)
    strength = 2.0f;

  // The flag makes the next stepInputs act as if the next-weapon input was pressed, provided
  // totalWeapons is above 0. Dropping with the pistol in hand, or dropping the backup weapon while
  // alive, doesn't raise it.
  dropWeapon = currentWeapon != 0 && (deadDropped || weapon != backupWeapon);
  UpdateTotalWeapons();

  const GameObject* dropTemplate = w->weaponDropObj.get();
  const Camera* cam = Camera::main();
  if (dropTemplate && cam && playerObj_) {
    // The drop object names the template the dropped copy is built from.
    const Transform& body = playerObj_->transform();
    // The copy appears a little ahead of and below the camera. Ahead is taken from the body, not
    // the view, so looking up or down doesn't change the throw direction.
    const Vec3 at = cam->transform().position() + body.forward() * 0.25f - kUp * 0.25f;
    if (GameObject* copy = world().instantiate(dropTemplate->name, at, cam->transform().rotation()))
      if (Rigidbody* rb = copy->getComponent<Rigidbody>()) {
        rb->addForce(body.forward() * strength, ForceMode::Impulse);
        // Each axis picks its spin direction by its own random draw, giving four possible tumbles.
        rb->addRelativeTorque(kUp * (Random::value() > 0.5f ? 7.0f : -7.0f), ForceMode::Impulse);
        rb->addRelativeTorque(kRight * (Random::value() > 0.5f ? 7.0f : -7.0f), ForceMode::Impulse);
      }
  }

  if (dead) {
    SelectWeapon(unarmedIndex);
    return;
  }
  // If counted weapons remain, the dropWeapon flag leads to the swap and nothing is selected here.
  // With none left, the backup is drawn when it is owned and the player has more than 1 hit point;
  // otherwise the hands stay empty.
  if (totalWeapons > 0 || currentWeapon == 0 || currentWeapon == backupWeapon) return;
  const WeaponBehavior* backup = weaponAt(backupWeapon);
  SelectWeapon(backup && backup->haveWeapon && player && player->hitPoints > 1.0f ? backupWeapon : unarmedIndex);
}

// --- per frame --------------------------------------------------------------

bool PlayerWeapons::anotherCyclableWeapon() const {
  for (size_t i = 0; i < weaponOrder.size(); ++i) {
    // The weapon in hand is skipped, so owning a single gun gives false and the cycle inputs do
    // nothing.
    if (static_cast<int>(i) == currentWeapon) continue;
    if (const WeaponBehavior* w = weaponAt(static_cast<int>(i)); w && w->haveWeapon && w->cycleSelect) return true;
  }
  return false;
}

void PlayerWeapons::selectNextGrenade() {
  const int count = static_cast<int>(grenadeOrder.size());
  if (count == 0) return;
  auto ready = [this](int i) {
    const GameObject* o = grenadeOrder[static_cast<size_t>(i)].get();
    const WeaponBehavior* g = o ? o->getComponent<WeaponBehavior>() : nullptr;
    return g && g->haveWeapon && g->ammo > 0;
  };
  // Wraps round: with 3 grenades, index 2 leads to 0. Just this one neighbour is tried; if it
  // isn't owned or has no ammo, the current grenade is shown again, and if that fails too the
  // hub's panel opens.
  const int next = (currentGrenade + 1) % count;
  if (ready(next)) currentGrenade = next;
  if (ready(currentGrenade)) {
    const GameObject* o = grenadeOrder[static_cast<size_t>(currentGrenade)].get();
    // No null checks are needed here, as ready() has just found both the object and its
    // WeaponBehavior.
    GrenadeWeaponBehaviorComponent = o->getComponent<WeaponBehavior>();
    grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;
    Log::info("grenade 0");
    // Must be saved before SelectWeapon, which makes the grenade the current weapon.
    prevWepToGrenIndex = currentWeapon;
    displayingGrenade = true;
    grenDisplayTime = Time::time();
    SelectWeapon(grenadeWeapon, true, false);
    startRoutine(DisplayGrenadeSwitch(), "DisplayGrenadeSwitch");
  } else {
    callHub("showGetGrenadePanel");
  }
}

void PlayerWeapons::throwOffhand() {
  WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
  // The draw refuses a grenade the player does not own; a pull begun
  // anyway would wait for a throw that never comes and hold up every later
  // switch.
  if (!grenade || !grenade->haveWeapon) return;
  if (WeaponBehavior* current = CurrentWeaponBehaviorComponent.get()) current->call("CancelWeaponPull", false);
  offhandThrowActive = true;
  prevWepToGrenIndex = currentWeapon;
  if (GameObject* model = grenade->gunModel.get()) model->setActive(true);
  SelectWeapon(grenadeWeapon, true, false);
  // Raised after SelectWeapon because the sequence refuses every draw while this flag is set, the
  // grenade's own included.
  pullGrenadeState = true;
  grenadeThrownState = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->playButtonClickSound();
  Log::info("grenade button released");
}

void PlayerWeapons::stepInputs() {
  const InputControl* input = input_.get();
  const FPSRigidBodyWalker* walker = walker_.get();
  const FPSPlayer* player = player_.get();
  WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
  if (!input || !walker) return;
  const float timeScale = Time::timeScale();
  // A dead player passes even with the trigger held, so that the death drop further down can still
  // happen.
  const bool firingAllows = allowGrenadeWhileFiring || !current || !current->shooting || (player && player->hitPoints < 1.0f);
  // Everything below waits for this gate, the death drop included. Movement blocks it in one case:
  // off the ground with sprint active.
  if (levelTime() <= 2.0f || timeScale == 0.0f || !(walker->grounded || !walker->sprintActive) || switching ||
      input->toggleCameraHold || !firingAllows || walker->holdingObject)
    return;
  const CameraControl* rig = cameraControl_.get();
  const bool rotating = rig && rig->rotating;

  if (input->selectGrenPress && !displayingGrenade) selectNextGrenade();

  const WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
  // Needs ammo above 0; the same hold with an empty grenade is handled in fixedUpdate, which opens
  // the panel.
  if (grenade && currentWeapon != grenadeWeapon && grenade->ammo > 0 && !displayingGrenade && input->grenadeHold &&
      !pullGrenadeState && !rotating)
    throwOffhand();

  if (!sprintSwitching && current) {
    if ((input->dropPress || input->xboxDpadDownPress) && currentWeapon != 0 && !pullGrenadeState &&
        !walker->sprintActive && current->droppable && !current->dropWillDupe)
      DropWeapon(currentWeapon);
    // Runs once per death, since deadDropped stays set until undoDeadDrop. It is set before
    // DropWeapon so that the selection of empty hands that follows leaves the HUD and the saved
    // gun alone. Making the weapon droppable lets even the backup go.
    if (player && player->hitPoints < 1.0f && !deadDropped) {
      current->droppable = true;
      if (Renderer* flash = current->FPmuzzleRenderer.get()) flash->setEnabled(false);
      deadDropped = true;
      DropWeapon(currentWeapon);
    }
  }

  // Both directions ask the hub for its next owned gun.
  const bool previous = (input->mouseWheel < 0.0f && !rotating) || input->selectPrevPress || input->xboxDpadLeftPress;
  const bool next = input->mouseWheel > 0.0f || input->selectNextPress || input->xboxDpadRightPress ||
                    (dropWeapon && totalWeapons > 0);
  if (previous && anotherCyclableWeapon()) callHub("SwapGun", true);
  if (next && anotherCyclableWeapon()) callHub("SwapGun", true);

  if (input->holsterPress) SelectWeapon(0);
  const bool pressed[] = {input->selectWeap1Press, input->selectWeap2Press, input->selectWeap3Press,
                          input->selectWeap4Press, input->selectWeap5Press, input->selectWeap6Press,
                          input->selectWeap7Press, input->selectWeap8Press, input->selectWeap9Press};
  // Key n selects gun index n, so index 0 has no number key. With 6 weapons, keys 1 to 5 work and
  // 6 to 9 are ignored.
  for (int n = 1; n <= 9; ++n)
    if (pressed[n - 1] && static_cast<int>(weaponOrder.size()) > n && n != currentWeapon) SelectWeapon(n);
}

void PlayerWeapons::update() {
  if (AdsAdopter::adDisplaying) return;
  if (!walker_ || !input_) findLinks();
  // The pull flag has to fall before SelectWeapon, or the sequence would refuse the return to the
  // earlier weapon.
  if (grenadeThrownState) {
    pullGrenadeState = grenadeThrownState = offhandThrowActive = false;
    SelectWeapon(prevWepToGrenIndex, false, true);
  }
  stepInputs();

  const float now = Time::time();
  // Refreshed after stepInputs, which therefore works with the values of the frame before.
  switching = now - switchTime < 0.87f;
  if (displayingGrenade && now - grenDisplayTime >= 2.0f) displayingGrenade = false;
  sprintSwitching = now - sprintSwitchTime < 0.44f;
  if (AudioSource* second = secondSource(gameObject())) {
    if (Time::timeScale() == 0.0f) {
      if (second->isPlaying()) {
        second->pause();
        audioPaused = true;
      }
    } else if (audioPaused) {
      second->unPause();
      audioPaused = false;
    }
  }
}

void PlayerWeapons::fixedUpdate() {
  const InputControl* inputRead = input_.get();
  const WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
  if (!inputRead || !grenade) return;
  const AccessibleObjectsHandler* h = hub();
  const GameObject* panel = h ? h->uIPanels.getGrenadePanel.get() : nullptr;
  const CameraControl* rig = cameraControl_.get();
  // The counterpart of the throw in stepInputs, for a grenade with no ammo left. A panel already
  // open, or a grenade on display, suppresses it.
  if (currentWeapon != grenadeWeapon && grenade->ammo <= 0 && !displayingGrenade && !(panel && panel->activeSelf()) &&
      inputRead->grenadeHold && !pullGrenadeState && !(rig && rig->rotating)) {
    callHub("showGetGrenadePanel");
    // Uses up the hold; otherwise the next fixed step could ask for the panel again while the
    // button is still down.
    input_->grenadeHold = false;
    Log::info("grenade hold");
  }
}

void PlayerWeapons::lateUpdate() {
  if (AdsAdopter::adDisplaying) return;
  // Copies the position alone and leaves the rotation as it is; while an ad is showing the object
  // stays where it was.
  if (const Camera* cam = Camera::main()) transform().setPosition(cam->transform().position());
}
