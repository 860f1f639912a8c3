/*
 * Loads the gun table on first use and turns a finished player rig into an armed one. addWeaponRig
 * looks up the body's objects and components first, moves the weapon object to the root, and then
 * fills a holder with weapon objects made from the table's records. The camera, sights, aim, sound
 * and medal helpers come last, wired to what was built before them by pointer. The order in which
 * weapons join weaponOrder matters, because the sound loops are listed by the same gun index. A
 * missing body object throws, while a missing HUD canvas just leaves the medal out.
 */
#include "content/templates/WeaponRig.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/body/CamAndWeapAnims.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/GunSway.h"
#include "game/player/weapons/GunTable.h"
#include "game/player/weapons/HeadShotController.h"
#include "game/player/body/Ironsights.h"
#include "game/player/body/LookAtEnemy.h"
#include "game/player/weapons/MachineGunFire.h"
#include "game/player/weapons/MatrixBlender.h"
#include "game/player/weapons/PerspectiveSwitcher.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SelectTarget.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/body/TapToFocus.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponCameraAnimation.h"
#include "game/player/weapons/WeaponCustomScript.h"

namespace content {
namespace {

using eng::AudioClip;
using eng::GameObject;
using eng::World;

constexpr const char* kFragGrenade = "Frag Grenade";
/// The grenade sits after the gun index table.
constexpr int kGrenadeIndex = 20;
constexpr int kUiLayer = 5;

// Turns a null look-up into an exception that names the piece, so the caller can hold a plain
// reference from there on.
GameObject& require(GameObject* o, const char* what) {
  if (!o) throw std::runtime_error(fmt::format("weapon rig: the player rig has no \"{}\"", what));
  return *o;
}

// The path is relative to the root's transform, with a slash between levels. Null means nothing
// was found, and the caller decides whether that is an error.
GameObject* findIn(GameObject& root, const char* path) {
  eng::Transform* t = root.transform().find(path);
  return t ? &t->gameObject() : nullptr;
}

// A weapon object under the holder, reusing one the body rig already made.
WeaponBehavior& weaponObject(World& world, GameObject& holder, const std::string& name) {
  // Looking up by name first lets two requests for the same name share one object and one
  // WeaponBehavior. An object found without that component gets it added and keeps whatever else
  // it carries.
  eng::Transform* existing = holder.transform().find(name);
  GameObject& o = existing ? existing->gameObject() : world.create(name, &holder.transform());
  WeaponBehavior* w = o.getComponent<WeaponBehavior>();
  return w ? *w : o.addComponent<WeaponBehavior>();
}

}  // namespace

// The directory is a macro, so it is fixed when this is compiled and not looked up at run time.
std::string gunTablePath() { return std::string(QM_CONTENT_DIR) + "/data/guns.json"; }

const GunTable& gunTable() {
  // The function-local static runs the load on the first call and hands the same table to later
  // ones. If the load throws, the static stays uninitialised and the next call reads the file
  // again.
  static const GunTable table = [] {
    GunLoad load = GunTable::load(gunTablePath());
    if (!load.table) {
      eng::Log::error(load.error);
      throw std::runtime_error(load.error);
    }
    // The table is part of a local object, which a return does not move from by itself; without
    // std::move it would be copied.
    return std::move(*load.table);
  }();
  return table;
}

// The rig must already have CameraControl on the main camera with weaponObj and playerObj set,
// PlayerWeapons on the weapon object, and FPSPlayer and Ironsights on the player object.
void addWeaponRig(World& world, GameObject& rigRoot) {
  const GunTable& table = gunTable();
  GameObject& look = require(findIn(rigRoot, "Camera Look"), "Camera Look");
  GameObject& cam = require(findIn(rigRoot, "Camera Look/Main Camera"), "Main Camera");
  CameraControl& control = *cam.getComponent<CameraControl>();
  // The weapon and player objects are reached through the camera control's references, so their
  // place in the hierarchy does not matter here. The quoted names serve the error text.
  GameObject& weapons = require(control.weaponObj.get(), "Weapons");
  PlayerWeapons& inventory = *weapons.getComponent<PlayerWeapons>();
  GameObject& body = require(control.playerObj.get(), "FPS Player");
  FPSPlayer& player = *body.getComponent<FPSPlayer>();
  Ironsights& sights = *body.getComponent<Ironsights>();

  // The weapon object follows the camera on its own (the inventory moves it
  // to the camera, the sway turns it), so it hangs off the rig's root.
  weapons.transform().setParent(&rigRoot.transform(), false);
  GunSway& sway = weapons.addComponent<GunSway>();
  sway.cameraTransform = &cam.transform();
  // Source 0 shot and melee sounds, 1 reload, draw and click, 2 the
  // alternate shot source.
  for (int i = 0; i < 3; ++i) weapons.addComponent<eng::AudioSource>().playOnAwake = false;
  // The holder has to exist before the loop below moves ready-made weapons into it, since
  // weaponObject looks for existing ones there by name.
  GameObject& holder = world.create("Weapon Holder", &weapons.transform());
  GameObject& pitchPoint = world.create("Weapon Pitch Point", &weapons.transform());
  pitchPoint.transform().setLocalPosition({0, -0.1f, -0.2f});
  sights.pivot = &pitchPoint.transform();

  // Weapons the body rig made move under the holder.
  for (eng::Transform* child : std::vector<eng::Transform*>(weapons.transform().children()))
    if (child->gameObject().getComponent<WeaponBehavior>()) child->setParent(&holder.transform(), false);

  // The order is rebuilt from nothing: weapons the body rig made are found again by name and
  // appended at their table position.
  inventory.weaponOrder.clear();
  for (const GunRecord& gun : table.guns) {
    WeaponBehavior& w = weaponObject(world, holder, gun.name);
    GunTable::apply(gun, w);
    w.fireSnd = AudioClip(gun.name + " shot", 0.4f);
    // The reload clip takes its number from the gun's record, where the other clips use fixed
    // ones.
    w.reloadSnd = AudioClip(gun.name + " reload", gun.reloadTime);
    w.readySnd = AudioClip(gun.name + " ready", 0.3f);
    w.noammoSnd = AudioClip("empty click", 0.15f);
    inventory.weaponOrder.emplace_back(&w.gameObject());
  }
  // Melee records follow the guns, matching the gun index, where the melee entries begin at
  // kFirstMelee.
  for (const MeleeRecord& melee : table.melee) {
    WeaponBehavior& w = weaponObject(world, holder, melee.name);
    GunTable::apply(melee, w);
    // The unarmed entry gets no swing clip and keeps its default meleeSnd.
    if (!melee.unarmed) w.meleeSnd = AudioClip(melee.name + " swing", 0.3f);
    inventory.weaponOrder.emplace_back(&w.gameObject());
  }
  // The grenade has no table record, so its fields are set by hand. Its place in weaponOrder is
  // the number of guns plus melee records and moves when a record is added; its weaponNumber does
  // not.
  WeaponBehavior& grenade = weaponObject(world, holder, kFragGrenade);
  grenade.weaponNumber = kGrenadeIndex;
  grenade.doReload = false;
  grenade.nonReloadWeapon = true;
  grenade.fireOnRelease = true;
  grenade.cycleSelect = false;
  grenade.addsToTotalWeaps = false;
  // It starts with none in stock and room for 10. The clip counts stay at zero, in line with
  // reloading being switched off above.
  grenade.ammo = 0;
  grenade.maxAmmo = 10;
  grenade.bulletsPerClip = 0;
  grenade.bulletsLeft = 0;
  inventory.weaponOrder.emplace_back(&grenade.gameObject());
  inventory.grenadeOrder = {&grenade.gameObject()};
  inventory.changesnd = AudioClip("weapon switch", 0.4f);
  // This must follow the filling of weaponOrder, which weaponAt reads. When there is no weapon at
  // that index the player keeps its earlier reference.
  if (WeaponBehavior* first = inventory.weaponAt(inventory.firstWeapon)) player.WeaponBehaviorComponent = first;

  weapons.addComponent<WeaponCustomScript>().weaponCameraSettings = table.cameraSettings();

  // The weapon camera draws the held gun over the scene.
  GameObject& weaponCamObj = world.create("Weapon Camera", &cam.transform());
  eng::Camera& weaponCam = weaponCamObj.addComponent<eng::Camera>();
  weaponCam.depth = 1.0f;
  // Clearing depth alone keeps the scene's colours and stops nearby walls from hiding the gun.
  weaponCam.clearFlags = eng::CameraClear::DepthOnly;
  weaponCam.fieldOfView = 35.0f;
  weaponCamObj.addComponent<MatrixBlender>();
  weaponCamObj.addComponent<PerspectiveSwitcher>();
  weaponCamObj.addComponent<WeaponCameraAnimation>().weaponCamera = &weaponCam;
  sights.weaponCamera = &weaponCam;
  sights.mainCamera = cam.getComponent<eng::Camera>();
  sights.CamAndWeapAnimsComponent = &cam.addComponent<CamAndWeapAnims>();
  eng::AudioSource& zoomSource = body.addComponent<eng::AudioSource>();
  zoomSource.playOnAwake = false;
  sights.aSource = &zoomSource;
  sights.sightsUpSnd = AudioClip("sights up", 0.25f);
  sights.sightsDownSnd = AudioClip("sights down", 0.25f);

  // Aim assist and focus turns work on the look object.
  SelectTarget& chooser = look.addComponent<SelectTarget>();
  chooser.AimDirection = 0.9f;
  LookAtEnemy& assist = look.addComponent<LookAtEnemy>();
  assist.sml = look.getComponent<SmoothMouseLook>();
  assist.fovStartPoint = &cam;
  assist.gunSwayComponent = &sway;
  // It is added switched off, so it stays idle until something enables it.
  look.addComponent<TapToFocusLookAt>().setEnabled(false);

  // The looping gun sound: a loop clip per gun index (silent for the guns
  // with their own shot sounds and for the empty hands).
  GameObject& loopObj = world.create("Machine Gun Fire", &rigRoot.transform());
  // Single shots and the loop need separate sources, because the loop flag belongs to the whole
  // source.
  eng::AudioSource& shots = loopObj.addComponent<eng::AudioSource>();
  shots.playOnAwake = false;
  eng::AudioSource& loopSource = loopObj.addComponent<eng::AudioSource>();
  loopSource.playOnAwake = false;
  loopSource.loop = true;
  MachineGunFire& fire = loopObj.addComponent<MachineGunFire>();
  fire.machineGunAudioSource = &shots;
  fire.machineGunAudioSourceLoop = &loopSource;
  // The position in gunFireLoops is the gun index, so silent entries are pushed as empty clips
  // too; skipping one would shift the loops of the guns after it. Melee indices have no gun record
  // and take the empty clip.
  for (int i = 0; i < GunTable::kFirstMelee + GunTable::kMeleeCount; ++i) {
    const GunRecord* gun = table.gun(i);
    fire.gunFireLoops.push_back(gun && !PlayerWeapons::playsOwnFireSound(i) ? AudioClip(gun->name + " loop", 2.0f)
                                                                           : AudioClip());
  }
  fire.fireSound = AudioClip("burst start", 0.2f);
  fire.postFire = AudioClip("burst tail", 0.6f);
  fire.bulletImacts = {AudioClip("impact 1", 0.3f), AudioClip("impact 2", 0.3f), AudioClip("impact 3", 0.3f)};

  // The headshot medal, hidden until a streak earns it.
  if (GameObject* hud = findIn(rigRoot, "HUD Canvas")) {
    GameObject& medal = world.create("Head Shot Medal", &hud->transform());
    medal.setLayer(kUiLayer);
    medal.addComponent<eng::RectTransform>().setSizeDelta({240, 120});
    eng::Image& image = medal.addComponent<eng::Image>();
    image.sprite = "headshot_x2";
    // The medal is hidden once it is fully set up. Its controller sits on the HUD canvas, which
    // stays active, so it can still run while the medal is off.
    medal.setActive(false);
    HeadShotController& medals = hud->addComponent<HeadShotController>();
    medals.headShotMadel = &medal;
    medals.headShotCountImage = &image;
    medals.headShotCount2Sprite = "headshot_x2";
    medals.headShotCount3Sprite = "headshot_x3";
  }
}

}  // namespace content
