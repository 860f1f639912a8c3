/*
 * Drives the player's gun from two sources: the fire button, through allowShootingBullets, and
 * auto fire, through what the aim ray meets. update() ties them together: it sets GunFireAnimation
 * from the aim, passes it to the launcher and effects, shoots, starts a reload on an empty
 * magazine and applies the scope state. The button methods mostly set flags for update() to act
 * on. Reload() and ReloadFinished() are joined by a named timer, which update() also checks to see
 * whether a reload is under way.
 */
#include "game/boss/player/PlayerWapon.h"

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/AutoAimAssist1.h"
#include "game/boss/player/BossSounds.h"
#include "game/boss/player/CameraShakerBossMode.h"
#include "game/boss/player/MyCamera.h"
#include "game/boss/player/ZoomIn_out.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/core/PrefKeys.h"

using namespace eng;

namespace {

// The list of holes grows to this size; after that existing holes are moved instead of new ones
// being made.
constexpr size_t kMaxBulletHoles = 20;
constexpr int kReusedHoles = 10;

void show(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->setActive(on);
}

}  // namespace

PlayerWapon::PlayerWapon() {
  method("AutoFireOn", [this] { AutoFireOn(); });
  method("AutoFireOff", [this] { AutoFireOff(); });
  method("Aimassiston", [this] { Aimassiston(); });
  method("Aimassiststop", [this] { Aimassiststop(); });
  method("ButtonPress", [this](const Arg& a) { ButtonPress(argString(a)); });
  method("ReloadButton", [this](const Arg& a) { ReloadButton(argString(a)); });
  method("AimButton", [this](const Arg& a) { AimButton(argString(a)); });
  method("SliderMover", [this] { SliderMover(); });
  method("Rocketlouncher", [this] { Rocketlouncher(); });
  method("GunAnimationPlay", [this] { GunAnimationPlay(); });
  method("GunAnimationStop", [this] { GunAnimationStop(); });
  method("gunAnimationFalseMethod", [this] { gunAnimationFalseMethod(); });
  method("ResetShot", [this] { ResetShot(); });
  method("Shoot", [this] { Shoot(); });
  method("Reload", [this] { Reload(); });
  method("ReloadFinished", [this] { ReloadFinished(); });
}

// The comparison is exact and case-sensitive, so a new metal target needs its tag in this list
// before auto fire engages it.
bool PlayerWapon::isMetalTag(const std::string& tag) {
  static constexpr std::array<std::string_view, 13> kMetal{"Heli", "ParashotHeli", "Barel", "Tank", "Jeep",
                                                          "Star Jeep", "Ship", "Truck", "Boss", "MiniTank",
                                                          "HeliEnemy", "4Tank", "Heli5"};
  for (std::string_view m : kMetal)
    if (tag == m) return true;
  return false;
}

void PlayerWapon::awake() {
  instance = this;
  bulletsLeft = magazineSize;
  FOV = false;
}

void PlayerWapon::start() {
  // Any other value, including an unset one, counts as off, and AutoFireOff() then stores
  // "Disabled".
  if (Prefs::getString(PrefKeys::AutoShootStatus) == "Enabled")
    AutoFireOn();
  else
    AutoFireOff();
  Aimassiston();
}

bool PlayerWapon::aimRay() {
  // One cast serves the whole frame: autoFireTest() and placeBulletHole() share the result, and
  // rayHit stays the same for both. The frame is recorded before the camera check, so a miss for
  // lack of a camera is remembered too.
  if (rayFrame_ == Time::frameCount()) return rayHitThisFrame_;
  rayFrame_ = Time::frameCount();
  rayHitThisFrame_ = false;
  Camera* camera = fpsCam.get();
  if (!camera) return false;
  const Transform& view = camera->transform();
  rayHit = RaycastHit{};
  rayHitThisFrame_ = Physics::raycast(view.position(), view.forward(), rayHit, range, whatIsEnemy);
  return rayHitThisFrame_;
}

void PlayerWapon::autoFireTest() {
  // Without a camera (gone with the player's rig) the aim meets nothing.
  if (!aimRay()) {
    GunFireAnimation = false;
    return;
  }
  // Shoot() spawns its muzzle flash at attackPoint, so with auto fire on the flash appears where
  // the aim struck.
  if (Transform* point = attackPoint.get()) point->setPosition(rayHit.point);
  const std::string& tag = rayHit.collider->gameObject().tag;
  if (tag == "Enemy") {
    // Without this, a stop left pending from aiming elsewhere would cut into the new burst.
    cancelInvoke("gunAnimationFalseMethod");
    GunFireAnimation = true;
  } else if (isMetalTag(tag)) {
    if (!MatelSpark.empty())
      if (GameObject* spark = World::current().instantiate(MatelSpark, rayHit.point, kIdentity))
        World::current().destroy(spark);
    GunFireAnimation = true;
  } else if (!isInvoking("gunAnimationFalseMethod")) {
    // The earliest pending stop stands: aiming on at another object does
    // not push it back.
    invoke("gunAnimationFalseMethod", 1.0f);
  }
}

void PlayerWapon::update() {
  if (AutoFire) autoFireTest();

  OstrevaneWeaponSystemTank::TankWeaponLauncher* gun = GunFire.get();
  Animation* animation = gunAnimation.get();
  // Applied every frame from the flag alone, so whatever sets GunFireAnimation need not touch the
  // launcher, the clip or the fire object.
  if (GunFireAnimation) {
    if (gun) gun->Isfiring = true;
    if (animation) animation->play(Fireclip);
    show(fire, true);
  } else {
    if (gun) gun->Isfiring = false;
    if (animation) animation->stop(Fireclip);
    show(fire, false);
  }

  Camera* camera = fpsCam.get();
  // Written before the scope block, which puts 60 back when the scope is off; the slider's zoom
  // therefore lasts only while FOV is set.
  if (Slider* zoom = slider.get(); zoom && camera) camera->fieldOfView = zoom->value();

  // Runs once a frame while the button is held, each time taking a round. It comes before the
  // empty test, so the shot that uses the last round also starts the reload in the same frame.
  if (allowShootingBullets) Shoot();

  if (bulletsLeft == 0) {
    // This block repeats each frame while the magazine is at zero; the timer check keeps it from
    // starting a new reload each time.
    if (!isInvoking("ReloadFinished")) Reload();
    allowShootingBullets = false;
    show(gunflash, false);
    if (animation) animation->play(Reloadclip);
  }

  if (FOV) {
    const ZoomIn_out* zoom = World::current().findObjectOfType<ZoomIn_out>();
    // The strongest slowing is tied to a zoomAMT of exactly 31; other values, or no ZoomIn_out in
    // the scene, give 0.6.
    const float amount = zoom && zoom->zoomAMT == 31.0f ? 0.3f : 0.6f;
    // Rewritten every frame here and in the other branch, so a value given to
    // MyCamera::setSensitivity() lasts only until the next update.
    if (MyCamera* look = mycamera.get()) look->sensitivityAmt = amount;
    show(ScopeZoom, true);
    show(scopePressed, true);
    show(scopeUnpressed, false);
  } else {
    if (MyCamera* look = mycamera.get()) look->sensitivityAmt = 0.98f;
    show(ScopeZoom, false);
    if (camera) camera->fieldOfView = 60.0f;
    show(scopePressed, false);
    show(scopeUnpressed, true);
  }
}

void PlayerWapon::AutoFireOn() {
  show(Firebullet2, false);
  AutoFire = true;
  show(fireOn, true);
  show(fireOff, false);
  Prefs::setString(PrefKeys::AutoShootStatus, "Enabled");
}

void PlayerWapon::AutoFireOff() {
  show(Firebullet, true);
  show(Firebullet2, true);
  AutoFire = false;
  show(fireOn, false);
  show(fireOff, true);
  // Needed because autoFireTest(), which otherwise clears the flag when the aim meets nothing, no
  // longer runs.
  GunFireAnimation = false;
  Prefs::setString(PrefKeys::AutoShootStatus, "Disabled");
}

void PlayerWapon::Aimassiston() {
  show(AimAssistOn, true);
  show(AimAssistOff, false);
  if (AutoAimAssist1* assist = autoAimAssist1.get()) assist->setEnabled(true);
}

void PlayerWapon::Aimassiststop() {
  show(AimAssistOn, false);
  show(AimAssistOff, true);
  if (AutoAimAssist1* assist = autoAimAssist1.get()) assist->setEnabled(false);
}

void PlayerWapon::ButtonPress(const std::string& str) {
  if (str == "Bullet") {
    // Only raises the flag; the shots themselves come from update().
    allowShootingBullets = true;
    Platform::vibrate(35);
  } else if (str == "BulletStop") {
    allowShootingBullets = false;
    show(gunflash, false);
  }
}

void PlayerWapon::ReloadButton(const std::string& str) {
  if (str != "Reload") return;
  playBossSfx(7);
  Reload();
}

void PlayerWapon::AimButton(const std::string& str) {
  if (str != "Aim") return;
  aimed = !aimed;
  if (Animator* a = animator.get()) a->setBool("Aim", aimed);
  // The animator follows aimed while update() follows FOV; the two are flipped together and must
  // start equal to stay in step.
  FOV = !FOV;
}

void PlayerWapon::SliderMover() {
  Camera* camera = fpsCam.get();
  if (Slider* zoom = slider.get(); zoom && camera) camera->fieldOfView = zoom->value();
}

void PlayerWapon::Rocketlouncher() { show(rocketLauncher, true); }

void PlayerWapon::GunAnimationPlay() {
  if (BossModeOrganizer::bossModeStopped) return;
  GunFireAnimation = true;
  if (Animation* animation = gunAnimation.get()) animation->play();
}

void PlayerWapon::GunAnimationStop() {
  GunFireAnimation = false;
  if (Animation* animation = gunAnimation.get()) animation->stop();
}

void PlayerWapon::gunAnimationFalseMethod() {
  // Matters when this is called directly: a timer still pending would otherwise end a later burst
  // early.
  cancelInvoke("gunAnimationFalseMethod");
  GunFireAnimation = false;
}

// Makes a new hole until the list is full, then moves a randomly chosen one from the front of the
// list; later entries stay where they were placed. A hole that has since been destroyed is not
// replaced, and that shot leaves no mark.
void PlayerWapon::placeBulletHole() {
  // Only where this frame's aim ray struck: an old hit point may lie on an
  // object that has moved or gone.
  if (!aimRay() || bulletHoleGraphic.empty()) return;
  const Vec3 at = rayHit.point;
  const Quat turned = math::angleAxis(180.0f, kUp);
  if (bulletHoleObj.size() < kMaxBulletHoles) {
    if (GameObject* hole = World::current().instantiate(bulletHoleGraphic, at, turned)) bulletHoleObj.emplace_back(hole);
    return;
  }
  GameObject* hole = bulletHoleObj[static_cast<size_t>(Random::range(0, kReusedHoles))].get();
  if (!hole) return;
  hole->setActive(true);
  hole->transform().setPositionAndRotation(at, turned);
}

// Takes a round whether or not the aim ray meets anything, and leaves it to update() to notice the
// magazine reaching zero. Once the boss mode has stopped it does nothing, so no round is lost
// then.
void PlayerWapon::Shoot() {
  if (BossModeOrganizer::bossModeStopped) return;
  Platform::vibrate(9);
  if (CameraShakerBossMode* shaker = World::current().findObjectOfType<CameraShakerBossMode>()) shaker->shakecamera();
  if (Animation* animation = gunAnimation.get()) animation->play(Fireclip);
  placeBulletHole();
  if (!muzzleFlash.empty())
    if (const Transform* point = attackPoint.get()) World::current().instantiate(muzzleFlash, point->position(), kIdentity);
  bulletsLeft -= 1;
  bulletsShot -= 1;
}

void PlayerWapon::Reload() {
  show(Firebullet, false);
  show(Firebullet2, false);
  // ReloadFinished() does not set this again, so firing by button needs a new "Bullet" press after
  // the reload.
  allowShootingBullets = false;
  playBossSfx(7);
  // The magazine keeps its count until the timer ends.
  invoke("ReloadFinished", reloadTime);
  if (Animation* animation = gunAnimation.get()) animation->play(Reloadclip);
}

void PlayerWapon::ReloadFinished() {
  show(Firebullet, true);
  show(Firebullet2, true);
  // Sets the count rather than adding to it: with a magazine of 30, reloading at 12 gives 30, not
  // 42, and no reserve is drawn on.
  bulletsLeft = magazineSize;
}
