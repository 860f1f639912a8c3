/*
 * Builds the whole gameplay object of a level in code: player rig, HUD, in-play and level-end
 * panels, kill camera, layout editor and radar. The hub component, AccessibleObjectsHandler, is
 * the shared state: one step stores handles in it and a later step reads them, so buildGamePlay
 * has to keep its order of calls. Buttons and sliders reach the hub by method name, not by direct
 * calls. defineGamePlayTemplate registers the builder, and each run of it makes a fresh copy whose
 * root is switched off.
 */
#include "content/templates/GamePlayTemplate.h"

#include "content/templates/TdmTemplate.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/templates/DeveloperPanel.h"
#include "content/templates/PlayerRig.h"
#include "content/templates/PoolTemplates.h"
#include "content/templates/RangeProps.h"
#include "content/templates/SoldierTemplate.h"
#include "content/templates/TdmTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/anim/Animator.h"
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
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/core/EnableIT.h"
#include "game/core/GameMixers.h"
#include "game/core/MethodAttachment.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/tdm/SetTDMPausePanel.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/GameplayAnimator.h"
#include "game/level/hub/StarsManager.h"
#include "game/level/hub/SetNextButtonPos.h"
#include "game/level/hub/SetGrenades.h"
#include "game/level/hub/HR_CountAnimation.h"
#include "game/level/killcam/ActionCamBullet.h"
#include "game/level/killcam/ActionCamController.h"
#include "game/level/hub/GamePlayButtonsHandler.h"
#include "game/level/hub/giftGunsProgress.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/settings/CustomUIManager.h"
#include "game/menus/settings/LayoutGestureHandler.h"
#include "game/menus/settings/ResetUI.h"
#include "game/menus/settings/UIDraggable.h"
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


namespace content {
namespace {

using eng::GameObject;
using eng::World;

// hudItem puts this layer on whatever it makes. A canvas made straight with world.create has to
// set it by itself.
constexpr int kUiLayer = 5;
/// What explosions reach of the player.
constexpr int kBlastReceiverLayer = 12;
constexpr int kPlayerLayer = 11;
constexpr int kLeanLayer = 20;
// Compared with LevelSelectionHandlerV2::modeSelected in two places: to pick the layout editor's
// mode and to size the hub's list of levels.
constexpr int kSniperMode = 3;
/// Gun indices 0 to 14 are the guns a player can own.
constexpr int kGunsWithKeys = 15;

// For the parts of the rig the build can't go on without: a missing one throws with its path, so
// callers use the reference untested. Parts a rig may lack, such as the weapon camera, are looked
// up with find and tested for null instead.
GameObject& findIn(GameObject& root, const char* path) {
  eng::Transform* t = root.transform().find(path);
  if (!t) throw std::runtime_error(fmt::format("gameplay template: the player rig has no \"{}\"", path));
  return t->gameObject();
}

// The base of the UI helpers here: picture, label, hubSlider and, through picture, the button
// helpers all come down to this call. It adds no graphic, so used alone it gives an invisible
// group or a holder for another component.
GameObject& hudItem(World& world, const char* name, GameObject& parent, eng::Vec2 position, eng::Vec2 size) {
  GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return o;
}

// The object's name is also its sprite's name, so renaming an object here changes the image it
// asks for. It returns the object and not the Image, which lets callers add a button to it or
// fetch the Image when they need its colour.
GameObject& picture(World& world, const char* name, GameObject& parent, eng::Vec2 position, eng::Vec2 size) {
  GameObject& o = hudItem(world, name, parent, position, size);
  o.addComponent<eng::Image>().sprite = name;
  return o;
}

// The box is fixed at 220 by 60 whatever the text. The Text is returned because the hub's fields
// hold that; a caller that needs the object goes through gameObject().
eng::Text& label(World& world, const char* name, GameObject& parent, eng::Vec2 position, std::string text) {
  GameObject& o = hudItem(world, name, parent, position, {220, 60});
  eng::Text& t = o.addComponent<eng::Text>();
  t.text = std::move(text);
  return t;
}

// The system neither starts by itself nor loops, so it waits for a weapon effect to play it.
// Simulating in world space leaves particles already in the air where they are when the shared
// object is moved to the next hit. Note that perBurst is stored as the emission rate over time.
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
  // The component goes on the weapons object, while the particle objects hang under the root, so
  // they don't move with the player's view.
  WeaponEffects& fx = weapons.addComponent<WeaponEffects>();
  GameObject& effects = world.create("Weapon Effects", &root.transform());
  // Makes one shared effect per surface and returns its object, which is what the impact fields
  // take. With a lifetime of 0.5 and a start speed of 3, a particle travels about 1.5 units.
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

  // The explosion object has no particle system of its own: fire and smoke are two child systems,
  // and fx.explosion gets the parent so that both are reached through one handle.
  GameObject& blast = world.create("Explosion", &effects.transform());
  burstEffect(world, "Explosion Fire", &blast.transform(), 30, 0.8f, 6);
  burstEffect(world, "Explosion Smoke", &blast.transform(), 20, 2.0f, 2);
  fx.explosion = &blast;
  // Tracers are single fast particles: a speed of 300 over a lifetime of 0.2 carries one about 60
  // units. Player and NPC tracers are separate systems, so one side's shots don't disturb the
  // other's.
  fx.playerTracerParticles = &burstEffect(world, "Player Tracers", &effects.transform(), 1, 0.2f, 300);
  fx.npcTracerParticles = &burstEffect(world, "NPC Tracers", &effects.transform(), 1, 0.2f, 300);
  fx.bubbleParticles = &burstEffect(world, "Tracer Bubbles", &effects.transform(), 4, 0.6f, 1);

  // These are positions in the pool's registry, so five mark rows must follow one another there
  // from kMarkSlot on, in the order stone, dirt, metal, wood, glass. Adding a surface means adding
  // a row in objectPool as well.
  fx.stoneMarksID = {pool::kMarkSlot};
  fx.dirtMarksID = {pool::kMarkSlot + 1};
  fx.metalMarksID = {pool::kMarkSlot + 2};
  fx.woodMarksID = {pool::kMarkSlot + 3};
  fx.glassMarksID = {pool::kMarkSlot + 4};
}

// One pool serves the sounds, grenades, shells and bullet marks of the level. Weapons and effects
// refer to its rows by number, not by template name.
void objectPool(World& world, GameObject& root) {
  GameObject& o = world.create("Object Pool", &root.transform());
  o.transform().setLocalPosition({0, -20, 0});
  BrelObjectPool& p = o.addComponent<BrelObjectPool>();
  // The order of the rows is the contract: sound is row 0, grenade 1, shell 2, and the marks fill
  // 3 to 7. The pool::k...Slot constants must agree with it, since a row put in between would make
  // weapons draw the wrong object. The mark row is repeated so that each marked surface has its
  // own eight marks and can't use up another's.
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
  // The argument true includes inactive children. Guns that are not in hand would otherwise go
  // without their effects, pool slot and bullet mask.
  for (WeaponBehavior* weapon : weapons.getComponentsInChildren<WeaponBehavior>(true)) {
    weapon->gameObject().addComponent<WeaponShotEffects>();
    weapon->gameObject().addComponent<WeaponViewMotion>();
    weapon->shellRBPoolIndex = pool::kShellSlot;
    weapon->bulletMask = bullets;
    // Shells are thrown out by guns and not by blades or fists: a weapon with a swing delay of,
    // say, 0.3 gets false, and so does the unarmed entry even if its delay is 0.
    weapon->spawnShell = weapon->meleeSwingDelay == 0.0f && !weapon->unarmed;
  }
  if (const PlayerWeapons* inventory = weapons.getComponent<PlayerWeapons>())
    for (int gun = 0; gun < kGunsWithKeys; ++gun)
      if (WeaponBehavior* w = inventory->weaponAt(gun)) w->haveWeapon = true;
  // The hand grenade throws the pool's grenades.
  if (eng::Transform* fragObj = weapons.transform().find("Weapon Holder/Frag Grenade"))
    if (WeaponBehavior* frag = fragObj->gameObject().getComponent<WeaponBehavior>()) {
      // The same object is looked up again in buildGamePlay as hub.grenade, so the three grenades
      // given here are the ones the hub sees. A rig without it skips the block.
      frag->projectilePoolIndex = pool::kGrenadeSlot;
      // The force is scaled from the throw speed in the props: a throwSpeed of 20 gives a force of
      // 8. Changing the prop therefore changes the player's grenade too.
      frag->projectileForce = props.throwSpeed * 0.4f;
      frag->fuseTime = props.fuseTime;
      frag->ammo = 3;
    }
  // A trigger doesn't push against anything, so this sphere can sit inside the body without
  // disturbing its movement. As a child of the body it follows the player. Its layer is left out
  // of the bullet mask above, so shots go through it.
  GameObject& receiver = world.create("Blast Receiver", &body.transform());
  receiver.setLayer(kBlastReceiverLayer);
  eng::SphereCollider& reach = receiver.addComponent<eng::SphereCollider>();
  reach.setRadius(0.5f);
  reach.setTrigger(true);
}

// The HUD the hub switches: the canvas group of the whole HUD, the switch
// object that carries the controls, and the hub's own HUD parts.
void buildHud(World& world, GameObject& hudCanvas, AccessibleObjectsHandler& hub) {
  // The group sits on the canvas itself and so covers everything under it, while the switch object
  // below covers just the controls. The two can be turned off separately.
  hub.uIPanels.gameplayUIPanel = &hudCanvas.addComponent<eng::CanvasGroup>();
  // buildGamePlay finds this object again by the name kHudControls to build the panels and the
  // layout editor. The loop below walks a copy of the children, because setParent changes the
  // canvas's own child list during the walk.
  GameObject& controls = world.create(kHudControls, &hudCanvas.transform());
  controls.setLayer(kUiLayer);
  // The touch controls live on the switch object: off with the HUD.
  for (eng::Transform* child : std::vector<eng::Transform*>(hudCanvas.transform().children()))
    if (child->gameObject().getComponent<eng::TouchButton>()) child->setParent(&controls.transform(), false);
  // The switch object's holder never runs; the hub reads its target.
  GameObject& holder = world.create("HUD Switch", &hudCanvas.transform());
  holder.setActive(false);
  holder.addComponent<EnableIT>().target = &controls;

  // These look-ups search under the switch object, so they work only after the touch buttons have
  // been moved there. A control the rig lacks leaves its handle empty.
  if (eng::Transform* fire = controls.transform().find("Fire")) hub.fireButton = &fire->gameObject();
  hub.jumpButtons = {&picture(world, "Jump Beside Fire", controls, {820, -300}, {110, 110}),
                     &picture(world, "Jump In Fire Place", controls, {780, -120}, {110, 110})};
  // Both pictures share one spot, as they are the two faces of one toggle. buildPanels adds the
  // buttons: the On picture sends true and the Off picture sends false.
  hub.autoFireToggleON = &picture(world, "Auto Fire On", controls, {880, 160}, {100, 60});
  hub.autoFireToggleOFF = &picture(world, "Auto Fire Off", controls, {880, 160}, {100, 60});
  hub.zoomButton = controls.transform().find("Zoom") ? &controls.transform().find("Zoom")->gameObject() : nullptr;
  hub.reloadButton = controls.transform().find("Reload") ? &controls.transform().find("Reload")->gameObject() : nullptr;
  hub.grenadeButton =
      controls.transform().find("Throw Grenade") ? &controls.transform().find("Throw Grenade")->gameObject() : nullptr;
  // Just a picture at this point; buildPanels reads this handle and adds the button that makes it
  // react to taps. The count label is its child, so it hides along with it.
  hub.healthReviveButton = &picture(world, "Health Kit Button", controls, {-860, 200}, {100, 100});
  hub.textData.healthKitText = &label(world, "Health Kit Count", *hub.healthReviveButton, {40, -40}, "5");
  hub.healthBar = picture(world, "Health Bar", controls, {-700, 480}, {400, 30}).getComponent<eng::Image>();
  hub.textData.gunNameText = &label(world, "Gun Name", controls, {760, -420}, "");

  // The classic counters (off in team deathmatch).
  GameObject& classic = hudItem(world, "Classic HUD", controls, {0, 480}, {600, 80});
  hub.notForTDMUI = &classic;
  hub.textData.levelText = &label(world, "Level Number", classic, {-160, 0}, "1");
  hub.textData.aIDeathCountText = &label(world, "Kill Counter", classic, {160, 0}, "0/0");

  // An empty holder with nothing under it here. It gives the hub something to switch for the modes
  // without the sniper controls.
  hub.notForSniperControl = &hudItem(world, "Classic Controls", controls, {0, 0}, {10, 10});
  // Starts off, and buildPanels later fills it with the zoom slider and the sniper fire buttons
  // while it is still inactive.
  GameObject& sniper = hudItem(world, "Sniper Controls", controls, {0, 0}, {10, 10});
  sniper.setActive(false);
  hub.sniperControl = &sniper;
  GameObject& sliderHint = picture(world, "Zoom Slider Pointer", sniper, {700, 0}, {80, 80});
  // Off in its own right as well as through its parent, so that showing the sniper controls
  // doesn't bring the hint up with them.
  sliderHint.setActive(false);
  hub.sliderTutorialPointer = &sliderHint;
  hub.sprintLockImage = &picture(world, "Sprint Lock", controls, {-620, -40}, {60, 60});
  hub.sprintLockImage->setActive(false);
  hub.SwipePointer = &picture(world, "Swipe Pointer", controls, {300, 0}, {120, 120});
  hub.SwipePointer->setActive(false);

  // Placed on the canvas and not under the switch object, so turning the controls off leaves the
  // indicators on. The canvas group still covers them.
  hub.offscreenHud = &hudItem(world, "Offscreen Indicators", hudCanvas, {0, 0}, {1920, 1080});
  // The two radars lie on the same spot and both start active; the hub holds them separately so
  // that one can be shown for the mode being played.
  hub.radarClassic = &picture(world, "Radar Classic", controls, {-800, 380}, {220, 220});
  hub.radarTDM = &picture(world, "Radar TDM", controls, {-800, 380}, {220, 220});
  if (eng::Transform* cross = hudCanvas.transform().find("Crosshair"))
    hub.crossHairCG = &cross->gameObject().addComponent<eng::CanvasGroup>();
}

// A button bound to one of the hub's named methods, optionally with a fixed
// argument, as a scene binds it.
eng::Button& hubButton(World& world, const char* name, GameObject& parent, eng::Vec2 position,
                       AccessibleObjectsHandler& hub, const char* method) {
  // The method is given as a string, so it must match a name the hub answers to. Renaming a hub
  // method means searching for its name here too, because the compiler sees no link between them.
  eng::Button& b = picture(world, name, parent, position, {220, 90}).addComponent<eng::Button>();
  b.onClick.bind(hub, method);
  return b;
}

// T decides the type of the argument the hub method receives. That is why callers write
// std::string("Home") and not a bare literal, which would be passed as a const char*; true arrives
// as a bool and a loop index as an int.
template <class T>
eng::Button& hubButton(World& world, const char* name, GameObject& parent, eng::Vec2 position,
                       AccessibleObjectsHandler& hub, const char* method, T argument) {
  eng::Button& b = picture(world, name, parent, position, {220, 90}).addComponent<eng::Button>();
  b.onClick.bind(hub, method, eng::Arg(argument));
  return b;
}

// The range is set before the callback is bound, so setting up the slider can't call the hub while
// the level is still being built. The default top of 1 suits volumes and sensitivities; the zoom
// slider passes its own.
eng::Slider& hubSlider(World& world, const char* name, GameObject& parent, eng::Vec2 position,
                       AccessibleObjectsHandler& hub, const char* method, float maxValue = 1.0f) {
  eng::Slider& s = hudItem(world, name, parent, position, {400, 40}).addComponent<eng::Slider>();
  s.setMaxValue(maxValue);
  s.onValueChanged.bind(hub, method);
  return s;
}

// A result panel: the animator on a holder that stays active, the content
// that slides in under it, and the statistics (element 3 the total, which
// counts up as the panel arrives).
GameplayAnimator& resultPanel(World& world, const char* name, GameObject& canvas,
                              std::vector<eng::Handle<eng::Text>>& stats) {
  // The animator can't sit on the object it hides: the content is inactive until the panel is
  // shown, while the holder stays active so that the animator can run and switch it on.
  GameObject& holder = hudItem(world, name, canvas, {0, 0}, {1920, 1080});
  GameplayAnimator& animator = holder.addComponent<GameplayAnimator>();
  GameObject& content = hudItem(world, (std::string(name) + " Content").c_str(), holder, {0, 0}, {1920, 1080});
  content.setActive(false);
  animator.parent = &content;
  eng::Image& dark = *picture(world, (std::string(name) + " Background").c_str(), content, {0, 0}, {1920, 1080})
                          .getComponent<eng::Image>();
  // Alpha 0 makes the full-screen background invisible at first; the animator gets the image and
  // can fade it in from there.
  dark.color = {0, 0, 0, 0};
  animator.bg = &dark;
  // Strip and body start beyond the right edge, which is at x = 960 on a canvas 1920 wide. The
  // strip's left side is at 2600 - 960 = 1640, and the body's at 2433 - 600 = 1833.
  animator.bgRect =
      picture(world, (std::string(name) + " Strip").c_str(), content, {2600, 0}, {1920, 200}).getComponent<eng::RectTransform>();
  GameObject& body = hudItem(world, (std::string(name) + " Body").c_str(), content, {2433, 0}, {1200, 900});
  animator.uiPanel = body.getComponent<eng::RectTransform>();
  // stats is one of the hub's own lists, passed by reference, so it is emptied first to keep the
  // indices at 0 to 3.
  stats.clear();
  // The rows stand 80 apart, at y = 200, 120, 40 and -40. The last one gets the count-up component
  // below, so this loop must make at least four.
  for (int i = 0; i < 4; ++i) {
    eng::Text& stat = label(world, (std::string(name) + " Stat " + std::to_string(i)).c_str(), body, {0, 200.0f - 80.0f * i}, "0");
    stats.emplace_back(&stat);
  }
  stats[3]->gameObject().addComponent<HR_CountAnimation>();
  return animator;
}

// The complete and failed panels the level's end slides in, and the
// pre-panels shown before them. Their buttons go to the result buttons'
// handler by name; the failed panel's skip asks for a video.
void buildResultPanels(World& world, GameObject& canvas, AccessibleObjectsHandler& hub) {
  // The complete and failed panels fill separate statistics lists of the hub, so the code that
  // shows a result has to write to the list of the panel it opens.
  GameplayAnimator& complete = resultPanel(world, "Level Complete Panel", canvas, hub.textData.statsText);
  hub.uIPanels.levelCompletePanel = &complete;
  GameObject& completeBody = complete.uiPanel->gameObject();
  eng::Button& next = hubButton(world, "Next", completeBody, {300, -360}, hub, "GamePlayButtonsHandler", std::string("Next"));
  eng::Button& home = hubButton(world, "Home", completeBody, {-300, -360}, hub, "GamePlayButtonsHandler", std::string("Home"));
  eng::Button& restart =
      hubButton(world, "Restart", completeBody, {0, -360}, hub, "GamePlayButtonsHandler", std::string("Restart"));
  eng::Button& twice =
      hubButton(world, "DoubleReward", completeBody, {0, -240}, hub, "GamePlayButtonsHandler", std::string("DoubleReward"));
  // The large button lies where Restart is and sends the same "Next" as the small one. It starts
  // hidden, and SetNextButtonPos below gets both, along with Restart, Home and the video button,
  // to arrange them.
  eng::Button& nextLarge =
      hubButton(world, "Next Large", completeBody, {0, -360}, hub, "GamePlayButtonsHandler", std::string("Next"));
  nextLarge.gameObject().setActive(false);
  // The hidden large button is in the list too, so whatever the animator does to its buttons also
  // covers the layout that uses it.
  complete.fail_CompleteButtons = {&next, &home, &restart, &twice, &nextLarge};
  SetNextButtonPos& layout = completeBody.addComponent<SetNextButtonPos>();
  layout.nextButton = &next.gameObject();
  layout.nextButtonLarge = &nextLarge.gameObject();
  layout.restartButton = &restart.gameObject();
  layout.homeButton = &home.gameObject();
  layout.watchVideoButton = &twice.gameObject();
  // Off until the layout component, which holds it as its tutorialPanel, has a use for it.
  GameObject& hint = picture(world, "TDM Hint", completeBody, {0, 360}, {800, 120});
  hint.setActive(false);
  layout.tutorialPanel = &hint;
  // The notice for a reward video that can't be shown. The skip, health-kit and save-life panels
  // have one of their own, each starting hidden and kept in the hub's textData.
  GameObject& notice = picture(world, "Double Reward No Video", completeBody, {0, -160}, {600, 80});
  notice.setActive(false);
  hub.textData.doubleReward_VideoNotFound = &notice;
  StarsManager& stars = completeBody.addComponent<StarsManager>();
  stars.star1 = &picture(world, "Star 1", completeBody, {-150, 320}, {100, 100});
  stars.star2 = &picture(world, "Star 2", completeBody, {0, 340}, {100, 100});
  stars.star3 = &picture(world, "Star 3", completeBody, {150, 320}, {100, 100});

  GameplayAnimator& failed = resultPanel(world, "Level Failed Panel", canvas, hub.textData.statsTextLevelFailed);
  hub.uIPanels.levelFailedPanel = &failed;
  GameObject& failedBody = failed.uiPanel->gameObject();
  // Skip calls its own hub method, unlike Home and Restart, which share one handler and are told
  // apart by their string. The hub keeps the Button, while the animator keeps the object.
  eng::Button& skip = hubButton(world, "Skip Level", failedBody, {0, -240}, hub, "SkipLevelButton");
  hub.skipLevelButton = &skip;
  failed.skipLevelButton = &skip.gameObject();
  failed.fail_CompleteButtons = {
      &hubButton(world, "Failed Home", failedBody, {-300, -360}, hub, "GamePlayButtonsHandler", std::string("Home")),
      &hubButton(world, "Failed Restart", failedBody, {300, -360}, hub, "GamePlayButtonsHandler", std::string("Restart")),
      &skip};
  GameObject& failNotice = picture(world, "Skip No Video", failedBody, {0, -160}, {600, 80});
  failNotice.setActive(false);
  hub.textData.fail_VideoNotFound = &failNotice;
  // This copies the handles, so both lists must be complete by now: five from the complete panel
  // and three from the failed one make eight. A button added to either list later would be missing
  // here.
  hub.vulnerableButtons = {complete.fail_CompleteButtons.begin(), complete.fail_CompleteButtons.end()};
  hub.vulnerableButtons.insert(hub.vulnerableButtons.end(), failed.fail_CompleteButtons.begin(),
                               failed.fail_CompleteButtons.end());

  // The pre-panels and the fade are plain full-size pictures without an animator, so they are
  // shown by switching them on.
  GameObject& preComplete = picture(world, "Pre Complete Panel", canvas, {0, 0}, {1920, 1080});
  preComplete.setActive(false);
  hub.uIPanels.preCompletePanel = &preComplete;
  GameObject& preFailed = picture(world, "Pre Failed Panel", canvas, {0, 0}, {1920, 1080});
  preFailed.setActive(false);
  hub.uIPanels.preFailedPanel = &preFailed;
  GameObject& fade = picture(world, "Pre Failed Fade", canvas, {0, 0}, {1920, 1080});
  fade.setActive(false);
  hub.preFailedFadeCanvas = &fade;
}

// The in-play panels over the HUD, on a canvas of their own so that they take
// taps while the HUD's canvas group is off: the pause panel with the in-level
// settings, the health-kit and grenade offers and the save-life panel. The
// pause button and the health-kit button of the HUD come alive here too.
void buildPanels(World& world, GameObject& root, GameObject& controls, AccessibleObjectsHandler& hub) {
  // Must come before the pause panel is made, because its animator copies hub.pauseButton further
  // down. A rig without a Pause control leaves that handle empty.
  if (eng::Transform* pause = controls.transform().find("Pause")) {
    eng::Button& b = pause->gameObject().addComponent<eng::Button>();
    b.onClick.bind(hub, "Paused");
    hub.pauseButton = &b;
  }
  // Depends on buildHud, which made the picture and stored it in the hub.
  if (GameObject* kit = hub.healthReviveButton.get()) kit->addComponent<eng::Button>().onClick.bind(hub, "HealthReviveButton");
  // The shotgun's own fire button: a press with a soldier under the
  // crosshair is the shotgun's instant kill.
  picture(world, "Shotgun Fire", controls, {780, -40}, {110, 110})
      .addComponent<eng::Button>()
      .onClick.bind(hub, "ShotGunCustomFire");
  if (GameObject* on = hub.autoFireToggleON.get()) on->addComponent<eng::Button>().onClick.bind(hub, "AutoFireToggle", eng::Arg(true));
  if (GameObject* off = hub.autoFireToggleOFF.get())
    off->addComponent<eng::Button>().onClick.bind(hub, "AutoFireToggle", eng::Arg(false));
  // The sniper zoom slider: each whole step of its value picks a field of
  // view (degrees; the table is authored for this project).
  if (GameObject* sniper = hub.sniperControl.get()) {
    // The list has to be filled before the slider is made, since the slider's top is the last
    // index. With five entries it runs to 4: value 0 means 40 degrees, value 3 means 12 and value
    // 4 means 8, the closest zoom.
    hub.zoomFovList = {40.0f, 30.0f, 20.0f, 12.0f, 8.0f};
    hub.sniperZoomSlider = &hubSlider(world, "ZoomSlider", *sniper, {700, 0}, hub, "zoomDeltaSlider",
                                      static_cast<float>(hub.zoomFovList.size() - 1));
    hub.sniperFireButton = &picture(world, "Sniper Fire Right", *sniper, {780, -120}, {140, 140});
    hub.sniperFireButtonLeft = &picture(world, "Sniper Fire Left", *sniper, {-780, -120}, {140, 140});
    hub.fireButtonRightPointer = &picture(world, "Sniper Fire Right Pointer", *sniper, {780, -20}, {80, 80});
    hub.fireButtonLeftPointer = &picture(world, "Sniper Fire Left Pointer", *sniper, {-780, -20}, {80, 80});
    // These four stay off when the sniper controls are switched on, so the hub can show the right
    // or the left fire button, each with its own pointer.
    for (GameObject* part : {hub.sniperFireButton.get(), hub.sniperFireButtonLeft.get(), hub.fireButtonRightPointer.get(),
                             hub.fireButtonLeftPointer.get()})
      part->setActive(false);
  }
  // The melee shortcuts.
  hubButton(world, "Knife Button", controls, {420, -300}, hub, "selectKnife");
  hubButton(world, "Sword Button", controls, {420, -200}, hub, "selectSword");
  hubButton(world, "Pan Button", controls, {420, -100}, hub, "selectPan");
  // Both sticks occupy the same place and just the normal one starts visible. The layout editor
  // takes that one, through hub.normalJoyStick, as an editable control.
  hub.sprintJoystick = &picture(world, "Sprint Stick", controls, {-700, -300}, {260, 260});
  hub.sprintJoystick->setActive(false);
  hub.normalJoyStick = &picture(world, "Move Stick", controls, {-700, -300}, {260, 260});

  // The name is part of the path by which buildLayoutEditor finds the pause body, as are the names
  // of the pause panel, its content and its body. Renaming one without changing that path leaves
  // the pause panel without its layout button.
  GameObject& canvas = world.create("Panels Canvas", &root.transform());
  canvas.setLayer(kUiLayer);
  // The canvases stack by this number: these panels at 10, the level-end panels at 20 and the
  // layout editor at 30.
  canvas.addComponent<eng::Canvas>().sortingOrder = 10;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  // The death fade leads into the loss sequence after the HUD's canvas is
  // switched off (giving up the revive does that): it lives here instead.
  if (const FPSPlayer* player = hub.playerData.fpsPlayerScript.get())
    if (GameObject* fade = player->levelLoadFadeObj.get()) fade->transform().setParent(&canvas.transform(), false);

  // The pause panel: its animator stays on the holder; the content under it
  // waits off screen until the panel slides in.
  GameObject& holder = hudItem(world, "Pause Panel", canvas, {0, 0}, {1920, 1080});
  // The same arrangement as in resultPanel: an active holder, inactive content, a transparent
  // background, and a strip and body that wait to the right of the screen.
  GameplayAnimator& animator = holder.addComponent<GameplayAnimator>();
  GameObject& content = hudItem(world, "Pause Panel Content", holder, {0, 0}, {1920, 1080});
  content.setActive(false);
  animator.parent = &content;
  eng::Image& dark = *picture(world, "Pause Background", content, {0, 0}, {1920, 1080}).getComponent<eng::Image>();
  dark.color = {0, 0, 0, 0};
  animator.bg = &dark;
  animator.bgRect = picture(world, "Pause Strip", content, {2600, 0}, {1920, 200}).getComponent<eng::RectTransform>();
  GameObject& body = hudItem(world, "Pause Body", content, {2433, 0}, {1200, 900});
  animator.uiPanel = body.getComponent<eng::RectTransform>();
  // Copied from the hub, so it is empty when the rig had no Pause control.
  animator.pauseButton = hub.pauseButton;
  hub.uIPanels.pausePanel = &animator;
  // "Resume" toggles the pause back; the result buttons' handler takes the
  // panel's "Home" and "Restart".
  animator.fail_CompleteButtons = {&hubButton(world, "Resume", body, {0, 320}, hub, "Paused"),
                                   &hubButton(world, "Pause Home", body, {-300, -360}, hub, "GamePlayButtonsHandler", std::string("Home")),
                                   &hubButton(world, "Pause Restart", body, {300, -360}, hub, "GamePlayButtonsHandler", std::string("Restart"))};
  // In team deathmatch the panel keeps only "Home", in the restart button's place.
  SetTDMPausePanel& tdmPause = content.addComponent<SetTDMPausePanel>();
  // The indices follow the order of the list above: 0 is Resume, 1 is Home and 2 is Restart.
  // Reordering that list would hand this component the wrong buttons without any error.
  tdmPause.resumeBtn = &animator.fail_CompleteButtons[0]->gameObject();
  tdmPause.homeBtn = &animator.fail_CompleteButtons[1]->gameObject();
  tdmPause.restartBtn = &animator.fail_CompleteButtons[2]->gameObject();

  hub.sensitivitySlider = &hubSlider(world, "SensitivitySlider", body, {0, 200}, hub, "SensitivityHandler");
  hub.sensitivityScopeSlider = &hubSlider(world, "ScopeSensitivitySlider", body, {0, 130}, hub, "SensitivityScopeHandler");
  hub.soundSlider = &hubSlider(world, "SoundSlider", body, {0, 60}, hub, "Sound_Controller");
  hub.musicSlider = &hubSlider(world, "MusicSlider", body, {0, -10}, hub, "Music_Controller");
  // On and Off are separate buttons that call one method with true or false. The marks beside them
  // are plain pictures the hub can switch to show which state holds.
  hubButton(world, "Sound On", body, {-420, 60}, hub, "soundOnOff", true);
  hubButton(world, "Sound Off", body, {420, 60}, hub, "soundOnOff", false);
  hubButton(world, "Music On", body, {-420, -10}, hub, "musicOnOff", true);
  hubButton(world, "Music Off", body, {420, -10}, hub, "musicOnOff", false);
  hub.soundOnButtonDisplay = &picture(world, "Sound On Mark", body, {-520, 60}, {40, 40});
  hub.soundOffButtonDisplay = &picture(world, "Sound Off Mark", body, {520, 60}, {40, 40});
  hub.musicOnButtonDisplay = &picture(world, "Music On Mark", body, {-520, -10}, {40, 40});
  hub.musicOffButtonDisplay = &picture(world, "Music Off Mark", body, {520, -10}, {40, 40});
  const char* graphics[] = {"Graphics Low", "Graphics Medium", "Graphics High"};
  // The list is emptied first so that the mark at index n belongs to quality level n.
  hub.qualityImages.clear();
  for (int level = 0; level < 3; ++level) {
    // The loop index is both the argument the handler gets and the position of the mark, so
    // Graphics Medium sends 1 and its mark is qualityImages[1]. The buttons stand at x = -300, 0
    // and 300.
    hubButton(world, graphics[level], body, {-300.0f + 300.0f * level, -160}, hub, "QualitySettingsHandler", level);
    hub.qualityImages.emplace_back(
        &picture(world, (std::string(graphics[level]) + " Mark").c_str(), body, {-300.0f + 300.0f * level, -220}, {40, 40}));
  }

  // The offers: a health kit or grenades for a video, or back to play.
  GameObject& kitOffer = picture(world, "Get Health Kit Panel", canvas, {0, 0}, {900, 600});
  // Both offers follow one pattern: a hidden panel with one button that asks for a video and one
  // that closes it. The hub opens them through its uIPanels handles.
  kitOffer.setActive(false);
  hub.uIPanels.getHealthKitPanel = &kitOffer;
  hubButton(world, "Health Kit Video", kitOffer, {-200, -200}, hub, "GetHealthKitWithVideoButton");
  hubButton(world, "Close Health Kit Offer", kitOffer, {200, -200}, hub, "CloseGetHealthPanel");
  GameObject& kitNotice = picture(world, "Health Kit No Video", kitOffer, {0, 100}, {600, 80});
  kitNotice.setActive(false);
  hub.textData.getHealthKit_VideoNotFound = &kitNotice;
  GameObject& grenadeOffer = picture(world, "Get Grenade Panel", canvas, {0, 0}, {900, 600});
  grenadeOffer.setActive(false);
  hub.uIPanels.getGrenadePanel = &grenadeOffer;
  hubButton(world, "Grenade Video", grenadeOffer, {-200, -200}, hub, "GetGrenadeWithVideoButton");
  hubButton(world, "Close Grenade Offer", grenadeOffer, {200, -200}, hub, "CloseGetGrenadePanel");

  // The save-life panel: its count-down runs on real time (the game stands
  // still meanwhile) and, run out, gives the life up as the panel's give-up
  // button does. The 5 s count-down is authored for this project.
  GameObject& saveLife = picture(world, "Save Life Panel", canvas, {0, 0}, {900, 600});
  saveLife.setActive(false);
  hub.uIPanels.saveLifePanel = &saveLife;
  hubButton(world, "Save Me", saveLife, {0, -120}, hub, "SaveMe");
  hubButton(world, "Let Me Die", saveLife, {0, -240}, hub, "LetMeDie");
  GameObject& lifeNotice = picture(world, "Save Life No Video", saveLife, {0, 200}, {600, 80});
  lifeNotice.setActive(false);
  hub.textData.saveLife_VideoNotFound = &lifeNotice;
  GameObject& countDown = picture(world, "Save Life Count Down", saveLife, {0, 60}, {600, 40});
  // The controller is made in code, with one layer and one state. The state's event calls
  // invokeEvent by name, and the MethodAttachment added to the same object below passes that on to
  // the hub's LetMeDie, the method the give-up button calls.
  auto clock = std::make_shared<eng::AnimatorController>();
  clock->name = "Save Life Count Down";
  clock->layers = {{.states = {{.name = "CountDown", .length = 5.0f, .events = {{.time = 1.0f, .method = "invokeEvent"}}}}}};
  eng::Animator& countDownAnimator = countDown.addComponent<eng::Animator>(clock);
  countDownAnimator.updateMode = eng::Animator::UpdateMode::UnscaledTime;
  // Must stay on the object that has the animator, as that is where the event's method is looked
  // for.
  countDown.addComponent<MethodAttachment>().method.bind(hub, "LetMeDie");
  hub.saveLifeSliderAnimator = &countDownAnimator;

  // The counter sits on the offer panel itself, so it wakes with the panel and not before.
  SetGrenades& grenadeCount = grenadeOffer.addComponent<SetGrenades>();
  grenadeCount.grenadeText = &label(world, "Grenade Count", grenadeOffer, {0, 100}, "0");
  // The result panels share this canvas, and so still show and take taps when the HUD's canvas
  // group is off.
  buildResultPanels(world, canvas, hub);
}

// The classic kill camera, off until the hub shows it: the rig (camera with
// the gun model holder), the bullet with its models and trails, the rotation
// the rig may turn to, and the marker of the last hit point. One gun and one
// bullet model per gun index of the inventory.
void killCamera(World& world, GameObject& root, AccessibleObjectsHandler& hub) {
  // The system is switched off before anything is added, so the camera and the sound below it stay
  // idle until the hub turns this one object on.
  GameObject& system = world.create(kKillCameraObject, &root.transform());
  system.setActive(false);
  ActionCamController& controller = system.addComponent<ActionCamController>();

  GameObject& rig = world.create("Action Camera", &system.transform());
  // The camera hangs under the rig and the gun holder under the camera: turning the rig moves the
  // view, and the gun stays in place within it.
  GameObject& cam = world.create("Action Camera View", &rig.transform());
  cam.addComponent<eng::Camera>().fieldOfView = 55.0f;
  GameObject& holder = world.create("Action Gun Holder", &cam.transform());
  holder.transform().setLocalPosition({0.2f, -0.2f, 0.5f});
  controller.actionCamera = &rig.transform();

  GameObject& bulletObject = world.create("Action Bullet", &system.transform());
  // Just ahead of the gun's muzzle.
  bulletObject.transform().setLocalPosition({0.2f, -0.15f, 1.0f});
  // The sound belongs to the bullet and so moves with it. It doesn't start by itself; the bullet
  // component gets the source and decides when to play it.
  eng::AudioSource& swim = bulletObject.addComponent<eng::AudioSource>();
  swim.playOnAwake = false;
  swim.setClip(eng::AudioClip("bullet_swim", 4.0f));
  ActionCamBullet& bullet = bulletObject.addComponent<ActionCamBullet>();
  bullet.bulletSwimAudiosource = &swim;
  // Authored for this project: metres per second before the camera slows it.
  bullet.speed = 20.0f;
  controller.acb = &bullet;

  // Needs hub.playerData.playerWeaponScript to be set already. Without an inventory the count is 0
  // and both model lists stay empty.
  const PlayerWeapons* inventory = hub.playerData.playerWeaponScript.get();
  const size_t guns = inventory ? inventory->weaponOrder.size() : 0;
  // An empty slot still gets a gun and a bullet model, named "Empty", so that guns[n] and
  // bullets[n] match weaponOrder[n]. If slot 2 were skipped, the gun in slot 3 would appear with
  // index 2, and so on for the rest.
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
  // Unlike the models above, these three trail parts start active. They are children of the bullet
  // and fly with it.
  controller.circles = &world.create("Bullet Circles", &bulletObject.transform());
  controller.crown = &world.create("Bullet Crown", &bulletObject.transform());
  controller.trailWaves = &world.create("Bullet Trail Waves", &bulletObject.transform());

  GameObject& turn = world.create("Action Camera Rotation", &system.transform());
  // The reference is a transform of its own, turned by -30 about the vertical axis, so the
  // controller can read a target rotation from it without the rig being turned yet.
  turn.transform().setLocalRotation(eng::math::euler(0.0f, -30.0f, 0.0f));
  controller.actionCameraRotationRef = &turn.transform();
  controller.addRotation = true;
  // Kept under the system and not under the bullet: a marker of the last target must not be
  // carried along by the flight.
  controller.lastBulletTargetRefCube = &world.create("Last Bullet Target", &system.transform()).transform();

  hub.playerData.actionCamSystem = &system;
  hub.playerData.actionCamBulletComponent = &bullet;
}

// Unlike hubButton this binds nothing, so the caller can choose another target; the layout
// editor's buttons call its ResetUI, not the hub.
eng::Button& button(World& world, const char* name, GameObject& parent, eng::Vec2 position) {
  GameObject& o = picture(world, name, parent, position, {240, 90});
  return o.addComponent<eng::Button>();
}

// A cover for the whole canvas that starts hidden. Whoever shows it needs just the object, which
// the callers below store in the hub.
GameObject& panel(World& world, const char* name, GameObject& parent) {
  GameObject& o = picture(world, name, parent, {0, 0}, {1920, 1080});
  o.setActive(false);
  return o;
}

// What the level's end shows besides the complete and failed panels: the
// gift-gun progress and reward panels, the loading cover of a leave and the
// rate panel, on a canvas above the HUD.
void buildLevelEndPanels(World& world, GameObject& root, AccessibleObjectsHandler& hub) {
  GameObject& canvas = world.create("Result Canvas", &root.transform());
  canvas.setLayer(kUiLayer);
  // Higher than the 10 of the panels canvas, so the gift, rating and loading panels cover the
  // result panels they follow.
  canvas.addComponent<eng::Canvas>().sortingOrder = 20;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});

  GameObject& progress = panel(world, "Gun Reward Progress Panel", canvas);
  giftGunsProgress& gift = progress.addComponent<giftGunsProgress>();
  gift.progressText = &label(world, "Gift Progress", progress, {0, -200}, "");
  gift.msgText = &label(world, "Gift Message", progress, {0, -280}, "");
  gift.gunName = &label(world, "Gift Gun Name", progress, {0, 260}, "");
  // No callback is bound, as this slider is a progress bar that the component fills and not
  // something the player's drag should report.
  gift.progressSlider = &hudItem(world, "Gift Bar", progress, {0, -120}, {600, 40}).addComponent<eng::Slider>();
  gift.rewardSFXClip = eng::AudioClip("gift bar filled", 0.8f);
  gift.progressFillingTime = 1.0f;
  // One hidden picture per entry of the plan, in the plan's order, so the index of a gift in kPlan
  // is also the index of its picture. All lie on one spot, so one should be shown at a time.
  for (const giftGunsProgress::Gift& g : giftGunsProgress::kPlan) {
    GameObject& gun = picture(world, std::string(g.gun).c_str(), progress, {0, 100}, {400, 200});
    gun.setActive(false);
    gift.guns.emplace_back(&gun);
  }
  hub.uIPanels.gunRewardProgressPanel = &progress;

  GameObject& reward = panel(world, "Gun Reward Panel", canvas);
  // Claiming goes to the reward handler, while declining goes on to the normal end of the level
  // through LevelCompleted.
  button(world, "Claim Gun", reward, {-200, -300}).onClick.bind(hub, "GameplayRewardHandler");
  button(world, "No Thanks", reward, {200, -300}).onClick.bind(hub, "LevelCompleted");
  hub.uIPanels.gunRewardPanel = &reward;
  // The claim leaves the level behind the whole canvas.
  hub.allCanvasParent = &panel(world, "All Canvas Cover", canvas);

  hub.uIPanels.LoadingPanelForRestart = &panel(world, "Loading Panel For Restart", canvas);

  GameObject& rate = panel(world, "Rate Us Panel", canvas);
  hub.uIPanels.rateUSPanel = &rate;
  GameObject& starRow = hudItem(world, "Stars", rate, {0, 100}, {600, 100});
  hub.starsParent = &starRow;
  // The stars stand 120 apart, from x = -240 to 240. The handler gets the number of stars, 1 to 5,
  // while hub.stars counts from 0, so rating n matches stars[n - 1].
  for (int i = 0; i < 5; ++i) {
    eng::Button& star = button(world, fmt::format("Star {}", i + 1).c_str(), starRow, {-240.0f + 120 * i, 0});
    star.onClick.bind(hub, "StarsHandler", i + 1);
    hub.stars.emplace_back(&star.gameObject());
  }
  eng::Button& rateButton = button(world, result_buttons::kRateUS, rate, {200, -300});
  // The button's name and the string the handler receives come from one constant, so they can't
  // drift apart. It is wrapped in std::string for the type of the argument.
  rateButton.onClick.bind(hub, "GamePlayButtonsHandler", std::string(result_buttons::kRateUS));
  hub.rateUSButton = &rateButton.gameObject();
  eng::Button& thanks = button(world, result_buttons::kThanks, rate, {-200, -300});
  thanks.onClick.bind(hub, "GamePlayButtonsHandler", std::string(result_buttons::kThanks));
  hub.thanksButton = &thanks.gameObject();
  hub.feedBackText = &label(world, "Feedback", rate, {0, -150}, "");
}

// The touch-control layout editor, over everything and off until the pause
// panel's "Layout Editor" opens it: a copy of each editable HUD control
// under the same object name (so both share the stored layout), which a
// finger pans, pinches or double-taps and a tap selects for the scale
// slider; the banner area no control may be moved onto; the reset and
// close buttons. The HUD's controls take the stored layout each time they
// are switched on, and the first time in their mode they snapshot the
// first layout.
void buildLayoutEditor(World& world, GameObject& root, GameObject& controls, AccessibleObjectsHandler& hub) {
  // The mode is read while the copy is being built, so it must have been chosen before then.
  // Classic is the fallback. Boss mode is recognised by a live BossModeOrganizer and not by a
  // number, and is tested last, so mode 2 or 3 wins over it.
  ResetUI::currentMod mod = ResetUI::currentMod::Classic_Mod;
  if (LevelSelectionHandlerV2::modeSelected == 2)
    mod = ResetUI::currentMod::tdm_Mod;
  else if (LevelSelectionHandlerV2::modeSelected == kSniperMode)
    mod = ResetUI::currentMod::Snipermod_Mod;
  else if (BossModeOrganizer::instance)
    mod = ResetUI::currentMod::Boss_Mod;

  // Just the touch buttons directly under the switch object qualify, plus the movement stick,
  // which has no TouchButton and is added by hand. Buttons made with picture, such as the knife or
  // the health kit, stay fixed.
  std::vector<GameObject*> editable;
  for (eng::Transform* child : controls.transform().children())
    if (child->gameObject().getComponent<eng::TouchButton>()) editable.push_back(&child->gameObject());
  if (GameObject* stick = hub.normalJoyStick.get()) editable.push_back(stick);
  // Two ResetUI components take part: this one on the HUD's controls and another on the editor.
  // Both get the same mode and draggables with the same names, in the same order.
  ResetUI& hudLayout = controls.addComponent<ResetUI>();
  hudLayout.selectedMod = mod;
  hudLayout.initFromThisPanel = true;
  for (GameObject* o : editable) {
    UIDraggable& d = o->addComponent<UIDraggable>();
    d.buttonNameToBeDisplayed = o->name;
    hudLayout.uiDraggables.emplace_back(&d);
  }

  // Made under the root with a canvas of its own, so switching the HUD or the panels canvas off
  // doesn't take the editor with it.
  GameObject& panel = hudItem(world, kLayoutEditorPanel, root, {0, 0}, {1920, 1080});
  panel.setActive(false);
  panel.addComponent<eng::Canvas>().sortingOrder = 30;
  CustomUIManager& manager = panel.addComponent<CustomUIManager>();
  ResetUI& editorLayout = panel.addComponent<ResetUI>();
  editorLayout.selectedMod = mod;
  editorLayout.setRectTransform(panel.getComponent<eng::RectTransform>());
  // Black at 0.6 alpha dims the game behind the editor but leaves it visible.
  picture(world, "Layout Editor Background", panel, {0, 0}, {1920, 1080}).getComponent<eng::Image>()->color = {0, 0, 0, 0.6f};
  GameObject& area = hudItem(world, "Layout Editor Controls", panel, {0, 0}, {1920, 1080});
  for (GameObject* o : editable) {
    // Each copy starts from the control's place and size as built, so an editable control must
    // have a RectTransform.
    const eng::RectTransform* from = o->getComponent<eng::RectTransform>();
    GameObject& copy = picture(world, o->name.c_str(), area, from->anchoredPosition(), from->sizeDelta());
    // The frame is 20 larger than the control in both directions, which leaves 10 on each side: a
    // control of 110 by 110 gets one of 130 by 130. Being a child of the copy, it moves and scales
    // with it.
    eng::Image& highlight =
        *picture(world, (o->name + " Highlight").c_str(), copy, {0, 0}, from->sizeDelta() + eng::Vec2(20, 20))
             .getComponent<eng::Image>();
    // The frame covers the whole copy, so it must let touches through or the copy's gestures and
    // button would never get them. It stays disabled until its control is selected.
    highlight.raycastTarget = false;
    highlight.setEnabled(false);
    UIDraggable& d = copy.addComponent<UIDraggable>();
    d.buttonNameToBeDisplayed = o->name;
    copy.addComponent<LayoutGestureHandler>();
    // A tap passes this copy's own highlight to its own draggable, so the selection knows which
    // frame to show without searching for it.
    copy.addComponent<eng::Button>().onClick.bind(d, "selectElement", eng::Arg(&highlight));
    editorLayout.uiDraggables.emplace_back(&d);
  }
  // Every candidate place or scale is tried on the dummy first.
  manager.dummyRectTransform = hudItem(world, "Layout Dummy", area, {0, 0}, {100, 100}).getComponent<eng::RectTransform>();
  eng::Image& banner = *picture(world, "Layout Banner Area", panel, {0, 480}, {880, 120}).getComponent<eng::Image>();
  // The area is there for its rectangle, which the manager compares against, and must not swallow
  // touches.
  banner.raycastTarget = false;
  manager.bannerRect = banner.gameObject().getComponent<eng::RectTransform>();

  GameObject& scaleLabel = hudItem(world, "Layout Selected Control", panel, {0, -300}, {600, 60});
  manager.selectedButtonNameText = &scaleLabel.addComponent<eng::Text>();
  GameObject& percent = hudItem(world, "Layout Scale Percent", panel, {360, -360}, {160, 60});
  manager.scalePercentText = &percent.addComponent<eng::Text>();
  eng::Slider& slider = hudItem(world, kLayoutScaleSlider, panel, {0, -360}, {500, 40}).addComponent<eng::Slider>();
  // A control can be scaled from half to twice its size. The value is set to 1, its normal scale,
  // before the callbacks are bound and without notice, because no control is selected yet.
  slider.setMinValue(0.5f);
  slider.setMaxValue(2.0f);
  slider.setValueWithoutNotify(1.0f);
  // The scale follows the finger while the slider moves, and the release is reported separately so
  // that the manager can finish the change once per drag.
  slider.onValueChanged.bind(manager, "setCurrentElementScale");
  slider.onPointerUp.bind(manager, "sliderPointerUp");
  manager.scalingSlider = &slider;
  // Name, percentage and slider mean nothing until a control is selected, so they start hidden
  // together.
  for (GameObject* part : {&scaleLabel, &percent, &slider.gameObject()}) part->setActive(false);
  // Reset and close act on the editor's ResetUI and not on the one on the HUD's controls.
  button(world, "Reset Layout", panel, {-300, -460}).onClick.bind(editorLayout, "resetUI");
  button(world, "Close Layout Editor", panel, {300, -460}).onClick.bind(editorLayout, "closeCustomUIPanel");
  // The pause panel's way in.
  if (eng::Transform* body = root.transform().find("Panels Canvas/Pause Panel/Pause Panel Content/Pause Body"))
    button(world, kLayoutEditorButton, body->gameObject(), {0, -260}).onClick.bind(editorLayout, "openCustomUIPanel");
}

// Makes one complete copy. classicSoldiers gives the hub one entry per classic level; in sniper
// mode it is replaced by kSniperLevels zeros, since the size of the list is what bounds the levels
// there. The mode is read on each run, so copies made in different modes differ.
GameObject& buildGamePlay(World& world, const RangeProps& props, const std::vector<int>& classicSoldiers) {
  GameObject& root = world.create(kGamePlayTemplate);
  // Off until the level switches the copy on.
  root.setActive(false);

  GameObject& device = world.create("Device Info", &root.transform());
  device.addComponent<deviceinfo>();
  world.create("NPC Manager", &root.transform()).addComponent<NPCRegistry>();
  objectPool(world, root);

  // The rig is built on its own and then hung under the root with its local placement kept. The
  // five look-ups that follow throw if the rig's object names have changed.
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
  // The source goes through the sounds mixer's group, as the kill stings do, so both follow the
  // volume of that mixer.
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

  // These fields must be set before the builders below run: killCamera reads the inventory from
  // playerWeaponScript, and buildPanels reads the death fade from fpsPlayerScript.
  hub.playerData.player = &rig;
  hub.playerData.fpsPlayerScript = body.getComponent<FPSPlayer>();
  hub.playerData.playerWeaponScript = weapons.getComponent<PlayerWeapons>();
  // The link runs both ways: the hub holds the inventory and the inventory holds the hub. The rig
  // must therefore have a PlayerWeapons on its weapons object.
  weapons.getComponent<PlayerWeapons>()->accessibleObjectsHandlerComponent = &hub;
  hub.playerData.mainCamera = camera.getComponent<eng::Camera>();
  if (eng::Transform* weaponCam = camera.transform().find("Weapon Camera"))
    hub.playerData.weaponCamera = weaponCam->gameObject().getComponent<eng::Camera>();
  hub.playerData.footstepsComponent = body.getComponent<Footsteps>();
  hub.smoothCamComponent = look.getComponent<SmoothMouseLook>();
  hub.weaponCustomScript = weapons.getComponent<WeaponCustomScript>();
  // The search includes inactive children, as the pivot may be on a part that is switched off at
  // this point. Without one the hub's handle stays empty.
  if (const WeaponPivot* pivot = camera.getComponentInChildren<WeaponPivot>(true)) hub.weaponPivot = &pivot->transform();
  hub.hsc = hudCanvas.getComponent<HeadShotController>();
  if (eng::Transform* frag = weapons.transform().find("Weapon Holder/Frag Grenade"))
    hub.grenade = frag->gameObject().getComponent<WeaponBehavior>();
  // buildHud comes first because it makes the controls object that the two look-ups by
  // kHudControls below depend on.
  buildHud(world, hudCanvas, hub);
  killCamera(world, root, hub);
  if (eng::Transform* controls = hudCanvas.transform().find(kHudControls)) buildPanels(world, root, controls->gameObject(), hub);
  buildLevelEndPanels(world, root, hub);
  addDeveloperPanel(world, root);
  // Must follow buildPanels, which makes the movement stick and the pause body this step needs,
  // and buildHud, which gathers the touch buttons.
  if (eng::Transform* controls = hudCanvas.transform().find(kHudControls)) buildLayoutEditor(world, root, controls->gameObject(), hub);
  // The waves' soldiers; the gift-gun reward panel shows only when a win
  // grants a gift gun.
  hub.levelsData.aISoldier = {kSoldierTemplate};
  hub.shouldActivateGameplayRewardPanel = false;

  // Gun images by gun index: weapon selection shows the image's name as
  // the gun's name.
  GameObject& gunImages = hudItem(world, "Gun Images", hudCanvas, {760, -360}, {200, 80});
  if (const PlayerWeapons* inventory = hub.playerData.playerWeaponScript.get())
    for (const eng::Handle<GameObject>& gun : inventory->weaponOrder) {
      // An empty slot gets an image named "Empty" for the same reason as in killCamera:
      // gunImages[n] has to belong to gun n of the inventory.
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
  // The profile is shared and not copied: the configuration list and nav.minimapProfile below hold
  // the same object, so a change made through one is seen through the other.
  auto profile = std::make_shared<eng::MinimapProfile>();
  profile->name = "Classic Map";
  profile->mapTexture = "minimap_classic";
  for (const char* layer : {"Level (2)", "Level (3)", "Level (4)", "Level (5)"}) {
    GameObject& overlay = world.create(std::string("Minimap ") + layer, &radar.transform());
    // The overlays start hidden and the profile keeps a handle with each layer's name, so a level
    // shows its own by name.
    overlay.setActive(false);
    profile->customLayers.push_back({layer, &overlay});
  }
  nav.sceneConfigurations.push_back({"Map_v2_", profile});
  // The team deathmatch maps are added after the classic one, each moved out of the temporary
  // list. The classic profile remains the starting one in every mode.
  for (eng::HudSceneConfiguration& map : tdmMinimapConfigurations()) nav.sceneConfigurations.push_back(std::move(map));
  nav.minimapProfile = profile;

  // The last-level bound of "Next" and "Home": the mode's length.
  if (LevelSelectionHandlerV2::modeSelected == kSniperMode)
    hub.levelsData.soldiersCount.assign(static_cast<size_t>(kSniperLevels), 0);
  else
    hub.levelsData.soldiersCount = classicSoldiers;
  return root;
}

}  // namespace

// The pool's templates are defined first, because the object pool in each copy names them. Nothing
// of the level is built here; that happens when the template is used.
void defineGamePlayTemplate(World& world, const RangeProps& props, std::vector<int> classicSoldiers) {
  definePoolTemplates(world, props);
  // The builder runs after this function has returned, perhaps more than once, so it keeps its own
  // copies of the props and the soldier counts. Capturing them by reference would leave it reading
  // dead objects.
  world.defineTemplate(kGamePlayTemplate, [props, classicSoldiers](World& w) -> GameObject& {
    return buildGamePlay(w, props, classicSoldiers);
  });
}

}  // namespace content
