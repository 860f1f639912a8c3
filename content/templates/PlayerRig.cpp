/*
 * Assembles the first-person player as one object tree: a body that moves and takes hits, a camera
 * chain that carries the weapons, and a HUD canvas. The three branches are siblings under the
 * root, so none follows another through parenting; the components are joined by pointers stored in
 * their fields. That sets the building order: the body comes first because the camera and the HUD
 * refer back to it, and the body's own links to the HUD are filled in as each element is made. The
 * guns of the weapon rig are added last, to a finished tree.
 */
#include "content/templates/PlayerRig.h"

#include "content/templates/WeaponRig.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/soldiers/TargetScript.h"
#include "game/level/tdm/MakeItInvincible.h"
#include "game/level/triggers/PlayerHitTriggerHandler.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/player/weapons/AmmoText.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/CameraJerk.h"
#include "game/player/body/CrossHairAnimator.h"
#include "game/player/body/DamageDirection.h"
#include "game/player/body/DamageIndicator.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/Footsteps.h"
#include "game/player/body/HealthText.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/body/LeanColliderDamage.h"
#include "game/player/body/LevelLoadFade.h"
#include "game/player/body/PainFade.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponPivot.h"
#include "game/player/body/WorldRecenter.h"

namespace content {
namespace {

// Physics layers of the rig.
constexpr int kPlayerLayer = 11;
constexpr int kLeanLayer = 20;
constexpr int kUiLayer = 5;
/// The chest over the middle of the body (the capsule is 2 m tall).
constexpr float kChestAboveMiddle = 0.45f;

// The offset is in the parent's space and defaults to its origin. Layer and tag are left as
// created, so a caller that needs them sets them on the returned object.
eng::GameObject& child(eng::World& world, const char* name, eng::GameObject& parent, eng::Vec3 local = {0, 0, 0}) {
  eng::GameObject& o = world.create(name, &parent.transform());
  o.transform().setLocalPosition(local);
  return o;
}

// A HUD element: a rectangle at an anchored position.
eng::GameObject& hudItem(eng::World& world, const char* name, eng::GameObject& parent, eng::Vec2 position,
                         eng::Vec2 size) {
  // Sizes and positions are canvas units from the parent's centre, y upwards. Health at {-760,
  // -480}, 300 by 60, spans x -910 to -610 and y -510 to -450, inside the canvas edges at -960 and
  // -540.
  eng::GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return o;
}

// Returns the component so the caller can keep its address or change its flags. The rig stores
// such addresses while it goes on adding components, so a component must stay put once it is
// added.
eng::Image& image(eng::GameObject& o, eng::Vec4 color, std::string sprite = {}) {
  eng::Image& i = o.addComponent<eng::Image>();
  i.color = color;
  i.sprite = std::move(sprite);
  return i;
}

// An on-screen control of the touch kit, laid out where a thumb finds it.
void touchControl(eng::World& world, eng::GameObject& hud, const char* action, eng::Vec2 position) {
  // One string is both the object's name and the action the button raises, so renaming a control
  // changes both.
  eng::GameObject& o = hudItem(world, action, hud, position, {120, 120});
  o.addComponent<eng::TouchButton>().action = action;
}

}  // namespace

// Every pointer wired here leads to an object of this same tree. A copy needs them pointing into
// itself, or its player would drive the template's HUD and camera.
eng::GameObject& buildPlayerRig(eng::World& world) {
  eng::GameObject& root = world.create(kPlayerRigTemplate);

  // --- the body ----------------------------------------------------------------
  eng::GameObject& body = child(world, "FPS Player", root, {0, 1, 0});
  body.tag = "Player";
  body.setLayer(kPlayerLayer);
  eng::CharacterController& capsule = body.addComponent<eng::CharacterController>();
  capsule.setRadius(0.4f);
  // With the body's middle at y = 1, half of the 2 m height puts the feet at the root's origin, so
  // the root can be placed on the ground. The chest point ends up at 1.45 m.
  capsule.setHeight(2.0f);
  // The two sources are set up alike, so only their order on the body tells them apart.
  for (int i = 0; i < 2; ++i) body.addComponent<eng::AudioSource>().playOnAwake = false;  // otherfx, hitmarkfx
  FPSPlayer& player = body.addComponent<FPSPlayer>();
  body.addComponent<InputControl>();
  FPSRigidBodyWalker& walker = body.addComponent<FPSRigidBodyWalker>();
  Footsteps& footsteps = body.addComponent<Footsteps>();
  body.addComponent<Ironsights>();
  body.addComponent<WorldRecenter>();
  body.addComponent<TdmInfoContainer>();
  body.addComponent<MakeItInvincible>().isPlayer = true;
  body.addComponent<PlayerHitTriggerHandler>();
  // What enemy soldiers see and shoot at: the player is team 0, they are team 1.
  Marlowen::TargetScript& awareness = body.addComponent<Marlowen::TargetScript>();
  awareness.myTeamID = 0;
  awareness.enemyTeamsIDs = {1};
  // They look and aim at the chest, not the middle of the body: a player
  // behind a waist-high crate is seen over it, as he sees them.
  awareness.targetObjectTransform = &child(world, "Target Point", body, {0, kChestAboveMiddle, 0}).transform();

  eng::GameObject& lean = child(world, "Lean Collider", body);
  lean.setLayer(kLeanLayer);
  eng::SphereCollider& leanCollider = lean.addComponent<eng::SphereCollider>();
  // Slightly thinner than the 0.4 m capsule: centred on the body the sphere lies inside it, and it
  // sticks out only once shifted sideways by more than 0.04 m.
  leanCollider.setRadius(0.36f);
  // Starts off, so an upright player has no second collider; the walker gets the pointer to it
  // below.
  leanCollider.setEnabled(false);
  lean.addComponent<LeanColliderDamage>();
  walker.leanCol = &leanCollider;
  eng::GameObject& pointer = child(world, "Damage Pointer", body);
  player.indicator_3D = &pointer.transform();

  // --- the camera: look object, camera, weapon pivot and weapons ----------------
  eng::GameObject& look = child(world, "Camera Look", root, {0, 1.0f + walker.standingCamHeight, 0});
  // The look reads the body's input. It is set here, as a scene sets it:
  // when the rig comes on, the look wakes before the camera under it, so it
  // would find no main camera to take the body from.
  look.addComponent<SmoothMouseLook>().playerObj = &body;
  eng::GameObject& cam = child(world, "Main Camera", look);
  cam.tag = "MainCamera";
  cam.addComponent<eng::Camera>().fieldOfView = 55.0f;
  cam.addComponent<eng::AudioSource>().playOnAwake = false;  // the body's jump, landing and breath sounds
  CameraControl& control = cam.addComponent<CameraControl>();
  // The camera hangs from the root, not from the body, so it has to be told whom it belongs to.
  control.playerObj = &body;
  cam.addComponent<CameraJerk>();

  eng::GameObject& pivot = child(world, "Weapon Pivot", cam);
  WeaponPivot& weaponPivot = pivot.addComponent<WeaponPivot>();
  // Aim is a sibling of Weapons, so moving it does not by itself move the guns; both follow the
  // pivot, and through it the camera.
  eng::GameObject& aim = child(world, "Aim", pivot);
  weaponPivot.childTransform = &aim.transform();
  eng::GameObject& weapons = child(world, "Weapons", pivot);
  PlayerWeapons& inventory = weapons.addComponent<PlayerWeapons>();
  control.weaponObj = &weapons;
  eng::GameObject& pistol = child(world, "Pistol", weapons);
  // The pistol is entry 0, and firstWeapon and weaponNumber below carry the same index. Reordering
  // the list means changing them too.
  inventory.weaponOrder = {&pistol};
  inventory.firstWeapon = 0;
  WeaponBehavior& sidearm = pistol.addComponent<WeaponBehavior>();
  sidearm.haveWeapon = true;
  sidearm.weaponNumber = 0;
  sidearm.bulletsPerClip = 12;
  sidearm.bulletsToReload = 12;
  // The clip starts full, and the 48 in ammo make four more clips of 12.
  sidearm.bulletsLeft = 12;
  sidearm.ammo = 48;
  // Matches firstWeapon, so the player starts out pointing at the gun that is first in hand.
  player.WeaponBehaviorComponent = &sidearm;

  // --- the HUD ---------------------------------------------------------------------
  eng::GameObject& hud = child(world, "HUD Canvas", root);
  hud.setLayer(kUiLayer);
  hud.addComponent<eng::Canvas>();
  hud.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  player.canvasObj = &hud;

  eng::GameObject& crosshair = hudItem(world, "Crosshair", hud, {0, 0}, {64, 64});
  player.crosshairUiImage = &image(crosshair, {1, 1, 1, 0.75f}, "crosshair_dot");
  // The same sprite name as the image starts with; keep the two equal, as with the hit marker
  // below.
  player.aimingReticle = "crosshair_dot";
  CrossHairAnimator& arms = crosshair.addComponent<CrossHairAnimator>();
  // The arms are placed from the crosshair's centre: 33 out and 16 long, each runs from 25 to 41.
  // The lookup cannot come back null, since hudItem has just added the rectangle.
  arms.left = hudItem(world, "Arm Left", crosshair, {-33, 0}, {16, 4}).getComponent<eng::RectTransform>();
  arms.right = hudItem(world, "Arm Right", crosshair, {33, 0}, {16, 4}).getComponent<eng::RectTransform>();
  arms.up = hudItem(world, "Arm Up", crosshair, {0, 33}, {4, 16}).getComponent<eng::RectTransform>();
  arms.down = hudItem(world, "Arm Down", crosshair, {0, -33}, {4, 16}).getComponent<eng::RectTransform>();
  // Set only here because the footsteps were added with the body, before the crosshair existed.
  footsteps.crossHairAnimator = &arms;

  eng::GameObject& marker = hudItem(world, "Hit Marker", hud, {0, 0}, {48, 48});
  player.hitmarkerUiImage = &image(marker, {1, 1, 1, 1}, "hitmarker");
  player.hitmarkerReticle = "hitmarker";

  eng::GameObject& health = hudItem(world, "Health", hud, {-760, -480}, {300, 60});
  health.addComponent<eng::Text>();
  health.addComponent<HealthText>();
  player.healthUiObj = &health;

  eng::GameObject& ammo = hudItem(world, "Ammo", hud, {760, -480}, {300, 60});
  ammo.addComponent<eng::Text>();
  ammo.addComponent<AmmoText>();
  player.ammoUiObj = &ammo;
  // A second readout 2 units right of and below the first. It has its own text and AmmoText, so
  // moving the ammo display means moving both.
  eng::GameObject& ammoShadow = hudItem(world, "Ammo Shadow", hud, {762, -482}, {300, 60});
  ammoShadow.addComponent<eng::Text>();
  ammoShadow.addComponent<AmmoText>();
  player.ammoUiObjShadow = &ammoShadow;

  eng::GameObject& pain = hudItem(world, "Pain Fade", hud, {0, 0}, {1920, 1080});
  // The image covers the whole canvas, so it is kept out of pointer hits; otherwise it could take
  // presses meant for the touch buttons.
  image(pain, {0.8f, 0.05f, 0.05f, 0.35f}).raycastTarget = false;
  pain.addComponent<PainFade>();
  player.painFadeObj = &pain;

  eng::GameObject& fade = hudItem(world, "Level Fade", hud, {0, 0}, {1920, 1080});
  // Starts as opaque black, hiding the view until its alpha is lowered.
  image(fade, {0, 0, 0, 1}).raycastTarget = false;
  fade.addComponent<LevelLoadFade>();
  player.levelLoadFadeObj = &fade;

  eng::GameObject& arrow = hudItem(world, "Damage Indicator", hud, {0, 0}, {256, 256});
  image(arrow, {1, 0.2f, 0.2f, 0.8f}, "damage_indicator").raycastTarget = false;
  arrow.setActive(false);
  player.indicator_2D = &arrow.transform();
  // Sits on the canvas rather than on the arrow, which starts inactive and would not run its own
  // components. It gets the same pointer and arrow as the player.
  DamageIndicator& mirror = hud.addComponent<DamageIndicator>();
  mirror.damageInd_2D = &arrow.transform();
  mirror.damageInd_3D = &pointer.transform();

  eng::GameObject& direction = hudItem(world, "Damage Direction", hud, {0, 0}, {256, 256});
  image(direction, {1, 0.2f, 0.2f, 0.8f}, "damage_direction").raycastTarget = false;
  direction.setActive(false);
  // On the body for the same reason: the object it refers to starts switched off.
  body.addComponent<DamageDirection>().damageDirectionObject = &direction;

  // The touch controls: the buttons a thumb presses (the sticks are axes).
  const struct {
    // Each button is 120 units square, centred on its position. Pause at y 480 reaches 540, the
    // top edge of the canvas, so it cannot go higher without being cut off.
    const char* action;
    eng::Vec2 position;
  } controls[] = {
      {"Fire", {780, -120}},       {"Zoom", {620, -40}},         {"Reload", {640, -300}},
      {"Jump", {820, -300}},       {"Crouch", {820, -440}},      {"Prone", {660, -440}},
      {"Sprint", {-620, -160}},    {"Lean Left", {-200, 380}},   {"Lean Right", {200, 380}},
      {"Bullet Time", {800, 300}}, {"Pause", {880, 480}},        {"Throw Grenade", {500, -440}},
  };
  for (const auto& c : controls) touchControl(world, hud, c.action, c.position);

  // The guns of the gun table, the weapon camera, sway, sound loop, aim assist and medal.
  addWeaponRig(world, root);
  return root;
}

}  // namespace content
