/*
 * Reads the boss gun's numbers from one JSON file and registers the templates for the player's
 * rig, the weapon system, the projectiles and the hit effects. The numbers are loaded once, and
 * each template that needs them keeps its own copy. Templates refer to one another by name: a
 * launcher names its projectile and a projectile names its hit effect. Within the rig the links
 * are direct instead, with the gun on the root holding handles to the camera, launchers and HUD
 * controls, while touch events reach their targets through method names given as strings.
 */
#include "content/templates/BossGunTemplate.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataRecord.h"
#include "engine/input/TouchButton.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButtonEvents.h"
#include "game/boss/player/AutoAimAssist1.h"
#include "game/boss/player/CameraShakerBossMode.h"
#include "game/boss/player/Health.h"
#include "game/boss/player/MyCamera.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/boss/player/Rocket_launcher.h"
#include "game/boss/player/ZoomIn_out.h"
#include "game/boss/weapons/FinderPool1.h"
#include "game/boss/weapons/MoverMissile1.h"
#include "game/boss/weapons/ObjectPool.h"
#include "game/boss/weapons/TankBulletMover.h"
#include "game/boss/weapons/TankDamage.h"
#include "game/boss/weapons/TankExplosion.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/WeaponSystem.h"
#include "game/core/destroyMe.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;
namespace ows = OstrevaneWeaponSystemTank;

constexpr int kUiLayer = 5;
/// Authored: a barrel's blast shakes the view harder than a shot (0.05).
constexpr float kBlastShake = 0.15f;

// The member values are only starting values: loadTuning assigns every field from the file, so
// changing a number here does not change a loaded gun. A new field needs its key both in the
// matching allow list and in a read below.
struct Tuning {
  int magazineSize = 60;
  float aimAssistRadius = 2, aimAssistRange = 8, zoomMin = 20, zoomMax = 60, eyeHeight = 1.6f;
  float mgFireRate = 0.05f, mgSpread = 1, mgReload = 1.5f;
  int mgAmmoMax = 60;
  bool mgInfinite = true;
  float rlFireRate = 0.5f, rlSpread = 0, rlReload = 4, rlDistanceLock = 200, rlTimeToLock = 2;
  int rlAmmoMax = 4;
  float roundSpeed = 300, roundLifetime = 2;
  int roundDamage = 20;
  float rocketSpeed = 2500, rocketLifetime = 5, rocketDamageRadius = 6, rocketExplosionRadius = 8,
        rocketExplosionForce = 1000;
  int rocketDamage = 100;
  float enemySpeed = 60, enemyLifetime = 3;
  int enemyDamage = 20;
};

// Reads one record per group, each with its own list of accepted keys and a range for each number.
// The groups are fetched with require, so none of the six is optional. Nothing is built here,
// which is why checkBossWeapons can call it just to test a file.
Tuning loadTuning(const std::string& file) {
  const eng::data::Json j = eng::data::readDocument(file);
  const eng::data::Record top(file, "boss weapons", j);
  top.allow({"about", "gun", "machineGun", "rocketLauncher", "round", "rocket", "enemyRound"});
  Tuning t;
  const eng::data::Record g(file, "gun", top.require("gun"));
  g.allow({"magazineSize", "aimAssistRadius", "aimAssistRange", "zoomMin", "zoomMax", "eyeHeight"});
  t.magazineSize = g.integer("magazineSize", 1, 10000);
  t.aimAssistRadius = g.number("aimAssistRadius", 0, 50, true);
  t.aimAssistRange = g.number("aimAssistRange", 0, 1000, true);
  t.zoomMin = g.number("zoomMin", 1, 179);
  // The lower bound is the zoomMin read just before, so these two reads must keep their order.
  // With zoomMin at 20, zoomMax is checked against 20 to 179, which keeps the zoom slider's ends
  // from being swapped.
  t.zoomMax = g.number("zoomMax", t.zoomMin, 179);
  t.eyeHeight = g.number("eyeHeight", 0, 10);
  const eng::data::Record m(file, "machineGun", top.require("machineGun"));
  m.allow({"fireRate", "spread", "ammoMax", "reloadTime", "infinityAmmo"});
  t.mgFireRate = m.number("fireRate", 0, 10);
  t.mgSpread = m.number("spread", 0, 100);
  t.mgAmmoMax = m.integer("ammoMax", 1, 100000);
  t.mgReload = m.number("reloadTime", 0, 60, true);
  t.mgInfinite = m.flag("infinityAmmo");
  const eng::data::Record r(file, "rocketLauncher", top.require("rocketLauncher"));
  r.allow({"fireRate", "spread", "ammoMax", "reloadTime", "distanceLock", "timeToLock"});
  t.rlFireRate = r.number("fireRate", 0, 60);
  t.rlSpread = r.number("spread", 0, 100);
  t.rlAmmoMax = r.integer("ammoMax", 1, 1000);
  t.rlReload = r.number("reloadTime", 0, 600, true);
  t.rlDistanceLock = r.number("distanceLock", 0, 100000, true);
  t.rlTimeToLock = r.number("timeToLock", 0, 600);
  const eng::data::Record b(file, "round", top.require("round"));
  b.allow({"speed", "lifetime", "damage"});
  t.roundSpeed = b.number("speed", 0, 10000, true);
  // Read as a whole number although the field is a float, because the bullet mover takes an int.
  // The cast back in buildRound therefore loses nothing. The rocket's lifetime is read as a
  // fraction and is handed on without a cast.
  t.roundLifetime = static_cast<float>(b.integer("lifetime", 1, 60));
  t.roundDamage = b.integer("damage", 0, 100000);
  const eng::data::Record k(file, "rocket", top.require("rocket"));
  k.allow({"speed", "lifetime", "damage", "damageRadius", "explosionRadius", "explosionForce"});
  t.rocketSpeed = k.number("speed", 0, 100000, true);
  t.rocketLifetime = k.number("lifetime", 0.5f, 60, true);
  t.rocketDamage = k.integer("damage", 0, 100000);
  t.rocketDamageRadius = k.number("damageRadius", 0, 1000);
  t.rocketExplosionRadius = k.number("explosionRadius", 0, 1000);
  t.rocketExplosionForce = k.number("explosionForce", 0, 1e6f);
  const eng::data::Record e(file, "enemyRound", top.require("enemyRound"));
  e.allow({"speed", "lifetime", "damage"});
  t.enemySpeed = e.number("speed", 0, 10000, true);
  t.enemyLifetime = static_cast<float>(e.integer("lifetime", 1, 60));
  t.enemyDamage = e.integer("damage", 0, 100000);
  return t;
}

// The content directory is a macro fixed when the program is compiled, so the file is found
// whatever the working directory, as long as that path is absolute.
std::string tuningFile() { return std::string(QM_CONTENT_DIR) + "/data/boss_weapons.json"; }

GameObject& child(World& world, const char* name, GameObject& parent) { return world.create(name, &parent.transform()); }

// The name serves twice, as the object's name and as its sprite, so renaming an item also changes
// the picture it asks for. Callers add the control itself, such as a slider or a text, to the
// object returned.
GameObject& hudItem(World& world, const char* name, GameObject& parent, eng::Vec2 position, eng::Vec2 size) {
  GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  o.addComponent<eng::Image>().sprite = name;
  return o;
}

// The method is looked up by its name as a string, so renaming one in the target class means
// changing it here too; the compiler cannot tell.
eng::Button& button(World& world, const char* name, GameObject& parent, eng::Vec2 position, eng::Behaviour& target,
                    const char* method, eng::Arg argument = {}) {
  eng::Button& b = hudItem(world, name, parent, position, {160, 90}).addComponent<eng::Button>();
  // An empty argument selects the binding without one. Reload passes a string and takes the first
  // branch; Rocket passes nothing and takes the second.
  if (argument.has_value())
    b.onClick.bind(target, method, std::move(argument));
  else
    b.onClick.bind(target, method);
  return b;
}

// A held control of the touch kit: press and release run their bindings.
eng::TouchButtonEvents& holdButton(World& world, const char* name, GameObject& parent, eng::Vec2 position) {
  GameObject& o = hudItem(world, name, parent, position, {180, 180});
  // The same name is the object, the sprite and the touch action. No event is bound yet: the
  // caller adds press and release to the component returned.
  o.addComponent<eng::TouchButton>().action = name;
  return o.addComponent<eng::TouchButtonEvents>();
}

// The common base of rounds and rockets: tag, layer, collider, body, mesh and pool component. The
// builders add what moves it and what it does on a hit. The name is also the mesh name.
GameObject& projectileBody(World& world, const char* name, const char* tag, float radius) {
  GameObject& o = world.create(name);
  o.tag = tag;
  o.setLayer(2);  // "Ignore Raycast": the aim rays pass the gun's own rounds
  o.addComponent<eng::SphereCollider>().setRadius(radius);
  eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
  body.setUseGravity(false);
  // A round has a radius of only 0.05 and moves fast, so testing just its position at each physics
  // step could let it pass through a thin collider between two steps. The continuous mode tests
  // the way between them.
  body.setCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
  o.addComponent<eng::MeshRenderer>().mesh = name;
  o.addComponent<ows::ObjectPool1>();
  return o;
}

GameObject& buildRound(World& world, const Tuning& t) {
  GameObject& o = projectileBody(world, kBossGunRound, "PlayerBullet", 0.05f);
  ows::TankBulletMover& mover = o.addComponent<ows::TankBulletMover>();
  // Starting speed and upper limit get the same number, here and in the other projectile builders,
  // so the one speed key in the file sets both.
  mover.Speed = mover.SpeedMax = t.roundSpeed;
  mover.Lifetime = static_cast<int>(t.roundLifetime);
  ows::TankDamage& damage = o.addComponent<ows::TankDamage>();
  damage.Damage = t.roundDamage;
  damage.RayChecker = true;
  // A template name, not an object. It must match a template registered in defineBossGunTemplates.
  damage.Effect = kBossImpact;
  return o;
}

// Player and enemy rockets share this builder and the same tuning, and differ only in name and
// tag. A change to the rocket record therefore changes both sides: with damage at 100, an enemy
// rocket carries 100 as well.
GameObject& buildRocket(World& world, const Tuning& t, const char* name, const char* tag) {
  GameObject& o = projectileBody(world, name, tag, 0.15f);
  ows::MoverMissile1& mover = o.addComponent<ows::MoverMissile1>();
  mover.Speed = mover.SpeedMax = t.rocketSpeed;
  mover.LifeTime = t.rocketLifetime;
  mover.Noise = eng::Vec3(1.0f);
  ows::TankDamage& damage = o.addComponent<ows::TankDamage>();
  damage.Explosive = true;
  damage.Damage = t.rocketDamage;
  // The two radii are separate keys and are not checked against each other. The starting values
  // are 6 for damage and 8 for the explosion.
  damage.DamageRadius = t.rocketDamageRadius;
  damage.ExplosionRadius = t.rocketExplosionRadius;
  damage.ExplosionForce = t.rocketExplosionForce;
  // The effect named here has a blast of its own, with force and radius fixed in buildEffect.
  // Changing explosionForce in the file leaves that one as it is.
  damage.Effect = kBossExplosion;
  o.addComponent<GetRocket>();
  o.addComponent<eng::TrailRenderer>().time = 0.3f;
  return o;
}

// Uses the same mover as the player's round, with its own speed, lifetime and damage. It sets
// neither RayChecker nor an effect, so both keep the component's defaults.
GameObject& buildEnemyRound(World& world, const Tuning& t) {
  GameObject& o = projectileBody(world, kBossEnemyRound, "EnemyBullet", 0.05f);
  ows::TankBulletMover& mover = o.addComponent<ows::TankBulletMover>();
  mover.Speed = mover.SpeedMax = t.enemySpeed;
  mover.Lifetime = static_cast<int>(t.enemyLifetime);
  o.addComponent<ows::TankDamage>().Damage = t.enemyDamage;
  return o;
}

// The light value is also the switch between the two kinds of effect. The explosion passes 8 and
// gets a light of that intensity, a flash, a blast and a sound; the impact passes 0 and is
// particles alone, pushing nothing.
GameObject& buildEffect(World& world, const char* name, float light) {
  GameObject& o = world.create(name);
  o.addComponent<ows::ObjectPool1>();
  eng::ParticleSystem& particles = o.addComponent<eng::ParticleSystem>();
  particles.loop = false;
  particles.duration = 0.5f;
  if (light > 0) {
    o.addComponent<eng::Light>().intensity = light;
    o.addComponent<ows::FlashLight1>();
    ows::TankExplosion& blast = o.addComponent<ows::TankExplosion>();
    blast.Force = 600;
    blast.Radius = 8;
    blast.Sounds = {eng::AudioClip("Boss_Explosion", 1.5f)};
  }
  return o;
}

// A life of 0 means no timer is added, so bullet holes and metal sparks get no end from this
// builder. The muzzle flash passes 0.05 and gets a destroyMe with that time.
GameObject& buildShortLived(World& world, const char* name, float life) {
  GameObject& o = world.create(name);
  o.addComponent<eng::MeshRenderer>().mesh = name;
  if (life > 0) o.addComponent<destroyMe>().deathtimer = life;
  return o;
}

ows::TankWeaponLauncher& launcher(World& world, const char* name, GameObject& parent) {
  GameObject& o = child(world, name, parent);
  // Without this the source would play as soon as the launcher is created.
  o.addComponent<eng::AudioSource>().playOnAwake = false;
  return o.addComponent<ows::TankWeaponLauncher>();
}

// Builds the whole hierarchy from the top down. The gun comes first because nearly every later
// part is stored in one of its fields, and the camera comes before the HUD because the zoom slider
// binds to a component on it.
GameObject& buildRig(World& world, const Tuning& t) {
  GameObject& root = world.create(kBossPlayerRig);
  PlayerWapon& gun = root.addComponent<PlayerWapon>();
  gun.magazineSize = t.magazineSize;
  // These three are template names, so the gun holds no object for them until it makes one.
  gun.bulletHoleGraphic = kBossBulletHole;
  gun.muzzleFlash = kBossMuzzleFlash;
  gun.MatelSpark = kBossMetalSpark;
  // Every layer but the player's own and "Ignore Raycast".
  gun.whatIsEnemy = eng::LayerMask(~((1u << 2) | (1u << 8)));

  // The aim point the enemies shoot at; the health lives on its own child so
  // the death takes the health alone.
  GameObject& target = child(world, "Player", root);
  target.tag = "Player";
  // Layer 8 is one of the two left out of the gun's mask above, so the gun's own rays pass the
  // player's body. Moving the body to another layer means changing that mask as well.
  target.setLayer(8);
  // The aim point lies 0.4 below the eye: with an eye height of 1.6 it sits at 1.2.
  target.transform().setLocalPosition({0, t.eyeHeight - 0.4f, 0});
  eng::CapsuleCollider& body = target.addComponent<eng::CapsuleCollider>();
  body.setRadius(0.4f);
  body.setHeight(1.8f);
  GameObject& healthObject = child(world, "Player Health", root);
  // Its blood, hit effect, bar and text are filled in further down, once the HUD exists.
  Health& health = healthObject.addComponent<Health>();

  // The camera rides a mount that an exploding barrel shakes; the gun's own
  // shots shake the camera on it.
  GameObject& mount = child(world, "Camera Mount", root);
  mount.transform().setLocalPosition({0, t.eyeHeight, 0});
  mount.addComponent<DistroyShaker>().shakeAmount = kBlastShake;
  GameObject& camera = child(world, "Boss Camera", mount);
  camera.tag = "MainCamera";
  eng::Camera& cam = camera.addComponent<eng::Camera>();
  cam.fieldOfView = 60;
  MyCamera& look = camera.addComponent<MyCamera>();
  AutoAimAssist1& assist = camera.addComponent<AutoAimAssist1>();
  assist.mainCamera = &camera.transform();
  assist.smoothMouseLook = &look;
  assist.sphereRadius = t.aimAssistRadius;
  assist.maxDistance = t.aimAssistRange;
  // Starts from the gun's mask, so that must be set first, and takes the terrain out. A sphere of
  // radius 2 swept near the ground would otherwise keep finding the ground instead of an enemy.
  assist.layerMask = eng::LayerMask(gun.whatIsEnemy.value & ~(1u << kBossTerrainLayer));
  camera.addComponent<ZoomIn_out>();
  camera.addComponent<CameraShakerBossMode>().shakeAmount = 0.05f;
  gun.fpsCam = &cam;
  gun.mycamera = &look;
  gun.autoAimAssist1 = &assist;

  GameObject& muzzle = child(world, "Gun Muzzle", camera);
  // A child of the camera, so the point the rounds leave from turns with the view: slightly right,
  // slightly down and one unit ahead.
  muzzle.transform().setLocalPosition({0.3f, -0.3f, 1.0f});
  ows::TankWeaponLauncher& mg = launcher(world, "Machine Gun Launcher", camera);
  mg.isPlayer = true;
  mg.OnActive = true;
  mg.Missile = kBossGunRound;
  mg.MissileOuter = {&muzzle.transform()};
  mg.FireRate = t.mgFireRate;
  mg.Spread = t.mgSpread;
  // Starts full. This count belongs to the launcher and comes from ammoMax, while the gun's
  // magazine comes from magazineSize. Both start at 60 in Tuning, but the file can set them apart.
  mg.Ammo = mg.AmmoMax = t.mgAmmoMax;
  mg.ReloadTime = t.mgReload;
  mg.InfinityAmmo = t.mgInfinite;
  mg.TargetTag = {"Enemy"};
  mg.SoundGun = {eng::AudioClip("Boss_Gun_Fire_A", 0.25f), eng::AudioClip("Boss_Gun_Fire_B", 0.25f)};
  gun.GunFire = &mg;

  ows::TankWeaponLauncher& rl = launcher(world, "Rocket Launcher", camera);
  rl.OnActive = true;
  rl.Seeker = true;
  rl.ShowCrosshair = false;
  rl.Missile = kBossPlayerRocket;
  rl.FireRate = t.rlFireRate;
  rl.Spread = t.rlSpread;
  rl.Ammo = rl.AmmoMax = t.rlAmmoMax;
  rl.ReloadTime = t.rlReload;
  rl.DistanceLock = t.rlDistanceLock;
  rl.TimeToLock = t.rlTimeToLock;
  // Six tags, against the machine gun's one. A vehicle with a new tag has to be added here to
  // count as a target.
  rl.TargetTag = {"Enemy", "Tank", "Heli", "Jeep", "Truck", "MiniTank"};
  rl.IgnoreTag = {"Player"};
  rl.TargetLockOnTexture = "lock_on";
  rl.TargetLockedTexture = "locked";
  rl.SoundReloading = eng::AudioClip("Boss_Rocket_Reload", 1.0f);
  gun.RPGLauncher = &rl;

  GameObject& attack = child(world, "Attack Point", camera);
  attack.transform().setLocalPosition({0, 0, 20});
  gun.attackPoint = &attack.transform();
  // The flash, the fire effect and the launcher model are parts of the rig that start switched
  // off, and the gun gets a handle to each. This flash is not the muzzle flash above, which is a
  // template.
  GameObject& flash = child(world, "Gun Flash", camera);
  flash.setActive(false);
  gun.gunflash = &flash;
  GameObject& fire = child(world, "Gun Fire Effect", camera);
  fire.setActive(false);
  gun.fire = &fire;
  GameObject& rocketModel = child(world, "Rocket Launcher Model", camera);
  rocketModel.setActive(false);
  gun.rocketLauncher = &rocketModel;
  eng::Animation& animation = camera.addComponent<eng::Animation>();
  // Fire loops, so one clip of 0.1 s covers a trigger held for any length of time. The reload clip
  // does not ask for looping.
  animation.addClip({"Fire", 0.1f, eng::WrapMode::Loop});
  animation.addClip({"Reload", 0.5f});
  gun.gunAnimation = &animation;

  // --- the boss HUD ---------------------------------------------------------------
  GameObject& hud = child(world, "Boss HUD", root);
  hud.setLayer(kUiLayer);
  hud.addComponent<eng::Canvas>();
  // Positions below are offsets from the middle of this area, which is why a full-screen item sits
  // at 0, 0. A fire button at 760 that is 180 wide ends at 850, leaving 110 to the right edge at
  // 960.
  hud.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  GameObject& blood = hudItem(world, "Blood", hud, {0, 0}, {1920, 1080});
  // The blood stays active and is given a group, through which its opacity can change as one. The
  // hit effect beside it starts switched off.
  health.Blood = &blood.addComponent<eng::CanvasGroup>();
  GameObject& hit = hudItem(world, "Hit Effect", hud, {0, 0}, {1920, 1080});
  hit.setActive(false);
  health.HitEffect = &hit;
  eng::Slider& bar = hudItem(world, "Health Bar", hud, {-700, 480}, {400, 40}).addComponent<eng::Slider>();
  // The full health of 1500 is repeated in the bar's maximum, its value and the text, so a change
  // must be made in all three.
  bar.setMaxValue(1500);
  bar.setValueWithoutNotify(1500);
  health.HealthBar = &bar;
  eng::Text& text = hudItem(world, "Health Text", hud, {-700, 430}, {300, 50}).addComponent<eng::Text>();
  text.text = "1500/1500";
  health.HealthText = &text;

  GameObject& scope = hudItem(world, "Scope Zoom", hud, {0, 0}, {1920, 1080});
  scope.setActive(false);
  gun.ScopeZoom = &scope;
  eng::Slider& zoom = hudItem(world, "Zoom Slider", hud, {820, 0}, {40, 400}).addComponent<eng::Slider>();
  zoom.setMinValue(t.zoomMin);
  zoom.setMaxValue(t.zoomMax);
  // Set without notifying, so building the rig does not run the zoom handlers. The slider starts
  // at its widest view.
  zoom.setValueWithoutNotify(t.zoomMax);
  zoom.onValueChanged.bind(gun, "SliderMover");
  // A second listener on the same slider: one move reaches both the gun and the camera. The
  // component is used without a null check, so it must already have been added to the camera, as
  // it is above.
  zoom.onValueChanged.bind(*camera.getComponent<ZoomIn_out>(), "sliderZoom");
  gun.slider = &zoom;

  // A fire button holds the gun's trigger (magazine, holes, flash) and the
  // machine-gun launcher's own fire button (the rounds).
  struct FireButton {
    const char* name;
    float x;
    // A reference to the gun's own handle, so the assignment at the end of the loop fills the
    // gun's field even though the loop variable is const.
    eng::Handle<GameObject>& slot;
  };
  for (const FireButton& b : {FireButton{"Firebullet", 760, gun.Firebullet}, FireButton{"Firebullet2", -760, gun.Firebullet2}}) {
    eng::TouchButtonEvents& fireButton = holdButton(world, b.name, hud, {b.x, -300});
    // Each press binding has a release partner on the same target. Dropping one of the four would
    // leave the gun or the launcher held down, or put the magazine out of step with the rounds.
    fireButton.onPress.bind(gun, "ButtonPress", std::string("Bullet"));
    fireButton.onPress.bind(mg, "fireEnter");
    fireButton.onRelease.bind(gun, "ButtonPress", std::string("BulletStop"));
    fireButton.onRelease.bind(mg, "fireExit");
    b.slot = &fireButton.gameObject();
  }
  eng::TouchButtonEvents& rocketFire = holdButton(world, "RocketFire", hud, {760, -60});
  // Goes straight to the rocket launcher. The gun's ButtonPress is not called, so this control
  // needs no Bullet or BulletStop argument.
  rocketFire.onPress.bind(rl, "fireEnter");
  rocketFire.onRelease.bind(rl, "fireExit");

  button(world, "Reload", hud, {560, -420}, gun, "ReloadButton", std::string("Reload"));
  // Two buttons lie on the same spot and make the same call with the same argument, so the call
  // does not tell which was pressed. The gun holds both and can show the one that fits its state.
  gun.scopePressed = &button(world, "Scope Pressed", hud, {560, -180}, gun, "AimButton", std::string("Aim")).gameObject();
  gun.scopeUnpressed = &button(world, "Scope", hud, {560, -180}, gun, "AimButton", std::string("Aim")).gameObject();
  button(world, "Rocket", hud, {560, 60}, gun, "Rocketlouncher");
  // Each button's name gives the present state and its method the opposite one: pressing Auto Fire
  // On calls AutoFireOff. The aim assist pair below works the same way, so the crossed names are
  // intended.
  gun.fireOn = &button(world, "Auto Fire On", hud, {-560, 420}, gun, "AutoFireOff").gameObject();
  gun.fireOff = &button(world, "Auto Fire Off", hud, {-560, 420}, gun, "AutoFireOn").gameObject();
  gun.AimAssistOn = &button(world, "Aim Assist On", hud, {-380, 420}, gun, "Aimassiststop").gameObject();
  gun.AimAssistOff = &button(world, "Aim Assist Off", hud, {-380, 420}, gun, "Aimassiston").gameObject();
  return root;
}

// One object carries the pool manager, the finder and the weapon manager. It needs no tuning, so
// the function is registered directly, without a lambda.
GameObject& buildWeaponSystem(World& world) {
  GameObject& o = world.create(kBossWeaponSystem);
  o.addComponent<ows::ObjectPoolManager1>();
  o.addComponent<ows::FinderPool1>();
  o.addComponent<ows::WeaponSystemManager1>();
  return o;
}

}  // namespace

// A trial load whose result is thrown away. It returns an empty string when the file passes and
// the error's message when it does not; exceptions other than DataError go on to the caller.
std::string checkBossWeapons(const std::string& path) {
  try {
    loadTuning(path);
  } catch (const eng::data::DataError& e) {
    return e.what();
  }
  return {};
}

void defineBossGunTemplates(World& world) {
  // A DataError is not caught here, so a bad file ends the call before any template is defined.
  const Tuning t = loadTuning(tuningFile());
  // The tuning is captured by value because the template outlives this call; a reference to the
  // local would be left dangling. The order of the definitions is free, since the builders only
  // store the names of other templates.
  world.defineTemplate(kBossPlayerRig, [t](World& w) -> GameObject& { return buildRig(w, t); });
  world.defineTemplate(kBossWeaponSystem, buildWeaponSystem);
  world.defineTemplate(kBossGunRound, [t](World& w) -> GameObject& { return buildRound(w, t); });
  world.defineTemplate(kBossPlayerRocket,
                       [t](World& w) -> GameObject& { return buildRocket(w, t, kBossPlayerRocket, "PlayerRocket"); });
  world.defineTemplate(kBossEnemyRocket,
                       [t](World& w) -> GameObject& { return buildRocket(w, t, kBossEnemyRocket, "EnemyRocket"); });
  world.defineTemplate(kBossEnemyRound, [t](World& w) -> GameObject& { return buildEnemyRound(w, t); });
  world.defineTemplate(kBossExplosion, [](World& w) -> GameObject& { return buildEffect(w, kBossExplosion, 8.0f); });
  world.defineTemplate(kBossImpact, [](World& w) -> GameObject& { return buildEffect(w, kBossImpact, 0.0f); });
  world.defineTemplate(kBossBulletHole, [](World& w) -> GameObject& { return buildShortLived(w, kBossBulletHole, 0); });
  world.defineTemplate(kBossMuzzleFlash,
                       [](World& w) -> GameObject& { return buildShortLived(w, kBossMuzzleFlash, 0.05f); });
  world.defineTemplate(kBossMetalSpark, [](World& w) -> GameObject& { return buildShortLived(w, kBossMetalSpark, 0); });
}

}  // namespace content
