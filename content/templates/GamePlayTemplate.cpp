#include "content/templates/GamePlayTemplate.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/templates/PlayerRig.h"
#include "content/templates/PoolTemplates.h"
#include "content/templates/RangeProps.h"
#include "content/templates/SoldierTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/HudNavigation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EnableIT.h"
#include "game/core/GameMixers.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/killcam/ActionCamBullet.h"
#include "game/level/killcam/ActionCamController.h"
#include "game/level/hub/GamePlayButtonsHandler.h"
#include "game/level/hub/giftGunsProgress.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/Footsteps.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/npc/NPCRegistry.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/weapons/HeadShotController.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/SelectGunWithAmmo.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponCustomScript.h"
#include "game/player/weapons/WeaponEffects.h"
#include "game/player/weapons/WeaponPivot.h"
#include "game/player/weapons/WeaponShotEffects.h"
#include "game/player/weapons/WeaponViewMotion.h"

// The result panels slide in with the panel animator where the build has it.
#if __has_include("game/level/hub/GameplayAnimator.h")
#include "game/level/hub/GameplayAnimator.h"
#endif

namespace content {
namespace {

using eng::GameObject;
using eng::World;

constexpr int kUiLayer = 5;
/// What explosions reach of the player.
constexpr int kBlastReceiverLayer = 12;
constexpr int kPlayerLayer = 11;
constexpr int kLeanLayer = 20;
constexpr int kSniperMode = 3;
/// Gun indices 0 to 14 are the guns a player can own.
constexpr int kGunsWithKeys = 15;

GameObject& findIn(GameObject& root, const char* path) {
  eng::Transform* t = root.transform().find(path);
  if (!t) throw std::runtime_error(fmt::format("gameplay template: the player rig has no \"{}\"", path));
  return t->gameObject();
}

GameObject& hudItem(World& world, const char* name, GameObject& parent, eng::Vec2 position, eng::Vec2 size) {
  GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return o;
}

GameObject& picture(World& world, const char* name, GameObject& parent, eng::Vec2 position, eng::Vec2 size) {
  GameObject& o = hudItem(world, name, parent, position, size);
  o.addComponent<eng::Image>().sprite = name;
  return o;
}

eng::Text& label(World& world, const char* name, GameObject& parent, eng::Vec2 position, std::string text) {
  GameObject& o = hudItem(world, name, parent, position, {220, 60});
  eng::Text& t = o.addComponent<eng::Text>();
  t.text = std::move(text);
  return t;
}

eng::ParticleSystem& burstEffect(World& world, const std::string& name, eng::Transform* parent, float perBurst,
                                 float lifetime, float speed) {
  GameObject& o = world.create(name, parent);
  eng::ParticleSystem& ps = o.addComponent<eng::ParticleSystem>();
  ps.playOnAwake = false;
  ps.loop = false;
  ps.rateOverTime = perBurst;
  ps.startLifetime = lifetime;
  ps.startSpeed = speed;
  ps.simulationSpace = eng::ParticleSpace::World;
  return ps;
}

// The weapons' effects: impacts per surface, tracers, the explosion, and the
// pool's bullet-mark slots per surface.
void equipEffects(World& world, GameObject& root, GameObject& weapons) {
  WeaponEffects& fx = weapons.addComponent<WeaponEffects>();
  GameObject& effects = world.create("Weapon Effects", &root.transform());
  auto impact = [&](const char* surface) {
    eng::ParticleSystem& ps = burstEffect(world, std::string(surface) + " Impact", &effects.transform(), 6, 0.5f, 3);
    return &ps.gameObject();
  };
  fx.stoneImpact = impact("Stone");
  fx.dirtImpact = impact("Dirt");
  fx.metalImpact = impact("Metal");
  fx.woodImpact = impact("Wood");
  fx.waterImpact = impact("Water");
  fx.fleshImpact = impact("Flesh");
  fx.glassImpact = impact("Glass");
  fx.characterImpact = impact("Character");
  fx.defaultImpactSounds = {eng::AudioClip("impact default", 0.3f)};
  fx.stoneImpactSounds = {eng::AudioClip("impact stone", 0.3f)};
  fx.metalImpactSounds = {eng::AudioClip("impact metal", 0.3f)};
  fx.woodImpactSounds = {eng::AudioClip("impact wood", 0.3f)};
  fx.waterImpactSounds = {eng::AudioClip("impact water", 0.3f)};
  fx.fleshImpactSounds = {eng::AudioClip("impact flesh", 0.3f)};
  fx.glassImpactSounds = {eng::AudioClip("impact glass", 0.3f)};

  GameObject& blast = world.create("Explosion", &effects.transform());
  burstEffect(world, "Explosion Fire", &blast.transform(), 30, 0.8f, 6);
  burstEffect(world, "Explosion Smoke", &blast.transform(), 20, 2.0f, 2);
  fx.explosion = &blast;
  fx.playerTracerParticles = &burstEffect(world, "Player Tracers", &effects.transform(), 1, 0.2f, 300);
  fx.npcTracerParticles = &burstEffect(world, "NPC Tracers", &effects.transform(), 1, 0.2f, 300);
  fx.bubbleParticles = &burstEffect(world, "Tracer Bubbles", &effects.transform(), 4, 0.6f, 1);

  fx.stoneMarksID = {pool::kMarkSlot};
  fx.dirtMarksID = {pool::kMarkSlot + 1};
  fx.metalMarksID = {pool::kMarkSlot + 2};
  fx.woodMarksID = {pool::kMarkSlot + 3};
  fx.glassMarksID = {pool::kMarkSlot + 4};
}

void objectPool(World& world, GameObject& root) {
  GameObject& o = world.create("Object Pool", &root.transform());
  o.transform().setLocalPosition({0, -20, 0});
  BrelObjectPool& p = o.addComponent<BrelObjectPool>();
  p.objRegistry = {
      {pool::kSound, 12, 0, false, {}}, {pool::kGrenade, 4, 0, true, {}}, {pool::kShell, 10, 0, true, {}},
      {pool::kMark, 8, 0, false, {}},   {pool::kMark, 8, 0, false, {}},   {pool::kMark, 8, 0, false, {}},
      {pool::kMark, 8, 0, false, {}},   {pool::kMark, 8, 0, false, {}},
  };
}

// Every gun the rig carries can be drawn; the hub's owned list decides which
// ones the swap button reaches.
void wireWeapons(World& world, GameObject& weapons, GameObject& body, const RangeProps& props) {
  // Shots pass the player's own layers (body, blast receiver, lean collider).
  const eng::LayerMask bullets = eng::kDefaultRaycastLayers.without(kPlayerLayer).without(kBlastReceiverLayer).without(kLeanLayer);
  for (WeaponBehavior* weapon : weapons.getComponentsInChildren<WeaponBehavior>(true)) {
    weapon->gameObject().addComponent<WeaponShotEffects>();
    weapon->gameObject().addComponent<WeaponViewMotion>();
    weapon->shellRBPoolIndex = pool::kShellSlot;
    weapon->bulletMask = bullets;
    weapon->spawnShell = weapon->meleeSwingDelay == 0.0f && !weapon->unarmed;
  }
  if (const PlayerWeapons* inventory = weapons.getComponent<PlayerWeapons>())
    for (int gun = 0; gun < kGunsWithKeys; ++gun)
      if (WeaponBehavior* w = inventory->weaponAt(gun)) w->haveWeapon = true;
  // The hand grenade throws the pool's grenades.
  if (eng::Transform* fragObj = weapons.transform().find("Weapon Holder/Frag Grenade"))
    if (WeaponBehavior* frag = fragObj->gameObject().getComponent<WeaponBehavior>()) {
      frag->projectilePoolIndex = pool::kGrenadeSlot;
      frag->projectileForce = props.throwSpeed * 0.4f;
      frag->fuseTime = props.fuseTime;
      frag->ammo = 3;
    }
  GameObject& receiver = world.create("Blast Receiver", &body.transform());
  receiver.setLayer(kBlastReceiverLayer);
  eng::SphereCollider& reach = receiver.addComponent<eng::SphereCollider>();
  reach.setRadius(0.5f);
  reach.setTrigger(true);
}

// The HUD the hub switches: the canvas group of the whole HUD, the switch
// object that carries the controls, and the hub's own HUD parts.
void buildHud(World& world, GameObject& hudCanvas, AccessibleObjectsHandler& hub) {
  hub.uIPanels.gameplayUIPanel = &hudCanvas.addComponent<eng::CanvasGroup>();
  GameObject& controls = world.create(kHudControls, &hudCanvas.transform());
  controls.setLayer(kUiLayer);
  // The touch controls live on the switch object: off with the HUD.
  for (eng::Transform* child : std::vector<eng::Transform*>(hudCanvas.transform().children()))
    if (child->gameObject().getComponent<eng::TouchButton>()) child->setParent(&controls.transform(), false);
  // The switch object's holder never runs; the hub reads its target.
  GameObject& holder = world.create("HUD Switch", &hudCanvas.transform());
  holder.setActive(false);
  holder.addComponent<EnableIT>().target = &controls;

  if (eng::Transform* fire = controls.transform().find("Fire")) hub.fireButton = &fire->gameObject();
  hub.jumpButtons = {&picture(world, "Jump Beside Fire", controls, {820, -300}, {110, 110}),
                     &picture(world, "Jump In Fire Place", controls, {780, -120}, {110, 110})};
  hub.autoFireToggleON = &picture(world, "Auto Fire On", controls, {880, 160}, {100, 60});
  hub.autoFireToggleOFF = &picture(world, "Auto Fire Off", controls, {880, 160}, {100, 60});
  hub.zoomButton = controls.transform().find("Zoom") ? &controls.transform().find("Zoom")->gameObject() : nullptr;
  hub.reloadButton = controls.transform().find("Reload") ? &controls.transform().find("Reload")->gameObject() : nullptr;
  hub.grenadeButton =
      controls.transform().find("Throw Grenade") ? &controls.transform().find("Throw Grenade")->gameObject() : nullptr;
  hub.healthReviveButton = &picture(world, "Health Kit Button", controls, {-860, 200}, {100, 100});
  hub.textData.healthKitText = &label(world, "Health Kit Count", *hub.healthReviveButton, {40, -40}, "5");
  hub.healthBar = picture(world, "Health Bar", controls, {-700, 480}, {400, 30}).getComponent<eng::Image>();
  hub.textData.gunNameText = &label(world, "Gun Name", controls, {760, -420}, "");

  // The classic counters (off in team deathmatch).
  GameObject& classic = hudItem(world, "Classic HUD", controls, {0, 480}, {600, 80});
  hub.notForTDMUI = &classic;
  hub.textData.levelText = &label(world, "Level Number", classic, {-160, 0}, "1");
  hub.textData.aIDeathCountText = &label(world, "Kill Counter", classic, {160, 0}, "0/0");

  hub.notForSniperControl = &hudItem(world, "Classic Controls", controls, {0, 0}, {10, 10});
  GameObject& sniper = hudItem(world, "Sniper Controls", controls, {0, 0}, {10, 10});
  sniper.setActive(false);
  hub.sniperControl = &sniper;
  GameObject& sliderHint = picture(world, "Zoom Slider Pointer", sniper, {700, 0}, {80, 80});
  sliderHint.setActive(false);
  hub.sliderTutorialPointer = &sliderHint;
  hub.sprintLockImage = &picture(world, "Sprint Lock", controls, {-620, -40}, {60, 60});
  hub.sprintLockImage->setActive(false);
  hub.SwipePointer = &picture(world, "Swipe Pointer", controls, {300, 0}, {120, 120});
  hub.SwipePointer->setActive(false);

  hub.offscreenHud = &hudItem(world, "Offscreen Indicators", hudCanvas, {0, 0}, {1920, 1080});
  hub.radarClassic = &picture(world, "Radar Classic", controls, {-800, 380}, {220, 220});
  hub.radarTDM = &picture(world, "Radar TDM", controls, {-800, 380}, {220, 220});
  if (eng::Transform* cross = hudCanvas.transform().find("Crosshair"))
    hub.crossHairCG = &cross->gameObject().addComponent<eng::CanvasGroup>();
}

// The classic kill camera, off until the hub shows it: the rig (camera with
// the gun model holder), the bullet with its models and trails, the rotation
// the rig may turn to, and the marker of the last hit point. One gun and one
// bullet model per gun index of the inventory.
void killCamera(World& world, GameObject& root, AccessibleObjectsHandler& hub) {
  GameObject& system = world.create(kKillCameraObject, &root.transform());
  system.setActive(false);
  ActionCamController& controller = system.addComponent<ActionCamController>();

  GameObject& rig = world.create("Action Camera", &system.transform());
  GameObject& cam = world.create("Action Camera View", &rig.transform());
  cam.addComponent<eng::Camera>().fieldOfView = 55.0f;
  GameObject& holder = world.create("Action Gun Holder", &cam.transform());
  holder.transform().setLocalPosition({0.2f, -0.2f, 0.5f});
  controller.actionCamera = &rig.transform();

  GameObject& bulletObject = world.create("Action Bullet", &system.transform());
  // Just ahead of the gun's muzzle.
  bulletObject.transform().setLocalPosition({0.2f, -0.15f, 1.0f});
  eng::AudioSource& swim = bulletObject.addComponent<eng::AudioSource>();
  swim.playOnAwake = false;
  swim.setClip(eng::AudioClip("bullet_swim", 4.0f));
  ActionCamBullet& bullet = bulletObject.addComponent<ActionCamBullet>();
  bullet.bulletSwimAudiosource = &swim;
  // Authored for this project: metres per second before the camera slows it.
  bullet.speed = 20.0f;
  controller.acb = &bullet;

  const PlayerWeapons* inventory = hub.playerData.playerWeaponScript.get();
  const size_t guns = inventory ? inventory->weaponOrder.size() : 0;
  for (size_t gun = 0; gun < guns; ++gun) {
    const eng::GameObject* weapon = inventory->weaponOrder[gun].get();
    const std::string name = weapon ? weapon->name : std::string("Empty");
    GameObject& model = world.create("Action Gun " + name, &holder.transform());
    model.setActive(false);
    controller.guns.emplace_back(&model);
    GameObject& round = world.create("Action Bullet " + name, &bulletObject.transform());
    round.setActive(false);
    controller.bullets.emplace_back(&round);
  }
  controller.circles = &world.create("Bullet Circles", &bulletObject.transform());
  controller.crown = &world.create("Bullet Crown", &bulletObject.transform());
  controller.trailWaves = &world.create("Bullet Trail Waves", &bulletObject.transform());

  GameObject& turn = world.create("Action Camera Rotation", &system.transform());
  turn.transform().setLocalRotation(eng::math::euler(0.0f, -30.0f, 0.0f));
  controller.actionCameraRotationRef = &turn.transform();
  controller.addRotation = true;
  controller.lastBulletTargetRefCube = &world.create("Last Bullet Target", &system.transform()).transform();

  hub.playerData.actionCamSystem = &system;
  hub.playerData.actionCamBulletComponent = &bullet;
}

eng::Button& button(World& world, const char* name, GameObject& parent, eng::Vec2 position) {
  GameObject& o = picture(world, name, parent, position, {240, 90});
  return o.addComponent<eng::Button>();
}

GameObject& panel(World& world, const char* name, GameObject& parent) {
  GameObject& o = picture(world, name, parent, {0, 0}, {1920, 1080});
  o.setActive(false);
  return o;
}

/// The result panel of a win or a loss: its background (first child) and its
/// body (second child), which is on exactly while the panel shows; its four
/// numbers and its buttons, routed by name to the hub.
GameObject& resultPanel(World& world, const char* name, GameObject& canvas, AccessibleObjectsHandler& hub,
                        std::vector<eng::Handle<eng::Text>>& numbers, const std::vector<const char*>& buttons) {
  GameObject& root = hudItem(world, name, canvas, {0, 0}, {1920, 1080});
  GameObject& background = picture(world, (std::string(name) + " Background").c_str(), root, {2600, 0}, {1920, 1080});
  GameObject& body = hudItem(world, (std::string(name) + " Body").c_str(), root, {2433, 0}, {1200, 800});
  body.setActive(false);
  for (int i = 0; i < 4; ++i)
    numbers.emplace_back(&label(world, fmt::format("{} Number {}", name, i).c_str(), body, {200, 200.0f - 80 * i}, "0"));
  std::vector<eng::Handle<eng::Button>> live;
  float x = -450;
  for (const char* b : buttons) {
    eng::Button& press = button(world, b, body, {x, -300});
    press.onClick.bind(hub, "GamePlayButtonsHandler", std::string(b));
    live.emplace_back(&press);
    hub.vulnerableButtons.emplace_back(&press);
    x += 300;
  }
#if __has_include("game/level/hub/GameplayAnimator.h")
  GameplayAnimator& slide = root.addComponent<GameplayAnimator>();
  slide.parent = &body;
  slide.bgRect = background.getComponent<eng::RectTransform>();
  slide.bg = background.getComponent<eng::Image>();
  slide.uiPanel = body.getComponent<eng::RectTransform>();
  slide.fail_CompleteButtons = live;
#else
  (void)background;
#endif
  return root;
}

// The level's end: the pre-complete and pre-failed panels, the gift-gun
// progress and reward panels, the complete and failed panels, the loading
// cover of a leave and the rate panel, on a canvas above the HUD.
void buildResultPanels(World& world, GameObject& root, AccessibleObjectsHandler& hub) {
  GameObject& canvas = world.create("Result Canvas", &root.transform());
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>().sortingOrder = 20;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});

  hub.uIPanels.preCompletePanel = &panel(world, "Pre Complete Panel", canvas);
  hub.uIPanels.preFailedPanel = &panel(world, "Pre Failed Panel", canvas);

  GameObject& progress = panel(world, "Gun Reward Progress Panel", canvas);
  giftGunsProgress& gift = progress.addComponent<giftGunsProgress>();
  gift.progressText = &label(world, "Gift Progress", progress, {0, -200}, "");
  gift.msgText = &label(world, "Gift Message", progress, {0, -280}, "");
  gift.gunName = &label(world, "Gift Gun Name", progress, {0, 260}, "");
  gift.progressSlider = &hudItem(world, "Gift Bar", progress, {0, -120}, {600, 40}).addComponent<eng::Slider>();
  gift.rewardSFXClip = eng::AudioClip("gift bar filled", 0.8f);
  gift.progressFillingTime = 1.0f;
  for (const giftGunsProgress::Gift& g : giftGunsProgress::kPlan) {
    GameObject& gun = picture(world, std::string(g.gun).c_str(), progress, {0, 100}, {400, 200});
    gun.setActive(false);
    gift.guns.emplace_back(&gun);
  }
  hub.uIPanels.gunRewardProgressPanel = &progress;

  GameObject& reward = panel(world, "Gun Reward Panel", canvas);
  button(world, "Claim Gun", reward, {-200, -300}).onClick.bind(hub, "GameplayRewardHandler");
  button(world, "No Thanks", reward, {200, -300}).onClick.bind(hub, "LevelCompleted");
  hub.uIPanels.gunRewardPanel = &reward;
  // The claim leaves the level behind the whole canvas.
  hub.allCanvasParent = &panel(world, "All Canvas Cover", canvas);

  GameObject& complete = resultPanel(world, "Level Complete Panel", canvas, hub, hub.textData.statsText,
                                     {result_buttons::kNext, result_buttons::kHome, result_buttons::kRestart,
                                      result_buttons::kDoubleReward});
  GameObject& failed = resultPanel(world, "Level Failed Panel", canvas, hub, hub.textData.statsTextLevelFailed,
                                   {result_buttons::kHome, result_buttons::kRestart});
#if __has_include("game/level/hub/GameplayAnimator.h")
  hub.uIPanels.levelCompletePanel = complete.getComponent<GameplayAnimator>();
  hub.uIPanels.levelFailedPanel = failed.getComponent<GameplayAnimator>();
#else
  (void)complete;
  (void)failed;
#endif
  hub.uIPanels.LoadingPanelForRestart = &panel(world, "Loading Panel For Restart", canvas);
  hub.preFailedFadeCanvas = &panel(world, "Pre Failed Fade", canvas);

  GameObject& rate = panel(world, "Rate Us Panel", canvas);
  hub.uIPanels.rateUSPanel = &rate;
  GameObject& starRow = hudItem(world, "Stars", rate, {0, 100}, {600, 100});
  hub.starsParent = &starRow;
  for (int i = 0; i < 5; ++i) {
    eng::Button& star = button(world, fmt::format("Star {}", i + 1).c_str(), starRow, {-240.0f + 120 * i, 0});
    star.onClick.bind(hub, "StarsHandler", i + 1);
    hub.stars.emplace_back(&star.gameObject());
  }
  eng::Button& rateButton = button(world, result_buttons::kRateUS, rate, {200, -300});
  rateButton.onClick.bind(hub, "GamePlayButtonsHandler", std::string(result_buttons::kRateUS));
  hub.rateUSButton = &rateButton.gameObject();
  eng::Button& thanks = button(world, result_buttons::kThanks, rate, {-200, -300});
  thanks.onClick.bind(hub, "GamePlayButtonsHandler", std::string(result_buttons::kThanks));
  hub.thanksButton = &thanks.gameObject();
  hub.feedBackText = &label(world, "Feedback", rate, {0, -150}, "");
}

GameObject& buildGamePlay(World& world, const RangeProps& props, const std::vector<int>& classicSoldiers) {
  GameObject& root = world.create(kGamePlayTemplate);
  // Off until the level switches the copy on.
  root.setActive(false);

  GameObject& device = world.create("Device Info", &root.transform());
  device.addComponent<deviceinfo>();
  world.create("NPC Manager", &root.transform()).addComponent<NPCRegistry>();
  objectPool(world, root);

  GameObject& rig = buildPlayerRig(world);
  rig.transform().setParent(&root.transform(), false);
  GameObject& body = findIn(rig, "FPS Player");
  GameObject& look = findIn(rig, "Camera Look");
  GameObject& camera = findIn(rig, "Camera Look/Main Camera");
  GameObject& weapons = findIn(rig, "Weapons");
  GameObject& hudCanvas = findIn(rig, "HUD Canvas");
  equipEffects(world, root, weapons);
  wireWeapons(world, weapons, body, props);

  GameObject& hubObject = world.create(kLevelHubObject, &root.transform());
  eng::AudioSource& click = hubObject.addComponent<eng::AudioSource>();
  click.playOnAwake = false;
  click.outputAudioMixerGroup = world.system<eng::AudioSystem>().mixerGroup(kSoundsMixer);
  AccessibleObjectsHandler& hub = hubObject.addComponent<AccessibleObjectsHandler>();
  hubObject.addComponent<SelectGunWithAmmo>();
  hubObject.addComponent<GamePlayTesting>();
  // Body shots hurt soldiers in this game's levels.
  hub.enemyHealthUneffectedCheck = false;
  hub.clickSFX = eng::AudioClip("Button_Click", 0.15f);
  // The kill and headshot stings (authored for this project).
  eng::AudioSource& stings = world.create("Kill Sounds", &hubObject.transform()).addComponent<eng::AudioSource>();
  stings.playOnAwake = false;
  stings.outputAudioMixerGroup = world.system<eng::AudioSystem>().mixerGroup(kSoundsMixer);
  hub.sfxData.killSound = &stings;
  hub.sfxData.killRandomSounds = {eng::AudioClip("Kill Sting 1", 0.6f), eng::AudioClip("Kill Sting 2", 0.7f)};
  hub.sfxData.headShot = eng::AudioClip("Headshot Sting", 0.9f);
  // The music mixer and the sounds mixer, which the weapons' sounds go through.
  eng::AudioSystem& audio = world.system<eng::AudioSystem>();
  hub.mixer = audio.mixer(std::string(kMusicMixer));
  hub.soundsMixer = audio.mixer(std::string(kSoundsMixer));
  hub.soundMixerMaster = "Master";  // the sounds mixer's group the weapon sounds go through

  hub.playerData.player = &rig;
  hub.playerData.fpsPlayerScript = body.getComponent<FPSPlayer>();
  hub.playerData.playerWeaponScript = weapons.getComponent<PlayerWeapons>();
  weapons.getComponent<PlayerWeapons>()->accessibleObjectsHandlerComponent = &hub;
  hub.playerData.mainCamera = camera.getComponent<eng::Camera>();
  if (eng::Transform* weaponCam = camera.transform().find("Weapon Camera"))
    hub.playerData.weaponCamera = weaponCam->gameObject().getComponent<eng::Camera>();
  hub.playerData.footstepsComponent = body.getComponent<Footsteps>();
  hub.smoothCamComponent = look.getComponent<SmoothMouseLook>();
  hub.weaponCustomScript = weapons.getComponent<WeaponCustomScript>();
  if (const WeaponPivot* pivot = camera.getComponentInChildren<WeaponPivot>(true)) hub.weaponPivot = &pivot->transform();
  hub.hsc = hudCanvas.getComponent<HeadShotController>();
  if (eng::Transform* frag = weapons.transform().find("Weapon Holder/Frag Grenade"))
    hub.grenade = frag->gameObject().getComponent<WeaponBehavior>();
  buildHud(world, hudCanvas, hub);
  killCamera(world, root, hub);
  buildResultPanels(world, root, hub);
  // The waves' soldiers; the gift-gun reward panel shows only when a win
  // grants a gift gun.
  hub.levelsData.aISoldier = {kSoldierTemplate};
  hub.shouldActivateGameplayRewardPanel = false;

  // Gun images by gun index: weapon selection shows the image's name as
  // the gun's name.
  GameObject& gunImages = hudItem(world, "Gun Images", hudCanvas, {760, -360}, {200, 80});
  if (const PlayerWeapons* inventory = hub.playerData.playerWeaponScript.get())
    for (const eng::Handle<GameObject>& gun : inventory->weaponOrder) {
      const std::string name = gun ? gun->name : std::string("Empty");
      GameObject& image = hudItem(world, name.c_str(), gunImages, {0, 0}, {200, 80});
      image.addComponent<eng::Image>().sprite = name;
      image.setActive(false);
      hub.playerData.gunImages.emplace_back(&image);
    }

  // The radar and minimap of the level, one map profile with a layer per
  // intro rig name.
  GameObject& radar = world.create("HUD Navigation", &root.transform());
  eng::HudNavigation& nav = radar.addComponent<eng::HudNavigation>();
  nav.playerCamera = camera.getComponent<eng::Camera>();
  nav.playerController = &body.transform();
  auto profile = std::make_shared<eng::MinimapProfile>();
  profile->name = "Classic Map";
  profile->mapTexture = "minimap_classic";
  for (const char* layer : {"Level (2)", "Level (3)", "Level (4)", "Level (5)"}) {
    GameObject& overlay = world.create(std::string("Minimap ") + layer, &radar.transform());
    overlay.setActive(false);
    profile->customLayers.push_back({layer, &overlay});
  }
  nav.sceneConfigurations.push_back({"Map_v2_", profile});
  nav.minimapProfile = profile;

  // The last-level bound of "Next" and "Home": the mode's length.
  if (LevelSelectionHandlerV2::modeSelected == kSniperMode)
    hub.levelsData.soldiersCount.assign(static_cast<size_t>(kSniperLevels), 0);
  else
    hub.levelsData.soldiersCount = classicSoldiers;
  return root;
}

}  // namespace

void defineGamePlayTemplate(World& world, const RangeProps& props, std::vector<int> classicSoldiers) {
  definePoolTemplates(world, props);
  world.defineTemplate(kGamePlayTemplate, [props, classicSoldiers](World& w) -> GameObject& {
    return buildGamePlay(w, props, classicSoldiers);
  });
}

}  // namespace content
