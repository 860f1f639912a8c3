/*
 * Runs one weapon through draw, shooting, melee and reload. InitializeWeapon resets it for a draw;
 * update then checks stance and input each frame and calls Fire, which paces the shots and starts
 * FireOneShot to spend the round and cast the ray, swing or projectile. Reload is a routine that
 * superviseReload starts on an empty magazine and may cut short, and that a shot or strike also
 * stops. These steps meet in shared state: canShoot, the reloading flag on Ironsights,
 * reloadRunning_ and the fire clock in lastFireTime and nextFireTime. findLinks has to run first,
 * and the handles it fills may still be null afterwards.
 */
#include "game/player/weapons/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/weapons/AmmoText.h"
#include "game/player/weapons/ArrowObject.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/body/CameraControl.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/weapons/GrenadeObject.h"
#include "game/player/weapons/HitResolver.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/weapons/MachineGunFire.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/SelectGunWithAmmo.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponViewMotion.h"

using eng::Time;

namespace {

// Values compared with LevelSelectionHandlerV2::modeSelected. The classic mode shows health bars
// under the crosshair; the sniper mode turns off auto-shoot and tracers and adds its own HUD and
// result steps.
constexpr int kClassicMode = 1;
constexpr int kSniperMode = 3;
constexpr int kWaterLayer = 18;
constexpr const char* kShotgunType = "Shot_Gun";

float now() { return Time::time(); }

// Clips are told apart by name alone, so a source keeps its present clip when the new one has the
// same name.
bool sameClip(const eng::AudioClip& a, const eng::AudioClip& b) { return a.name() == b.name(); }

/// Plays `clip` once as the source's own clip at full volume.
void playOn(eng::AudioSource* source, const eng::AudioClip& clip, float pitch = -1.0f) {
  // A clip without a name stands for "no sound". A pitch of 0 or less, such as the default, leaves
  // the source's pitch as it is.
  if (!source || clip.name().empty()) return;
  if (!sameClip(source->clip(), clip)) source->setClip(clip);
  source->volume = 1.0f;
  if (pitch > 0.0f) source->pitch = pitch;
  source->play();
}

}  // namespace

// --- life cycle --------------------------------------------------------------

// The named operations are in place from construction, so a scene (or a
// test rig) may bind its own over them before the weapon wakes.
WeaponBehavior::WeaponBehavior() {
  method("InitializeWeapon", [this] { InitializeWeapon(); });
  // The argument arrives type-erased. A missing value or one that is not a bool makes any_cast
  // return null, which counts as false, so the pull is cancelled without the Neutral animation.
  method("CancelWeaponPull", [this](const eng::Arg& a) {
    const bool* neutral = std::any_cast<bool>(&a);
    CancelWeaponPull(neutral && *neutral);
  });
  method("CheckForReload", [this] { CheckForReload(); });
  method("Fire", [this] { Fire(); });
  method("ShotGunCustomFire", [this] { ShotGunCustomFire(); });
  method("EnableShotGunFire", [this] { EnableShotGunFire(); });
  method("setAutoFireFalse", [this] { setAutoFireFalse(); });
  routine("FireOneShot", [this] { return FireOneShot(); });
  routine("Reload", [this] { return Reload(); });
}

void WeaponBehavior::awake() { levelStartTime_ = now(); }

// Counts from the moment this weapon woke, not from the loading of the level. InitializeWeapon and
// Reload both hold back until it passes 2 s.
float WeaponBehavior::levelTime() const { return now() - levelStartTime_; }

// Follows a chain: hub to main camera, camera to player and weapon objects, and those to their
// components. It runs in start and again on each InitializeWeapon, so the links are renewed at a
// draw. Without a camera it stops at the warning, and the links further down the chain keep the
// values they had.
void WeaponBehavior::findLinks() {
  myTransform = &transform();
  accessibleObjectsHandler = AccessibleObjectsHandler::Instance.get();
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (hub && hub->playerData.mainCamera) mainCamTransform = &hub->playerData.mainCamera->transform();
  eng::Transform* cam = mainCamTransform.get();
  if (!cam) {
    eng::Log::warning("WeaponBehavior " + gameObject().name + ": no main camera on the level hub");
    return;
  }
  CameraControlComponent = cam->gameObject().getComponent<CameraControl>();
  if (CameraControl* control = CameraControlComponent.get()) {
    playerObj = control->playerObj.get();
    weaponObj = control->weaponObj.get();
  }
  // Used when the camera's control named no weapon object: the parent of this weapon takes its
  // place.
  if (!weaponObj && transform().parent()) weaponObj = &transform().parent()->gameObject();
  CameraAnimatorComponent = cam->gameObject().getComponent<eng::Animator>();
  AnimatorComponent = getComponent<eng::Animator>();
  if (eng::GameObject* mesh = weaponMesh.get()) WeaponAnimatorComponent = mesh->getComponent<eng::Animator>();
  if (eng::GameObject* p = playerObj.get()) {
    FPSPlayerComponent = p->getComponent<FPSPlayer>();
    FPSWalkerComponent = p->getComponent<FPSRigidBodyWalker>();
    InputComponent = p->getComponent<InputControl>();
    IronsightsComponent = p->getComponent<Ironsights>();
    capsule = p->getComponent<eng::CharacterController>();
  }
  if (eng::GameObject* w = weaponObj.get()) {
    PlayerWeaponsComponent = w->getComponent<PlayerWeapons>();
    // Cleared before filling because findLinks runs more than once and would otherwise add the
    // same sources again. Source 0 plays the shots, source 1 the other sounds, and source 2
    // alternates with source 0 for scheduled fire. With fewer than three sources, both scheduled
    // slots share source 0.
    aSources.clear();
    for (eng::AudioSource* s : w->getComponents<eng::AudioSource>()) aSources.emplace_back(s);
    if (!aSources.empty()) firefx = aSources[0].get();
    if (aSources.size() > 1) otherfx = aSources[1].get();
    autoFireAsource1 = firefx.get();
    autoFireAsource2 = aSources.size() > 2 ? aSources[2].get() : firefx.get();
    if (eng::AudioSource* f = firefx.get(); f && !sameClip(f->clip(), fireSnd)) f->setClip(fireSnd);
  }
  if (PlayerWeapons* inv = PlayerWeaponsComponent.get()) {
    shadeColor = inv->shadeColor;
    sunLightObj = inv->sunLightObj.get();
  }
}

void WeaponBehavior::start() {
  useKickUp = true;
  // The saved stock can raise the grenade count but not lower it: a count of 3 with 7 saved gives
  // 7. The clamp to maxAmmo further down still applies.
  if (gameObject().name == "Frag Grenade") ammo = std::max(ammo, eng::Prefs::getInt("TotalGrenades", 0));
  findLinks();
  if (eng::GameObject* mesh = weaponMesh.get()) {
    weaponMeshInitalPos = mesh->transform().localPosition();
    initialWeaponMeshScale = mesh->transform().localScale();
  }
  // The muzzle's renderer and light, when the template left them to be found.
  if (!FPmuzzleRenderer && muzzleFlash) FPmuzzleRenderer = muzzleFlash->getComponent<eng::Renderer>();
  if (!muzzleLightComponent && muzzleLightObj) muzzleLightComponent = muzzleLightObj->getComponentInChildren<eng::Light>(true);
  if (unarmed) return;
  if (isMelee()) {
    bulletsLeft = bulletsPerClip;
  } else {
    // A firearm starts with its flash and light out; a shot shows them.
    if (eng::Renderer* r = FPmuzzleRenderer.get()) r->setEnabled(false);
    if (eng::Renderer* r = TPmuzzleRenderer.get()) r->setEnabled(false);
    if (eng::Light* l = muzzleLightComponent.get()) l->setEnabled(false);
    // std::clamp is undefined when its low bound exceeds its high bound, so a negative clip size
    // is raised to 0 first. A clip size of 30 with 45 loaded starts at 30. The two clamps below
    // follow the same pattern.
    bulletsLeft = std::clamp(bulletsLeft, 0, std::max(bulletsPerClip, 0));
  }
  muzzleFlashReduction = 8.0f;
  // Used for the second ray of a shot that hits water. With the water layer left out, that ray
  // passes the surface and finds what lies beneath.
  liquidMask = bulletMask.without(kWaterLayer);
  // Lies in the past, so that tests of the form now() - shootStartTime > fireRate pass from the
  // start for any rate under one second.
  shootStartTime = -1.0f;
  shotSpreadAmt = shotSpread;
  initialSilentShots = silentShots;
  ammo = std::clamp(ammo, 0, std::max(maxAmmo, 0));
  bulletsToReload = std::clamp(bulletsToReload, 0, std::max(bulletsPerClip, 0));
  // The wait between stanceGate allowing fire again and the first shot that Fire lets through.
  recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
}

void WeaponBehavior::onEnable() {
  if (eng::GameObject* s = scope.get()) s->setActive(true);
  if (eng::GameObject* g = gunModel.get()) g->setActive(true);
  // Read again on each enable, so a changed setting takes effect the next time the weapon's object
  // is switched on.
  autoShoot = eng::Prefs::getString("AutoShootStatus", "") == "Enabled" &&
              LevelSelectionHandlerV2::modeSelected != kSniperMode;
  // Starts the cooldown of autoShootTest afresh, so no target is reported until
  // AutoFireCoolDownTime has passed after the enable.
  lastRaycastTime = now();
  if (eng::Transform* look = fpsCamRef.get())
    if (SmoothMouseLook* m = look->gameObject().getComponent<SmoothMouseLook>()) m->setEnabled(true);
  qualitySetting();
}

void WeaponBehavior::onDisable() {
  // A reload run ends with the object; the next draw starts clean.
  reloadRunning_ = false;
}

void WeaponBehavior::qualitySetting() {
  // This only ever turns tracers on. At level 2 or below useTracers keeps its value and the muzzle
  // flash object is switched off instead.
  if (deviceinfo::deviceLevel > 2)
    useTracers = true;
  else if (eng::GameObject* m = muzzleFlash.get())
    m->setActive(false);
}

void WeaponBehavior::InitializeWeapon() {
  findLinks();
  if (eng::AudioSource* f = firefx.get()) f->spatialBlend = 0.0f;
  // Fire compares the gap since the last shot with this. A longer gap restarts the schedule at the
  // present moment instead of continuing the old one.
  firingPauseMinimumTime = fireRate;
  CancelWeaponPull(false);
  muzzActive = true;
  if (FPSPlayer* p = FPSPlayerComponent.get()) {
    ammoUiObj = p->ammoUiObj.get();
    ammoUiObjShadow = p->ammoUiObjShadow.get();
    if (ammoUiObj) AmmoText1 = ammoUiObj->getComponent<AmmoText>();
    if (ammoUiObjShadow) AmmoText2 = ammoUiObjShadow->getComponent<AmmoText>();
    if (eng::GameObject* c = p->canvasObj.get()) c->setActive(true);
  }
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (haveWeapon && !doReload && !nonReloadWeapon && ammo <= 0 && walker) walker->hideWeapon = true;
  const PlayerWeapons* inv = PlayerWeaponsComponent.get();
  // A missing inventory counts as switching, so a weapon without one can still be drawn.
  const bool switching = !inv || inv->switching;
  if (haveWeapon && (ammo > 0 || doReload || isMelee()) && levelTime() > 2.0f && switching) {
    stopReload();
    // Starts the wait that ready() and Fire check. It is set only when the draw really happens, so
    // calling this method on a weapon already in hand does not block its fire.
    startTime = now();
    gunAngles = gunAnglesTarget;
    // An offhand throw uses up its flag here and skips both the ready sound and the ready
    // animation.
    if (isOffhandThrow) {
      isOffhandThrow = false;
    } else {
      playOn(otherfx.get(), readySnd);
      if (!(inv && inv->offhandThrowActive)) triggerAnim(WeaponAnimatorComponent.get(), "Ready");
    }
  }
}

// Puts the whole cycle of pullAndRelease back to its start. fireHoldMult has to return to 0 with
// the rest, because quickStrike refuses a strike while it holds any other value. Weapon 0 never
// gets the Neutral trigger, even when it is asked for.
void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
  fireOnReleaseState = false;
  pullAnimState = false;
  releaseAnimState = false;
  fireHoldTimer = 0.0f;
  fireHoldMult = 0.0f;
  if (eng::AudioSource* o = otherfx.get()) o->stop();
  if (neutralAnim && weaponNumber != 0) triggerAnim(WeaponAnimatorComponent.get(), "Neutral");
}

void WeaponBehavior::triggerAnim(eng::Animator* a, std::string_view name) {
  if (a) a->setTrigger(name);
}

// readyTimeAmt is one fifth of readyTime, worked out in update: a readyTime of 2 blocks the weapon
// for 0.4 s after startTime.
bool WeaponBehavior::ready() const { return now() > startTime + readyTimeAmt; }

bool WeaponBehavior::fireHeld() const {
  const InputControl* in = InputComponent.get();
  return in && in->fireHold;
}

// --- per-frame step ------------------------------------------------------------

void WeaponBehavior::update() {
  // While an ad is showing the whole step is skipped, including the sound pitch and the end of
  // auto-fire.
  if (AdsAdopter::adDisplaying) return;
  const float timeScale = Time::timeScale();
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const FPSPlayer* player = FPSPlayerComponent.get();
  const float hitPoints = player ? player->hitPoints : 100.0f;
  eng::Transform* cam = mainCamTransform.get();

  // The order inside this block matters. superviseReload works with the canShoot of the previous
  // frame, stanceGate then renews it, and the trigger handling further down reads the new value.
  // While time stands still, the aim ray, the stance and the ammunition text keep their last
  // state.
  if (timeScale > 0.0f && Time::deltaTime() > 0.0f) {
    if (walker) {
      horizontal = walker->inputX;
      vertical = walker->inputY;
    }
    if (cam) {
      const eng::Transform* parent = weaponObj ? &weaponObj->transform() : &transform();
      weaponRay = eng::Ray{cam->position(), glm::normalize(parent->forward())};
      weaponLookDirection = glm::normalize(weaponRay.origin + weaponRay.direction * 20.0f - cam->position());
    }
    readyTimeAmt = readyTime * 0.2f;
    if (!doReload && !nonReloadWeapon && ammo < 1 && walker) walker->hideWeapon = true;
    if (eng::Transform* o = shotOrigin.get())
      origin = o->position();
    else if (eng::GameObject* m = muzzleFlash.get())
      origin = m->transform().position() + m->transform().forward() * shotOriginDist;

    // A weapon that has a melee sound leaves the ammunition text untouched. The two text objects
    // otherwise get the same numbers.
    if (meleeSnd.name().empty()) {
      for (AmmoText* t : {AmmoText1.get(), AmmoText2.get()}) {
        if (!t) continue;
        t->ammoGui = bulletsLeft;
        t->ammoGui2 = ammo;
        if (!isMelee() && !unarmed) t->showMags = doReload;
      }
    }

    if (haveWeapon && hitPoints >= 1.0f) {
      lastReload = now() < reloadLastStartTime + reloadLastTime;
      if (doReload && !meleeActive) superviseReload();
      stanceGate();
      if (!fireHeld()) {
        // Letting go of the trigger arms the dry click, and the click itself disarms it, so one
        // press gives one click however long it is held.
        cantFireState = true;
        waterFireState = false;
        // Samples the audio clock at most every 0.1 s while the trigger is up. Fire compares the
        // clock with this sample: if the two are still equal, the audio clock is not moving and
        // game time paces the gun.
        if (now() - oldTimeChecked > 0.1f) {
          oldTime = eng::AudioSettings::dspTime();
          oldTimeChecked = now();
        }
      } else if (cantFireState && bulletsLeft <= 0 && ammo <= 0 && doReload && !meleeIfNoAmmo) {
        const eng::Animator* a = AnimatorComponent.get();
        // The click waits until the current animation is more than 65 % through. Without an
        // animator it plays at once.
        if (!a || a->currentStateInfo(0).normalizedTime > 0.65f) {
          playOn(otherfx.get(), noammoSnd);
          shooting = false;
          cantFireState = false;
        }
      }
      fireModeSwitch();
      // A pause of more than the fire interval plus 0.2 s ends the run of shots being counted.
      if (now() - shootStartTime > fireRate + 0.2f) bulletsJustFired = 0;
    }
    sprintPose();
  }

  // Pitch follows the time scale, so slow motion lowers the sounds too. firePitch is the random
  // value Fire drew for the latest shot. This comes before the pause check below so that the pitch
  // still drops to 0 when time stops.
  if (eng::AudioSource* o = otherfx.get()) o->pitch = timeScale;
  if (eng::AudioSource* f = firefx.get()) {
    f->pitch = firePitch * timeScale;
    if (eng::AudioSource* a = autoFireAsource2.get()) a->pitch = f->pitch;
  }

  if (timeScale <= 0.0f) return;
  if (haveWeapon) {
    if (hitPoints > 0.0f) {
      const InputControl* in = InputComponent.get();
      // The order of these calls carries a release shot through in one frame: pullAndRelease sets
      // doReleaseFire, and triggerHandling then acts on it.
      if (in && in->reloadPress) CheckForReload();
      pullAndRelease();
      quickStrike();
      triggerHandling();
      if (now() - shootStartTime > 0.2f) shooting = false;
    } else if (doReleaseFire) {
      // A player who dies with a throw pending must not leave the inventory marked as throwing.
      if (PlayerWeapons* inv = PlayerWeaponsComponent.get()) inv->offhandThrowActive = false;
    }
  }
  // The test is needed for its side effects as well as its result: it tracks the target, moves the
  // health bar and raises isAutoFiring. A false result lowers that flag only after the cooldown in
  // setAutoFireFalse.
  if (!autoShootTest()) setAutoFireFalse();
}

void WeaponBehavior::sprintPose() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker) return;
  const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
  const bool lowered = canShoot || walker->hideWeapon || walker->crouched || !walker->proneRisen || reloading ||
                       walker->cancelSprint || !walker->moving;
  // sprintAnimState is the opposite of lowered, so this returns when the pose is already right.
  // For example, when a sprint begins both are false; false does not equal !false, so the code
  // goes on and triggers Sprinting once. The next frame returns here.
  if (lowered == !sprintAnimState) return;
  sprintAnimState = !lowered;
  triggerAnim(AnimatorComponent.get(), lowered ? "SprintingReverse" : "Sprinting");
  if (PlayerWeapons* inv = PlayerWeaponsComponent.get()) inv->sprintSwitchTime = now();
}

// Decides canShoot for the frame. A hidden weapon settles it at once; otherwise a player who
// counts as not sprinting may shoot, and a sprinting one may only under the exceptions below.
void WeaponBehavior::stanceGate() {
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker) return;
  const bool wasAllowed = canShoot;
  const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
  const bool zoomedFirearm = FPSPlayerComponent && FPSPlayerComponent->zoomed && !isMelee();
  if (walker->hideWeapon) {
    // A pull in progress and the inventory's grenade flags end with the hidden weapon, or the
    // throw would carry on once the weapon came back up.
    if (fireOnReleaseState) CancelWeaponPull(false);
    hideAnimState = true;
    if (PlayerWeapons* inv = PlayerWeaponsComponent.get()) {
      inv->pullGrenadeState = false;
      inv->grenadeThrownState = false;
      inv->offhandThrowActive = false;
    }
    // A lowered weapon never shoots.
    canShoot = false;
    return;
  }
  hideAnimState = false;
  if (Ironsights* s = IronsightsComponent.get()) s->climbMove = 0.0f;
  // Several states override the sprint flag: a reload that sprinting would cut, crouching, a
  // zoomed firearm, a cancelled sprint, a jump or a fall. Holding the trigger does so as well
  // unless the player is prone, which is how firing brings the gun up from a sprint.
  const bool notSprinting = (!walker->sprintActive && !walker->prone) || (reloading && !walker->sprintReload) ||
                            walker->crouched || zoomedFirearm || walker->cancelSprint ||
                            (walker->jumping && !walker->grounded) || walker->fallingDistance > 0.75f ||
                            (fireHeld() && !walker->prone);
  const AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  const bool shootWhileSprint = hub && hub->shootWhileSprint;
  if (notSprinting) {
    canShoot = true;
  } else if ((walker->inputY > 0.0f && shootWhileSprint) || walker->forwardSprintOnly || walker->moving) {
    // zoomedFirearm is already false in this branch, so shooting here needs sprintReload and
    // shootWhileSprint together, with no reload in progress. If none of the movement conditions
    // above holds, neither branch runs and canShoot keeps its last value.
    canShoot = walker->sprintReload && !(reloading && shootWhileSprint) ? zoomedFirearm || shootWhileSprint : false;
  }
  // Only the change from blocked to allowed is stamped. Stamping every allowed frame would keep
  // pushing recoveryTime forward, and Fire would never see the recovery wait pass.
  if (canShoot && !wasAllowed) recoveryTime = now();
}

void WeaponBehavior::fireModeSwitch() {
  const InputControl* in = InputComponent.get();
  if (!in) return;
  if (!in->fireModePress && !in->xboxDpadUpPress) {
    // Re-armed only while both buttons are up, so a button held down switches the mode once.
    fireModeState = true;
    return;
  }
  const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
  const eng::Animator* a = AnimatorComponent.get();
  if (!fireModeState || !canShoot || reloading || (a && a->currentStateInfo(0).normalizedTime <= 0.65f)) return;
  // Drops what is left of a burst or a pending release, so that it does not run on into the new
  // mode.
  burstState = false;
  burstShotsFired = 0;
  doReleaseFire = false;
  if (!fireModeSelectable) return;
  // With burstAndAuto the cycle is semi, burst, automatic and back to semi. Without it semiAuto
  // simply toggles and burstFire keeps its value.
  if (semiAuto) {
    semiAuto = false;
    if (burstAndAuto) burstFire = true;
  } else if (burstFire && burstAndAuto) {
    burstFire = false;
  } else {
    semiAuto = true;
    burstFire = burstFire && !burstAndAuto;
  }
  playOn(otherfx.get(), noammoSnd);
  fireModeState = false;
  muzzleFlashReduction = 8.0f;
}

// Works in three stages. Holding builds up fireHoldTimer; letting go, once pullTime has passed,
// plays the release and stamps releaseTimer; after releaseTime more, doReleaseFire is set and the
// shot can leave.
void WeaponBehavior::pullAndRelease() {
  if (!fireOnRelease || ammo <= 0 || meleeActive) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  PlayerWeapons* inv = PlayerWeaponsComponent.get();
  if ((CameraControlComponent && CameraControlComponent->rotating) || (inv && inv->displayingGrenade) ||
      (walker && (walker->holdingObject || walker->hideWeapon)))
    return;
  const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
  const bool isGrenade = inv && inv->grenadeWeapon == weaponNumber;
  // A held trigger counts as a pull unless an offhand throw is active. The grenade weapon can also
  // be pulled by the inventory through pullGrenadeState. Both need the last shot and the last
  // release to be over.
  const bool pulled = ((fireHeld() && !(inv && inv->offhandThrowActive)) || (isGrenade && inv->pullGrenadeState)) &&
                      now() - shootStartTime > fireRate && now() - releaseTimer > releaseTime;
  if (pulled) {
    fireHoldTimer = std::min(fireHoldTimer + Time::deltaTime(), maxHoldTime);
    // The share of a full pull, from 0 to 1: 0.5 s of a 2 s maximum gives 0.25. A maximum of 0 or
    // less counts as a full pull at once. FireOneShot uses it for force, arrow damage and fuse
    // time.
    fireHoldMult = maxHoldTime > 0.0f ? fireHoldTimer / maxHoldTime : 1.0f;
    if (!fireOnReleaseState) {
      triggerAnim(WeaponAnimatorComponent.get(), "Pull");
      if (tpWeaponAnimType == 6 && !(walker && walker->prone)) {
        triggerAnim(PlayerModelAnim.get(), "BowPull");
        triggerAnim(tpBowAnim.get(), "BowPull");
      }
      playOn(otherfx.get(), pullSnd);
      pullTimer = now();
      pullAnimState = releaseAnimState = fireOnReleaseState = true;
      doReleaseFire = false;
    }
    const InputControl* in = InputComponent.get();
    if (isGrenade && inv->pullGrenadeState && in && !in->grenadeHold) inv->pullGrenadeState = false;
  } else if (fireOnReleaseState) {
    // A short tap is not lost: the pull stays pending until pullTime has passed. With a pullTime
    // of 0.5 s, a tap of 0.1 s is released just after 0.5 s, provided the weapon is ready.
    if (now() - pullTimer > pullTime && ready()) {
      pullAnimState = false;
      releaseTimer = now();
      if (!reloading) {
        triggerAnim(WeaponAnimatorComponent.get(), "Fire");
        if (tpWeaponAnimType == 7) triggerAnim(PlayerModelAnim.get(), "Throw");
        triggerAnim(tpBowAnim.get(), "Release");
      }
      fireOnReleaseState = false;
    }
  } else if (now() - releaseTimer > releaseTime) {
    // releaseAnimState is raised by the pull and cleared below, so one pull sets doReleaseFire at
    // most once. A reload in progress uses up the pull without a shot.
    if (releaseAnimState && !reloading) {
      doReleaseFire = true;
      if (eng::AudioSource* o = otherfx.get()) o->stop();
    }
    releaseAnimState = false;
    if (isGrenade && inv->offhandThrowActive) {
      inv->grenadeThrownState = true;
      eng::Log::info("GRENADE BUTTON PRESSED 2");
    }
  }
}

void WeaponBehavior::quickStrike() {
  if (!offhandMeleeAttack) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const InputControl* in = InputComponent.get();
  if (!in || (walker && (walker->holdingObject || walker->hideWeapon))) return;
  if (CameraControlComponent && CameraControlComponent->rotating) return;
  const SmoothMouseLook* look = MouseLookComponent.get();
  if (look && look->inputY <= -70.0f && !allowDownwardMelee) return;
  if (meleeActive) {
    // While a strike is running no new one can begin. It ends once meleeAttackTime has passed.
    if (now() - lastMeleeTime > meleeAttackTime) {
      meleeActive = false;
      if (!wholeMagazine()) meleeBlendState = false;
    }
    return;
  }
  const PlayerWeapons* inv = PlayerWeaponsComponent.get();
  // With meleeIfNoAmmo the fire button strikes too, but only when magazine and reserve are both
  // empty.
  const bool press = in->meleePress || (meleeIfNoAmmo && in->firePress && ammo == 0 && bulletsLeft == 0);
  if (press && now() - shootStartTime > fireRate && now() - lastMeleeTime > meleeAttackTime &&
      !(inv && inv->offhandThrowActive) && fireHoldMult == 0.0f && ready() &&
      !(walker && walker->prone && walker->moving) && !burstState) {
    // Must be set before the call to Fire, which skips its ammunition, stance and recovery checks
    // for a strike.
    meleeActive = true;
    lastMeleeTime = now();
    meleeBlendState = true;
    // Takes the strike out of the gun's rhythm. With the last shot at 0, Fire sees a long pause
    // and schedules the strike for the present moment.
    lastFireTime = nextFireTime = 0.0;
    stopReload();
    if (eng::AudioSource* o = otherfx.get()) o->setClip(eng::AudioClip());
    Fire();
  }
}

void WeaponBehavior::triggerHandling() {
  const bool held = fireHeld();
  if (held || fireOnRelease) {
    // A fire-on-release weapon gets past this point only once pullAndRelease has set
    // doReleaseFire. From there it uses the ordinary branches, although the trigger is already up.
    if (fireOnRelease && !doReleaseFire) {
      semiState = burstHold = false;
    } else if (meleeActive) {
      semiState = burstHold = false;
    } else if (!semiAuto && !burstFire) {
      // Called on every frame the trigger is held; the clock inside Fire decides which of those
      // calls become shots.
      Fire();
    } else if (burstFire) {
      // burstHold stays up until the trigger is let go, so holding it does not start a second
      // burst.
      if (!burstState && !burstHold && burstShotsFired < burstShots) {
        burstState = true;
        burstHold = true;
      }
    } else if (!semiState) {
      // The flag goes up after the call because Fire refuses a semi-automatic shot while it is
      // set. It is lowered again when the trigger is let go.
      Fire();
      semiState = true;
    }
  }
  if (!held) semiState = burstHold = false;

  // A burst runs on by itself after the trigger is let go. It breaks off when shooting is blocked,
  // a reload starts or the weapon is changed.
  if (burstState && burstFire) {
    const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
    const PlayerWeapons* inv = PlayerWeaponsComponent.get();
    if (!canShoot || reloading || (inv && inv->switching) || !ready()) {
      burstState = false;
      burstShotsFired = 0;
      return;
    }
    // FireOneShot does the counting, so a call that Fire turns down for its pace does not use up a
    // shot of the burst.
    if (burstShotsFired < burstShots) Fire();
    if (burstShotsFired >= burstShots) {
      burstState = false;
      burstShotsFired = 0;
    }
  }
}

// --- the fire clock and the shot ------------------------------------------------------

void WeaponBehavior::Fire() {
  // The checks run from plain state to the clocks, and a return before the clock section leaves
  // the firing schedule as it was. A strike needs no ammunition.
  if (!meleeActive) {
    // Guns that do not reload shoot straight from the reserve, so ammo is tested in place of the
    // magazine.
    if (doReload ? bulletsLeft <= 0 : ammo <= 0) return;
    if (semiAuto && semiState) return;
  }
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (walker && walker->holdingBreath && !meleeActive && !(fireableUnderwater && !walker->lowerGunForSwim)) {
    if (cantFireState) {
      // playOneShot scales by the source's own volume, so the inverse is passed in to cancel it: a
      // source at 0.5 gets 2. A volume of 0 has no inverse and gets 1. cantFireState limits the
      // click to one per press.
      if (eng::AudioSource* o = otherfx.get(); o && !noammoSnd.name().empty())
        o->playOneShot(noammoSnd, o->volume > 0.0f ? 1.0f / o->volume : 1.0f);
      cantFireState = false;
      waterFireState = true;
    }
    return;
  }
  const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
  if (!meleeActive) {
    if (wholeMagazine()) {
      if (reloading) return;
    } else if (reloading) {
      // A bullet-by-bullet reload may be broken off by a shot once two steps are in the gun and
      // reloadTime has passed since the last one. With bulletsToReload at 1, that takes 2 bullets.
      if (!(bulletsLeft >= 2 * bulletsToReload && now() - reloadEndTime > reloadTime)) return;
    } else if (bulletsLeft <= 0) {
      return;
    }
  }
  const PlayerWeapons* inv = PlayerWeaponsComponent.get();
  if (!((canShoot && !(inv && inv->switching)) || doReleaseFire || meleeActive)) return;
  // Gives the weapon time to come up after stanceGate allowed fire again. Release shots and
  // strikes do not wait for it.
  if (!(now() > recoveryTime + recoveryTimeAmt || doReleaseFire || meleeActive)) return;
  if (!(now() > startTime + readyTimeAmt)) return;

  // Fast guns pace on the audio clock, which the time scale does not slow.
  const double dsp = eng::AudioSettings::dspTime();
  double t;
  // Equal values mean the audio clock has not moved since update sampled it, and slower guns do
  // not need it. Game time then paces the gun. The two clocks count from different starts, so the
  // schedule is cleared on the change to game time.
  if (dsp != oldTime && fireRate < 0.3f) {
    t = dsp;
    audioDisabled = false;
  } else {
    if (!audioDisabled) {
      lastFireTime = nextFireTime = 0.0;
      audioDisabled = true;
    }
    t = Time::timeAsDouble();
  }
  time = t;

  const double gate = lastFireTime + 0.8 * fireRate;
  // A last shot far in the future belongs to the other clock, and the gun would stay locked until
  // this clock caught up. With a rate of 0.1, a time of 10 and a last shot at 50, the last shot
  // moves back to 9.92.
  if (gate - t > 0.7) lastFireTime = t - 0.8 * fireRate;
  if (t < lastFireTime + 0.8 * fireRate) return;
  // After a pause the schedule restarts now. In steady fire nextFireTime is kept, so frames of
  // uneven length do not slow the rate.
  if (t - lastFireTime > firingPauseMinimumTime) nextFireTime = t;
  const float timeScale = Time::timeScale();
  // In slow motion the audio clock still runs at full speed and would let shots through too often,
  // so the interval must also have passed in game time.
  if (timeScale < 1.0f && now() - shootStartTime < fireRate) {
    eng::Log::info("1 return");
    return;
  }
  // A shot may be taken up to schedulingTime before it is due. If it is due at 5.10 and a frame
  // arrives at 5.09, a schedulingTime above 0.01 lets it through, and its sound is scheduled 0.01
  // s ahead.
  if (!(t > nextFireTime - schedulingTime)) return;

  firePitch = eng::Random::range(0.96f, 1.0f);
  const AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (meleeActive || isMelee()) {
    if (eng::AudioSource* f = firefx.get(); f && !meleeSnd.name().empty()) f->playOneShot(meleeSnd, fireVol);
    silentShots = true;
  } else if (timeScale == 1.0f && fireRate < 0.5f) {
    // The shot sound goes on the audio clock at the moment of this shot,
    // whichever clock paces the gun.
    if (!(hub && hub->turnOffVektShootingSounds)) PlayerAltAutoFireSources(dsp + (nextFireTime - t));
  } else if (eng::AudioSource* f = firefx.get(); f && !fireSnd.name().empty()) {
    f->playOneShot(fireSnd, fireVol);
  }
  silentShots = initialSilentShots;
  // Records the moment the shot was due, not the moment of the frame, so early and late frames do
  // not add up to a drift.
  lastFireTime = nextFireTime;
  nextFireTime += fireRate;
  if (!wholeMagazine()) forgetReloadProgress();

  // Only a shot actually taken gives the instant kill.
  if (instantKillShot_ || (autoShoot && hub && hub->isAutoFiring)) shotgunInstantKill();

  MachineGunFire::firstFireSound = true;
  // A shot still waiting out its swing delay is dropped before the new one starts, so only one run
  // exists at a time.
  stopRoutine("FireOneShot");
  // Ends a reload that this shot interrupts. Rounds already moved into the gun stay there.
  stopReload();
  if (eng::AudioSource* o = otherfx.get()) o->setClip(eng::AudioClip());
  startRoutine("FireOneShot");
  if (!isMelee() && !meleeActive) {
    ++bulletsJustFired;
    // Both effects are optional and run only where a method of that name is bound. Shells also
    // need a device level above 6.
    if (hasMethod("MuzzFlash")) call("MuzzFlash");
    if (spawnShell && deviceinfo::deviceLevel > 6 && hasMethod("SpawnShell")) call("SpawnShell");
  }
  if (!(walker && walker->holdingObject)) {
    // The reload, melee, pull and fire-mode timing counts from this moment. Clearing doReleaseFire
    // makes one release give one shot.
    shootStartTime = now();
    shooting = true;
    doReleaseFire = false;
  }
}

// Alternates between two sources so that scheduling the next shot does not cut off one still
// sounding. Both need the fire clip beforehand. playTime is a moment on the audio clock, not a
// delay.
void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
  eng::AudioSource* a1 = autoFireAsource1.get();
  eng::AudioSource* a2 = autoFireAsource2.get();
  for (eng::AudioSource* s : {firefx.get(), a2})
    if (s && !sameClip(s->clip(), fireSnd)) s->setClip(fireSnd);
  eng::AudioSource* source = curAutofireAsource ? a1 : a2;
  if (source) {
    source->volume = fireVol;
    source->playScheduled(playTime);
  }
  curAutofireAsource = !curAutofireAsource;
}

// Carries out a shot that Fire has already approved, so ammunition is not checked again. A gun is
// resolved without a wait, while a melee swing waits for its delay before the cast so that the hit
// matches the animation.
eng::Routine WeaponBehavior::FireOneShot() {
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (LevelSelectionHandlerV2::modeSelected == kSniperMode) {
    // The first sniper shot completes the fire-button hint; every shot
    // counts for the level's results.
    if (!SniperModeManager::fireButtonTutorialDone) {
      if (AccessibleObjectsHandler* h = accessibleObjectsHandler.get()) {
        if (eng::GameObject* left = h->fireButtonLeftPointer.get()) left->setActive(false);
        if (eng::GameObject* right = h->fireButtonRightPointer.get()) right->setActive(false);
      }
      SniperModeManager::fireButtonTutorialDone = true;
      eng::Prefs::setInt("fireButtonTutorialDone", 1);
    }
    if (SniperModeManager* manager = SniperModeManager::instance.get()) manager->call("addToTotalBulletsFired");
  }
  if (meleeActive && walker && walker->sprintActive) co_await eng::waitSeconds(0.15f);
  hitCount = 0;
  // Kept as a copy because quickStrike may clear meleeActive during the swing delay below, and the
  // rest must still treat this as a strike.
  const bool strike = meleeActive;
  const AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (isMelee() || strike) {
    const bool canBackstab = FPSPlayerComponent && FPSPlayerComponent->canBackstab;
    eng::Animator* camAnim = CameraAnimatorComponent.get();
    // swingSide makes ordinary swings alternate between left and right. A possible backstab always
    // takes the right swing. An offhand strike uses the left camera move and leaves swingSide
    // alone.
    if ((!swingSide && !canBackstab) || strike) {
      if (camAnim) camAnim->speed = 1.6f;
      triggerAnim(camAnim, "CamMeleeSwingLeft");
      if (strike) {
        triggerAnim(WeaponAnimatorComponent.get(), "Melee");
        triggerAnim(PlayerModelAnim.get(), "OffhandMelee");
      } else {
        triggerAnim(WeaponAnimatorComponent.get(), "MeleeSwingLeft");
        triggerAnim(PlayerModelAnim.get(), "SwingLeft");
        swingSide = true;
      }
    } else {
      if (camAnim) camAnim->speed = 1.7f;
      triggerAnim(camAnim, "CamMeleeSwingRight");
      triggerAnim(WeaponAnimatorComponent.get(), "MeleeSwingRight");
      triggerAnim(PlayerModelAnim.get(), "SwingRight");
      swingSide = false;
    }
    // The cast further down must not happen before the blade has travelled, hence the delay
    // between animation and hit.
    co_await eng::waitSeconds(strike ? offhandMeleeDelay : meleeSwingDelay);
  } else {
    if (useWeaponKick) {
      // With a scoped gun zoomed in, the jerk is played on the hub's camera parent and the scope
      // in place of the weapon's own animator.
      if (AccessibleObjectsHandler::isZoomed && hasScope) {
        if (hub) triggerAnim(hub->weaponCameraParentAnimator.get(), "fire 0");
        triggerAnim(scopAnimatorForFireJerk.get(), "Fire");
      } else {
        triggerAnim(WeaponAnimatorComponent.get(), "Fire");
      }
      if (WeaponViewMotion* view = getComponent<WeaponViewMotion>()) view->WeaponKick();
    }
    if (doReload) {
      --bulletsLeft;
    } else {
      --ammo;
      if (ammo >= 5) {
        eng::Prefs::setInt("TotalGrenades", ammo);
        eng::Log::info("grenade pref set");
      }
    }
    // The count triggerHandling relies on to end the burst.
    if (burstFire) ++burstShotsFired;
    triggerAnim(PlayerModelAnim.get(), "Fire");
    if (tpUseShotgunAnims) triggerAnim(tpShotgunAnim.get(), "Pump");
    triggerAnim(tpPistolAnim.get(), "Fire");
  }

  eng::Transform* cam = mainCamTransform.get();
  if (!cam) co_return;
  for (float pellet = 0; pellet < static_cast<float>(projectileCount); ++pellet) {
    const eng::Vec3 camPos = cam->position();
    const eng::Vec3 forward = cam->forward();
    WeaponViewMotion* view = getComponent<WeaponViewMotion>();
    // The launch direction of a projectile. With the flag set, or without a WeaponViewMotion, it
    // leans to the left of forward by a tenth of the right vector, just under 6 degrees.
    direction = customSprayDirectionforGrenade || !view ? forward - cam->right() * 0.1f : view->SprayDirection();

    const eng::Vec3 chest = playerObj ? playerObj->transform().position() + playerObj->transform().up() * 0.8f : camPos;
    eng::RaycastHit aim;
    // The ray starts as far ahead of the camera as the chest is from it, so that nothing between
    // the camera and the player is taken for the target. A miss aims at a point 20 units ahead.
    const eng::Vec3 aimStart = camPos + forward * glm::length(camPos - chest);
    const eng::Vec3 aimed =
        eng::Physics::raycast(aimStart, forward, aim, range, bulletMask) ? aim.point : camPos + forward * 20.0f;
    const eng::Vec3 toAim = aimed - chest;
    // Normalizing a vector of almost no length would give unusable numbers, so the direction
    // becomes zero instead.
    lookDirection = glm::length(toAim) < 0.00001f ? eng::Vec3(0) : glm::normalize(toAim);

    if (projectilePoolIndex == 0 || strike) {
      eng::RaycastHit hit;
      if (isMelee() || strike) {
        rangeAmt = strike ? offhandMeleeRange : range;
        const float radius = capsule ? capsule->radius() * 0.3f : 0.12f;
        const float heightMod = walker ? walker->playerHeightMod : 0.0f;
        // A sphere of 30 % of the capsule's radius, or 0.12 without one, forgives a swing that is
        // slightly off. Height adds reach: a range of 2 with playerHeightMod at 0.5 gives 2.5. The
        // thin ray that follows is tried only if the sphere finds nothing.
        if (eng::Physics::sphereCast(camPos, radius, forward, hit, rangeAmt + rangeAmt * heightMod * 0.5f,
                                     bulletMask)) {
          eng::Log::info("melee hit");
          HitResolver::HitObject(*this, hit, forward, false);
        } else if (eng::Physics::raycast(camPos, forward, hit, rangeAmt, bulletMask)) {
          HitResolver::HitObject(*this, hit, forward, false);
        }
        // A strike lands once, however many projectiles the gun fires per shot.
        if (strike) break;
      } else {
        if (eng::Physics::raycast(camPos, forward, hit, range, bulletMask)) {
          HitResolver::HitObject(*this, hit, forward, false);
          // The surface counts as a hit of its own, and a second ray then goes on from it. That
          // ray uses liquidMask, since the ordinary mask could stop it on the same water.
          if (hit.collider && hit.collider->gameObject().tag == "Water") {
            eng::RaycastHit below;
            if (eng::Physics::raycast(hit.point, direction, below, range, liquidMask))
              HitResolver::HitObject(*this, below, forward, true);
          }
        }
        if (useTracers && LevelSelectionHandlerV2::modeSelected != kSniperMode && hasMethod("EmitTracers")) {
          const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
          call("EmitTracers", zoomed ? forward : forward + cam->right() * 0.2f);
        }
      }
    } else {
      BrelObjectPool* pool = BrelObjectPool::instance.get();
      const bool dzAiming = MouseLookComponent && MouseLookComponent->dzAiming;
      // In dead-zone aiming the projectile starts a fixed 0.5 ahead of the camera. An empty pool
      // slot costs this projectile but not the following ones.
      eng::GameObject* obj = pool ? pool->SpawnPooledObj(projectilePoolIndex,
                                                         camPos + forward * (dzAiming ? 0.5f : projSpawnForward),
                                                         cam->rotation())
                                  : nullptr;
      if (!obj) {
        eng::Log::warning("WeaponBehavior " + gameObject().name + ": no projectile in pool slot " +
                          std::to_string(projectilePoolIndex));
        continue;
      }
      projectile = obj;
      // The projectile starts close to the shooter and would otherwise collide with the shooter's
      // own capsule.
      if (capsule)
        if (eng::Collider* c = obj->getComponent<eng::Collider>()) eng::Physics::ignoreCollision(*c, *capsule.get());
      if (ArrowObject* arrow = obj->getComponent<ArrowObject>()) {
        arrow->InitializeProjectile();
        arrow->damageAddAmt = arrow->damageAdd * fireHoldMult;
        arrow->velFactor = fireHoldMult;
        arrow->objectPoolIndex = projectilePoolIndex;
        const eng::Camera* mainCam = hub ? hub->playerData.mainCamera.get() : nullptr;
        arrow->visibleDelay = mainCam && mainCam->nearClipPlane < 0.1f && !dzAiming ? 0.2f : 0.0f;
      }
      projBody = obj->getComponent<eng::Rigidbody>();
      // A pulled weapon gains force with the pull above a fixed minimum: a force of 20 at half
      // pull with a minimum of 5 gives 15.
      projectileForceAmt = pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce : projectileForce;
      if (eng::Rigidbody* body = projBody.get()) {
        // A pooled body may still carry the motion of its last flight, which would add to the new
        // impulse.
        body->setVelocity(eng::Vec3(0));
        body->setAngularVelocity(eng::Vec3(0));
        body->addForce(direction * projectileForceAmt, eng::ForceMode::Impulse);
        if (projRotUp > 0.0f || projRotSide > 0.0f) {
          body->maxAngularVelocity = 10.0f;
          body->addRelativeTorque(eng::Vec3(eng::Random::range(projRotUp, projRotUp * 1.5f),
                                            eng::Random::range(projRotSide, projRotSide * 1.5f), 0.0f));
        }
      }
      // Holding a grenade burns its fuse: a fuseTime of 4 held to 0.75 leaves 1.2 s. The added 0.2
      // s means that even a full hold does not go off at once.
      if (GrenadeObject* grenade = obj->getComponent<GrenadeObject>())
        grenade->fuseTimeAmt = fuseTime * (1.0f - fireHoldMult) + 0.2f;
      fireHoldTimer = fireHoldMult = 0.0f;
    }
  }
}

// --- reload ------------------------------------------------------------------------------

void WeaponBehavior::forgetReloadProgress() {
  bulletsReloaded = 0;
  // Puts the stamps well before any game time, so that later tests of elapsed time see no recent
  // reload.
  reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
}

// Both marks have to fall together with the routine. Left up, reloadRunning_ would keep
// superviseReload from starting another reload, and the reloading flag would also block
// CheckForReload.
void WeaponBehavior::stopReload() {
  stopRoutine("Reload");
  reloadRunning_ = false;
  if (Ironsights* s = IronsightsComponent.get()) s->reloading = false;
}

void WeaponBehavior::refill() {
  // Moves rounds without creating or losing any: a clip size of 30 with 12 loaded and 10 in
  // reserve needs 18, gets 10, and ends with 22 loaded and none in reserve.
  bulletsNeeded = bulletsPerClip - bulletsLeft;
  const int moved = std::min(bulletsNeeded, ammo);
  bulletsLeft += moved;
  ammo -= moved;
}

bool WeaponBehavior::CheckForReload() {
  const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
  // A manual reload needs rounds in reserve, room in the magazine, the last shot's interval over
  // and the trigger up.
  if (reloading || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip || now() - shootStartTime <= fireRate ||
      fireHeld())
    return false;
  // Set before the routine starts. It tells superviseReload not to complete the refill if this
  // reload is cut short.
  sprintReloadState = true;
  startRoutine("Reload");
  return true;
}

// Does two jobs each frame: it cuts a running reload when the player sprints, fires or hides the
// weapon, and it starts one by itself when the magazine is empty.
void WeaponBehavior::superviseReload() {
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  Ironsights* sights = IronsightsComponent.get();
  const bool held = fireHeld();
  const bool sprintCut =
      walker && walker->sprintActive && !walker->sprintReload && !held && !walker->cancelSprint && walker->moving;
  // Firing cuts only a bullet-by-bullet reload, and only after two steps have gone in and
  // reloadTime has passed since the last. A whole-magazine reload cannot be shot out of.
  const bool fireCut = held && !wholeMagazine() && bulletsReloaded >= 2 * bulletsToReload &&
                       now() - reloadEndTime > reloadTime;
  const bool hidden = walker && walker->hideWeapon;
  if (sprintCut || fireCut || hidden) {
    if (!(sights && sights->reloading)) return;
    const float started = reloadStartTime;
    sights->reloading = false;
    stopRoutine("Reload");
    reloadRunning_ = false;
    if (!wholeMagazine()) forgetReloadProgress();
    if (eng::Animator* camAnim = CameraAnimatorComponent.get()) {
      camAnim->speed = 1.0f;
      camAnim->setTrigger("CamIdle");
    }
    // A whole-magazine reload cut past half its time still counts: with a reloadTime of 2 s, a cut
    // at 1.2 s fills the gun and one at 0.8 s does not. The flag, once set, withholds this until a
    // reload runs through to its refill.
    if (wholeMagazine() && now() - started > reloadTime * 0.5f && !sprintReloadState) {
      refill();
      sprintReloadState = true;
    } else {
      if (eng::AudioSource* o = otherfx.get()) o->setClip(eng::AudioClip());
      if (wholeMagazine()) triggerAnim(WeaponAnimatorComponent.get(), "Reload");
    }
    return;
  }
  // The automatic reload waits for an empty magazine and the end of the last shot's interval, and
  // it needs a stance that allows shooting or reloading on the run.
  if (bulletsLeft >= 1 || now() - shootStartTime <= fireRate || !(canShoot || (walker && walker->sprintReload)))
    return;
  const PlayerWeapons* inv = PlayerWeaponsComponent.get();
  if (!ready() || (sights && sights->reloading) || reloadRunning_ || (inv && inv->switching) || hidden) return;
  // With nothing in reserve either, the hub's selector is asked for another gun instead.
  if (ammo > 0) {
    startRoutine("Reload");
  } else if (AccessibleObjectsHandler* hub = accessibleObjectsHandler.get()) {
    if (SelectGunWithAmmo* select = hub->gameObject().getComponent<SelectGunWithAmmo>())
      select->selectGunWithAmmoMethod();
  }
}

namespace {

// However a reload run ends (its end step, a cut, a shot, a strike, a draw,
// its object switched off), the HUD's reloading state goes off with it; in
// the sniper mode a run that ends early also turns the HUD back on.
struct ReloadRunEnd {
  eng::Handle<AccessibleObjectsHandler> hub;
  bool sniper = false;
  bool endStepDone = false;
  // The object lives in the routine's frame, so its destructor also covers the early co_return and
  // a run stopped from outside. It checks the hub again because the level may be closing by then.
  ~ReloadRunEnd() {
    AccessibleObjectsHandler* h = hub.get();
    if (!h) return;
    h->isChangingMag = false;
    if (sniper && !endStepDone) h->call("enableHud", true);
  }
};

}  // namespace

// A run fills the whole magazine, or loads one step and starts the next run under the same name.
// The steps share bulletsReloaded, which tells a later run that it is not the first.
eng::Routine WeaponBehavior::Reload() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (meleeActive || (walker && walker->hideWeapon)) co_return;
  reloadRunning_ = true;
  const bool sniper = LevelSelectionHandlerV2::modeSelected == kSniperMode;
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  // Created before the HUD is turned off, so that each later way out of the routine turns it on
  // again.
  ReloadRunEnd runEnd{hub, sniper};
  if (sniper && hub) hub->call("enableHud", false);
  AudioManager* voice = AudioManager::instance.get();
  if (voice) voice->playreloadingVoice();

  // Sprinting blocks the reload only when one movement axis is beyond 0.75 and the weapon has no
  // sprintReload.
  const bool sprintingFast = walker && walker->sprintActive &&
                             (std::abs(horizontal) > 0.75f || std::abs(vertical) > 0.75f) && !walker->cancelSprint &&
                             !walker->sprintReload;
  if (levelTime() > 2.0f && !sprintingFast && ammo > 0) {
    if (hub) {
      hub->isChangingMag = true;
      if (eng::Animator* a = hub->weaponCameraParentAnimator.get()) a->setBool("fire", false);
      hub->call("ZoomToggle", false);
    }
    if (FPSPlayer* p = FPSPlayerComponent.get()) p->zoomed = false;
    if (wholeMagazine()) {
      playOn(otherfx.get(), reloadSnd);
      if (eng::Animator* camAnim = CameraAnimatorComponent.get()) {
        camAnim->speed = 1.0f;
        camAnim->setTrigger(PistolSprintAnim                                             ? "CamReloadPistol"
                            : weaponNumber == 5 || weaponNumber == 6 || weaponNumber == 7 ? "CamReloadAK47"
                                                                                          : "CamReloadMP5");
      }
      if (sniper) {
        playOn(otherfx.get(), readySnd);
        triggerAnim(WeaponAnimatorComponent.get(), "Ready");
      } else {
        triggerAnim(WeaponAnimatorComponent.get(), "Reload");
      }
      if (voice) voice->playreloadingVoice();
    }
    // Raised before the wait, because Fire, CheckForReload and superviseReload all read it while
    // the reload is under way.
    if (Ironsights* s = IronsightsComponent.get()) s->reloading = true;
    if (MachineGunFire* loop = MachineGunFire::instance.get()) loop->OnButtonUp();
    reloadStartTime = now();
    burstState = false;
    burstShotsFired = 0;

    // The first step of a bullet-by-bullet reload goes in without a wait, since bulletsReloaded is
    // still 0. Each following step waits for reloadTime first.
    if (wholeMagazine() || bulletsReloaded > 0) co_await eng::waitSeconds(reloadTime);

    // A run that gets to its refill clears the mark a manual reload or an
    // earlier cut left, so the next cut past half time fills again.
    sprintReloadState = false;
    if (wholeMagazine()) {
      if (Ironsights* s = IronsightsComponent.get()) s->reloading = false;
      refill();
    } else {
      bulletsNeeded = bulletsPerClip - bulletsLeft;
      // This is how the chain ends: the run started after the last bullet finds the magazine full,
      // clears the count and starts no other.
      if (bulletsNeeded <= 0) {
        if (Ironsights* s = IronsightsComponent.get()) s->reloading = false;
        bulletsReloaded = 0;
        reloadRunning_ = false;
        co_return;
      }
      // The last step may be smaller: with 5 of 6 loaded and two bullets per step, only one goes
      // in.
      const int step = std::min(bulletsNeeded, bulletsToReload);
      if (ammo >= step) {
        bulletsLeft += step;
        ammo -= step;
        bulletsReloaded += bulletsToReload;
      } else {
        bulletsLeft += ammo;
        ammo = 0;
      }
      // bulletsNeeded is still the need from before this step. With one bullet per step, a need of
      // 3 gives more, while a need of 1 makes this the last bullet.
      const bool more = bulletsToReload < bulletsNeeded && ammo > 0;
      // The next bullet's run begins now and reaches its wait before this one ends.
      startRoutine("Reload");
      triggerAnim(WeaponAnimatorComponent.get(), "Reload");
      triggerAnim(CameraAnimatorComponent.get(), "CamReloadSingle");
      const FPSRigidBodyWalker* body = FPSWalkerComponent.get();  // re-read after the wait
      const bool prone = body && body->prone;
      eng::AudioClip clip;
      if (more) {
        clip = sniper ? readySnd : reloadSnd;
        if (!prone) triggerAnim(PlayerModelAnim.get(), "ReloadSingle");
      } else {
        clip = reloadLastSnd;
        triggerAnim(WeaponAnimatorComponent.get(), "Neutral");
        if (!prone) {
          triggerAnim(PlayerModelAnim.get(), "ReloadLast");
          if (tpUseShotgunAnims) triggerAnim(tpShotgunAnim.get(), "Pump");
        }
        reloadLastStartTime = now();
        // Cleared after the next run was started above, because that run may have raised the flag
        // again. This order lets the gun fire as soon as the last bullet is in.
        if (Ironsights* s = IronsightsComponent.get()) s->reloading = false;
      }
      const float ts = Time::timeScale();
      // Varies the pitch by up to 5 % below the time scale, so repeated bullets do not sound
      // identical.
      playOn(otherfx.get(), clip, eng::Random::range(0.95f * ts, ts));
      reloadEndTime = now();
    }
  }
  // A finished reload also re-arms the shotgun's instant kill without waiting for the timer.
  shotgunFireEnabled = true;
  reloadRunning_ = false;
  // Set before the wait below. The HUD is turned on here, so a run stopped during that last second
  // must not do it a second time.
  runEnd.endStepDone = true;
  if ((hub = accessibleObjectsHandler.get())) hub->isChangingMag = false;
  if (sniper && hub) {
    hub->call("enableHud", true);
    co_await eng::waitSeconds(1.0f);
  }
}

// --- auto-shoot and the shotgun instant kill ---------------------------------------------------

Marlowen::HitBox* WeaponBehavior::soldierUnderCrosshair(const eng::RaycastHit& hit) const {
  if (!hit.collider) return nullptr;
  Marlowen::HitBox* box = hit.collider->getComponent<Marlowen::HitBox>();
  if (!box) return nullptr;
  // A box is returned only when a living HealthScript was found above it. shotgunInstantKill
  // relies on this and uses the health it looks up without a check.
  const Marlowen::HealthScript* health = box->gameObject().getComponentInParent<Marlowen::HealthScript>();
  return health && !health->isdead ? box : nullptr;
}

bool WeaponBehavior::autoShootTest() {
  const eng::Transform* cam = mainCamTransform.get();
  if (!cam) return false;
  eng::RaycastHit hit;
  if (!eng::Physics::raycast(cam->position(), cam->forward(), hit, range, bulletMask)) return false;
  // Between two tests the answer is false even with a target in view. isAutoFiring survives these
  // frames through the cooldown in setAutoFireFalse.
  if (!(now() - lastRaycastTime > AutoFireCoolDownTime)) return false;
  lastRaycastTime = now();
  Marlowen::HitBox* box = soldierUnderCrosshair(hit);
  const bool explosive = hit.collider && hit.collider->getComponent<ExplosiveObject>();
  if (!box && !explosive) {
    showHealthBar(previousHitEnemy.get(), false);
    previousHitEnemy = nullptr;
    return false;
  }
  eng::GameObject* target = &hit.collider->gameObject();
  // The old target's bar goes off before the new target is stored, so at most one bar shows. Parts
  // of one soldier count as different targets.
  if (target != previousHitEnemy.get()) {
    showHealthBar(previousHitEnemy.get(), false);
    previousHitEnemy = target;
  }
  if (box && LevelSelectionHandlerV2::modeSelected == kClassicMode) showHealthBar(target, true);
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  const InputControl* in = InputComponent.get();
  // Comes after the health bar, which therefore works with auto-shoot turned off too. A weapon
  // that fires on release never fires by itself.
  if (!autoShoot || !hub || !hub->isgamestarted || (in && in->grenadeHold) || fireOnRelease) return false;
  hub->isAutoFiring = true;
  lastIsAutoFiringFalseTime = now();
  return true;
}

void WeaponBehavior::showHealthBar(eng::GameObject* part, bool visible) {
  if (!part) return;
  if (Marlowen::HealthScript* health = part->getComponentInParent<Marlowen::HealthScript>())
    health->call("setHealthBarVisible", visible);
}

void WeaponBehavior::setAutoFireFalse() {
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  // The flag goes down only when no target has renewed the stamp for the cooldown. With a cooldown
  // of 0.5 s, a target last confirmed at 10.0 keeps it up until just after 10.5.
  if (hub && now() - lastIsAutoFiringFalseTime > isAutoFiringFalseCoolDownTime) hub->isAutoFiring = false;
}

// Casts a ray of its own, apart from those in FireOneShot, and sends a fixed damage to a living
// soldier. shotgunFireEnabled then blocks a repeat until 2 s have passed or a reload finishes; a
// miss does not use it up.
void WeaponBehavior::shotgunInstantKill() {
  const AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  const eng::Transform* cam = mainCamTransform.get();
  if (!hub || !cam || hub->selectedGunType != kShotgunType || !shotgunFireEnabled) return;
  eng::RaycastHit hit;
  if (!eng::Physics::raycast(cam->position(), cam->forward(), hit, range, bulletMask)) return;
  Marlowen::HitBox* box = soldierUnderCrosshair(hit);
  if (!box) return;
  Marlowen::HealthScript* health = box->gameObject().getComponentInParent<Marlowen::HealthScript>();
  health->call("Damage", SoldierDamage{kShotgunKillDamage, box->isHead});
  shotgunFireEnabled = false;
  invoke("EnableShotGunFire", 2.0f);
}

void WeaponBehavior::ShotGunCustomFire() {
  const eng::Transform* cam = mainCamTransform.get();
  eng::RaycastHit hit;
  if (!cam || !eng::Physics::raycast(cam->position(), cam->forward(), hit, range, bulletMask)) return;
  // Raised only for the length of the call. Fire looks at it after its checks, so a shot that is
  // refused neither kills nor leaves the flag up for a later one.
  instantKillShot_ = true;
  Fire();
  instantKillShot_ = false;
}

void WeaponBehavior::EnableShotGunFire() { shotgunFireEnabled = true; }
