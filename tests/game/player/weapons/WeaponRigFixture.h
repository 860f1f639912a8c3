#pragma once
// A small first-person weapon rig for the inventory, sound-loop and view
// tests: a hub, a player body (input, walker without a capsule, player, iron
// sights), the look object with the main camera, and the weapon object with
// a record per gun index 0..19 plus the grenade at 20. Each gun is owned
// (haveWeapon) unless listed in `unowned`; each has a full magazine.
//
// The hub's own gun operations do not exist yet; the rig records the calls
// the inventory makes to them by name ("SwapGun", "AssignWeapon") and binds
// AssignWeapon to the inventory's selection, as the hub does.

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/weapons/MachineGunFire.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponCustomScript.h"
#include "tests/support/SimHarness.h"

namespace qm::test {

inline constexpr int kRigWeapons = 21;  // gun indices 0..19 and the grenade at 20
inline constexpr int kGrenade = 20;

inline std::string weaponName(int index) {
  if (index < static_cast<int>(PrefKeys::gunKeys.size())) return std::string(PrefKeys::gunKeys[static_cast<size_t>(index)]);
  static const char* const rest[] = {"Extra Gun", "Unarmed", "Sword", "Knife", "Pan", "Frag Grenade"};
  return rest[index - 15];
}

inline const char* gunTypeOf(int index) {
  switch (index) {
    case 0: return GunTypes::Pistol;
    case 3: case 8: return GunTypes::Shot;
    case 5: case 14: return GunTypes::Sniper;
    default: return GunTypes::Rifle;
  }
}

struct WeaponRigFixture {
  eng::test::SimHarness h;
  eng::World& world = h.world();

  AccessibleObjectsHandler* hub = nullptr;
  std::vector<bool> swapCalls;
  std::vector<int> assignCalls;
  std::vector<int> draws;  ///< gun indices whose InitializeWeapon ran, in order
  eng::CanvasGroup* crosshair = nullptr;
  eng::Text* gunName = nullptr;
  eng::GameObject* zoomButton = nullptr;
  eng::GameObject* grenadeButton2 = nullptr;

  eng::GameObject* body = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  InputControl* input = nullptr;
  FPSPlayer* player = nullptr;
  Ironsights* sights = nullptr;
  SmoothMouseLook* look = nullptr;
  eng::Camera* camera = nullptr;
  CameraControl* control = nullptr;
  PlayerWeapons* weapons = nullptr;
  std::array<WeaponBehavior*, kRigWeapons> w{};

  MachineGunFire* fire = nullptr;
  eng::AudioSource* shotSource = nullptr;
  eng::AudioSource* loopSource = nullptr;

  explicit WeaponRigFixture(std::set<int> unowned = {}, int firstWeapon = 1) {
    eng::World::BuildScope scope(world);

    eng::GameObject& hubObj = world.create("Hub");
    hub = &hubObj.addComponent<AccessibleObjectsHandler>();
    AccessibleObjectsHandler::Instance = hub;
    hub->isgamestarted = true;
    hub->method("SwapGun", [this](const eng::Arg& a) { swapCalls.push_back(std::any_cast<bool>(a)); });
    hub->method("AssignWeapon", [this](const eng::Arg& a) {
      assignCalls.push_back(eng::argInt(a));
      weapons->SelectWeapon(eng::argInt(a));
    });
    eng::GameObject& cross = world.create("Crosshair", &hubObj.transform());
    crosshair = &cross.addComponent<eng::CanvasGroup>();
    hub->crossHairCG = crosshair;
    gunName = &world.create("Gun Name", &hubObj.transform()).addComponent<eng::Text>();
    hub->textData.gunNameText = gunName;
    for (int i = 0; i < 16; ++i)
      hub->playerData.gunImages.emplace_back(&world.create(weaponName(i), &hubObj.transform()));
    zoomButton = &world.create("Zoom Button", &hubObj.transform());
    grenadeButton2 = &world.create("Grenade Button 2", &hubObj.transform());
    hub->zoomButton = zoomButton;
    hub->grenadeButton2 = grenadeButton2;

    body = &world.create("FPS Player");
    walker = &body->addComponent<FPSRigidBodyWalker>();
    walker->grounded = true;
    input = &body->addComponent<InputControl>();
    player = &body->addComponent<FPSPlayer>();
    player->removePrefabRoot = false;
    sights = &body->addComponent<Ironsights>();

    eng::GameObject& lookObj = world.create("Camera Look");
    look = &lookObj.addComponent<SmoothMouseLook>();
    hub->smoothCamComponent = look;
    eng::GameObject& cam = world.create("Main Camera", &lookObj.transform());
    cam.tag = "MainCamera";
    camera = &cam.addComponent<eng::Camera>();
    camera->fieldOfView = 55.0f;
    control = &cam.addComponent<CameraControl>();
    control->playerObj = body;

    eng::GameObject& weaponsObj = world.create("Weapons");
    for (int i = 0; i < 3; ++i) weaponsObj.addComponent<eng::AudioSource>().playOnAwake = false;
    weapons = &weaponsObj.addComponent<PlayerWeapons>();
    weapons->firstWeapon = firstWeapon;
    weapons->changesnd = eng::AudioClip("weapon switch", 0.4f);
    control->weaponObj = &weaponsObj;
    hub->playerData.playerWeaponScript = weapons;
    WeaponCustomScript& cameras = weaponsObj.addComponent<WeaponCustomScript>();
    for (int i = 0; i < kRigWeapons; ++i) {
      eng::GameObject& o = world.create(weaponName(i), &weaponsObj.transform());
      WeaponBehavior& wb = o.addComponent<WeaponBehavior>();
      wb.haveWeapon = !unowned.count(i);
      wb.bulletsPerClip = 30;
      wb.bulletsLeft = 30;
      wb.ammo = 90;
      wb.method("InitializeWeapon", [this, i] { draws.push_back(i); });
      w[static_cast<size_t>(i)] = &wb;
      if (i < kGrenade) weapons->weaponOrder.emplace_back(&o);
      if (i < 16) {
        weaponCameraSetting setting;
        setting.gunType = gunTypeOf(i);
        cameras.weaponCameraSettings.push_back(setting);
      }
    }
    w[kGrenade]->cycleSelect = false;
    weapons->weaponOrder.emplace_back(&w[kGrenade]->gameObject());
    weapons->grenadeOrder = {&w[kGrenade]->gameObject()};

    eng::GameObject& loopObj = world.create("Machine Gun Fire");
    shotSource = &loopObj.addComponent<eng::AudioSource>();
    shotSource->playOnAwake = false;
    loopSource = &loopObj.addComponent<eng::AudioSource>();
    loopSource->playOnAwake = false;
    loopSource->loop = true;
    fire = &loopObj.addComponent<MachineGunFire>();
    fire->machineGunAudioSource = shotSource;
    fire->machineGunAudioSourceLoop = loopSource;
    for (int i = 0; i < 20; ++i) fire->gunFireLoops.emplace_back(weaponName(i) + " loop", 2.0f);
    fire->fireSound = eng::AudioClip("burst start", 0.2f);
    fire->postFire = eng::AudioClip("burst tail", 0.6f);
    fire->bulletImacts = {eng::AudioClip("impact", 0.3f)};
  }

  /// The weapon whose object is active, or -1 when none or several are.
  int activeWeapon() const {
    int found = -1;
    for (int i = 0; i < kRigWeapons; ++i)
      if (w[static_cast<size_t>(i)]->gameObject().activeSelf()) {
        if (found >= 0) return -1;
        found = i;
      }
    return found;
  }

  /// Runs past the first two seconds of the level, when switching plays its
  /// sounds and waits.
  void settle() { h.seconds(2.1); }
};

}  // namespace qm::test
