#pragma once
// The second first-person kit's player: a character controller that walks,
// runs ("Fire2" held), crouches, jumps, climbs ladders, takes fall damage,
// regenerates health and flashes with pain. No game mode uses it; it stands
// apart from the game's own player. The kit's look, weapon selector and
// recoil camera read the flags it sets (climbing, the ladder's forward,
// hideselectedweapon) and the recoil camera hears "dorecoil".

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class Animator;
class AudioSource;
class CharacterController;
class RawImage;
class Text;
class Transform;
}  // namespace eng

class playercontroller : public eng::Behaviour {
 public:
  bool respondstoInput = true;
  eng::Handle<eng::Transform> mycamera;
  eng::Handle<eng::Transform> reference;
  float jumpHeight = 2.0f;
  float jumpinterval = 1.5f;
  float nextjump = 1.2f;
  float maxhitpoints = 1000.0f;
  float hitpoints = 1000.0f;
  float regen = 100.0f;
  eng::Handle<eng::Text> healthtext;
  std::vector<eng::AudioClip> hurtsounds;
  eng::Handle<eng::RawImage> painflashtexture;
  float alpha = 0.0f;
  eng::Handle<eng::Transform> recoilCamera;
  float gravity = 20.0f;
  float rotatespeed = 4.0f;
  float speed = 0.0f;
  float normalspeed = 4.0f;
  float runspeed = 8.0f;
  float crouchspeed = 1.0f;
  float crouchHeight = 1.0f;
  bool crouching = false;
  float normalHeight = 2.0f;
  float camerahighposition = 1.75f;
  float cameralowposition = 0.9f;
  float cameranewpositionY = 0.0f;
  eng::Vec3 cameranewposition{0};
  float cameranextposition = 0.0f;
  float dampTime = 2.0f;
  float moveAmount = 0.0f;
  float smoothSpeed = 2.0f;
  eng::Vec3 forward{0, 0, 1};
  eng::Vec3 moveDirection{0};
  eng::Vec3 right{0};
  float movespeed = 0.0f;
  eng::Vec3 localvelocity{0};
  bool climbladder = false;
  eng::Quat ladderRotation = eng::kIdentity;
  eng::Vec3 ladderposition{0}, ladderforward{0, 0, 1}, climbdirection{0, 1, 0};
  float climbspeed = 2.0f;
  bool canclimb = true;
  eng::Vec3 addVector{0};
  bool running = false;
  bool canrun = true;
  eng::Handle<eng::AudioSource> myAudioSource, myAudioSource2;
  eng::AudioClip walkloop, runloop, crouchloop, climbloop, jumpclip, landclip;
  eng::Vec3 targetDirection{0};
  bool canrun2 = true;
  /// The weapon selector hides the weapons while this is set (on a ladder).
  bool hideselectedweapon = false;
  /// The look reads these while climbing: it turns to the ladder.
  bool climbing = false;
  eng::Vec3 targetVelocity{0};
  float falldamage = 0.0f;
  float airTime = 0.0f;
  float falltreshold = 2.0f;
  bool prevGrounded = false;
  /// Placed where the player dies.
  std::string Deadplayer;
  eng::Handle<eng::Transform> weaponroot, head;
  eng::Handle<eng::Animator> weaponanimator, headanimator;
  eng::LayerMask mask;
  eng::Handle<eng::CharacterController> controller;
  float nextcheck = 0.0f;

  playercontroller();
  void awake() override;
  void start() override;
  void update() override;

  void Damage(float damage);
  /// Flips the crouch when 2.2 m above the player are free.
  void crouchcheck();

 private:
  void playLoop(const eng::AudioClip& clip);
  void animators(const char* name, bool value);
};
