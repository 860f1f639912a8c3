/*
 * Drives a first-person body once per frame: update takes a heading from the camera, picks ladder
 * or ordinary motion, moves the controller, then settles landing, health and the pain flash.
 * moveDirection carries the vertical speed from one frame to the next, while speed, chosen late in
 * a frame, also scales the next frame's movement test. Damage only lowers hitpoints; the death
 * check in update is what places Deadplayer and removes the player. awake has to find the
 * controller first, as update does nothing without one.
 */
#include "game/devtools/playercontroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

playercontroller::playercontroller() : mask(eng::kDefaultRaycastLayers) {
  method("Damage", [this](const eng::Arg& a) { Damage(eng::argFloat(a)); });
  method("crouchcheck", [this] { crouchcheck(); });
}

void playercontroller::awake() {
  reference = &world().create(gameObject().name + " Reference").transform();
  if (eng::Transform* w = weaponroot.get()) weaponanimator = w->gameObject().getComponent<eng::Animator>();
  if (eng::Transform* h = head.get()) headanimator = h->gameObject().getComponent<eng::Animator>();
  controller = getComponent<eng::CharacterController>();
}

void playercontroller::start() {
  speed = normalspeed;
  if (eng::RawImage* flash = painflashtexture.get()) flash->setAlpha(0.0f);
  // Without this the camera would sink toward the default 0 until the first grounded frame set a
  // height.
  cameranextposition = camerahighposition;
}

void playercontroller::animators(const char* name, bool value) {
  for (const auto* a : {&weaponanimator, &headanimator})
    if (eng::Animator* anim = a->get()) anim->setBool(name, value);
}

void playercontroller::playLoop(const eng::AudioClip& clip) {
  eng::AudioSource* s = myAudioSource.get();
  if (!s) return;
  // Called every frame while moving, so the clip changes only when its name differs; restarting it
  // each time would hold the loop at its beginning.
  if (s->clip().name() != clip.name()) {
    s->stop();
    s->setClip(clip);
  }
  s->loop = true;
  if (!s->isPlaying()) s->play();
}

void playercontroller::crouchcheck() {
  if (!eng::Physics::raycast(transform().position(), eng::kUp, 2.2f, mask)) crouching = !crouching;
}

void playercontroller::Damage(float damage) {
  if (eng::Transform* recoil = recoilCamera.get())
    recoil->gameObject().sendMessage("dorecoil", damage / 3.0f, eng::SendOptions::DontRequireReceiver);
  eng::AudioSource* voice = myAudioSource.get();
  eng::AudioSource* hurt = myAudioSource2.get();
  // The clip just played moves to the front, so the next hurt sound differs.
  if ((!voice || !voice->isPlaying()) && hitpoints >= 0.0f && hurt && hurtsounds.size() >= 2) {
    const size_t a = static_cast<size_t>(eng::Random::range(1, static_cast<int>(hurtsounds.size())));
    hurt->pitch = 0.9f + eng::Random::value() * 0.1f;
    hurt->playOneShot(hurtsounds[a]);
    std::swap(hurtsounds[a], hurtsounds[0]);
  }
  hitpoints -= damage;
}

void playercontroller::update() {
  eng::CharacterController* body = controller.get();
  if (!body) return;
  const float dt = eng::Time::deltaTime();
  const float now = eng::Time::time();
  const eng::DeviceInput& input = eng::DeviceInput::current();

  // Heading from the look camera's yaw.
  if (eng::Transform* ref = reference.get()) {
    const eng::Transform* cam = mycamera.get();
    // Only the yaw is copied, so looking up or down leaves forward flat and the walking speed
    // unchanged.
    ref->setRotation(eng::math::euler(0.0f, cam ? cam->eulerAngles().y : 0.0f, 0.0f));
    forward = ref->forward();
  }
  right = {forward.z, 0.0f, -forward.x};
  const float horizontal = input.axisRaw("Horizontal");
  const float vertical = input.axisRaw("Vertical");
  localvelocity = transform().inverseTransformDirection(body->velocity());
  const bool grounded = body->isGrounded();
  // speed is still last frame's choice; at 4, the 0.1 threshold below means 0.4 units per second.
  // The test avoids dividing by zero.
  const float moving = speed > 0.0f ? eng::math::magnitude(localvelocity) / speed : 0.0f;

  if (climbladder && !grounded && canclimb) {
    hideselectedweapon = true;
    airTime = 0.0f;
    crouching = false;
    if (moving >= 0.1f) playLoop(climbloop);
    else if (eng::AudioSource* s = myAudioSource.get()) s->stop();
    // A unit pull holds the player to the ladder and stops within 0.05, so it does not jitter
    // around the point.
    const eng::Vec3 toLadder = ladderposition - transform().position();
    addVector = eng::math::magnitude(toLadder) > 0.05f ? eng::math::normalized(toLadder) : eng::Vec3(0);
    climbing = true;
    targetDirection = eng::math::normalized(climbdirection * vertical) + addVector;
    moveDirection = targetDirection * climbspeed;
  } else {
    hideselectedweapon = false;
    climbing = false;
    targetDirection = eng::math::normalized(right * horizontal + forward * vertical);
    targetVelocity = targetDirection;
    if (grounded) {
      airTime = 0.0f;
      if (input.buttonDown("Crouch")) crouchcheck();
      // Set only on the ground, so the values last through the air: a player who left it crouched
      // can neither run nor climb until grounded upright.
      canrun = canrun2 = canclimb = !crouching;
      const float height = crouching ? crouchHeight : normalHeight;
      body->setHeight(height);
      body->setCenter({0.0f, height * 0.5f, 0.0f});
      cameranextposition = crouching ? cameralowposition : camerahighposition;
      if (input.button("Jump") && nextjump < now) {
        nextjump = now + jumpinterval;
        moveDirection.y = jumpHeight;
        if (eng::AudioSource* s = myAudioSource2.get()) s->playOneShot(jumpclip);
        animators("jump", true);
        if (crouching) crouchcheck();
      } else {
        animators("jump", false);
      }
      if (moving >= 0.1f) {
        // Exact float comparison works because speed is assigned from these very fields.
        if (speed == runspeed) playLoop(runloop);
        else if (speed == crouchspeed) playLoop(crouchloop);
        else playLoop(walkloop);
      } else if (eng::AudioSource* s = myAudioSource.get()) {
        s->pause();
      }
    } else {
      airTime += dt;
      moveDirection.y -= gravity * dt;
      // Pushed forward on every airborne frame, so jumpinterval runs from the landing rather than
      // from the take-off.
      nextjump = now + jumpinterval;
      if (eng::AudioSource* s = myAudioSource.get()) s->pause();
    }
    // Needs real forward motion, so holding the button against a wall or while backing up does not
    // run.
    if (input.button("Fire2") && canrun && canrun2 && localvelocity.z > 0.5f) {
      running = true;
      speed = runspeed;
    } else {
      running = false;
      speed = crouching ? crouchspeed : normalspeed;
    }
    moveDirection.x = respondstoInput ? targetVelocity.x * speed : 0.0f;
    moveDirection.z = respondstoInput ? targetVelocity.z * speed : 0.0f;
  }

  // Landing damage comes later in update, so it is judged here on the next frame.
  if (hitpoints <= 0.0f) {
    if (!Deadplayer.empty()) world().instantiate(Deadplayer, transform().position(), transform().rotation());
    world().destroy(&gameObject());
    return;
  }
  if (eng::Camera* cam = eng::Camera::main()) {
    eng::Vec3 local = cam->transform().localPosition();
    // Closes a share of the gap per frame: at dt 0.02 that is 8 %, so a gap of 0.85 shrinks by
    // 0.068. The clamp stops a long frame from overshooting.
    local.y = eng::math::lerp(local.y, cameranextposition, std::clamp(dt * 4.0f, 0.0f, 1.0f));
    cam->transform().setLocalPosition(local);
  }
  for (const auto* a : {&weaponanimator, &headanimator})
    if (eng::Animator* anim = a->get()) {
      anim->setBool("grounded", grounded);
      anim->setFloat("speed", eng::math::magnitude(localvelocity), dampTime, 0.1f);
    }

  body->move(moveDirection * dt);
  // Read again after the move: comparing it with prevGrounded catches the frame of landing, while
  // airTime still holds the whole fall.
  const bool landed = body->isGrounded();
  if (!prevGrounded && landed) {
    // airTime is in seconds: 3 s with falldamage 10 costs 60.
    if (airTime > falltreshold) Damage(airTime * falldamage * 2.0f);
    eng::AudioSource* voice = myAudioSource.get();
    if ((!voice || !voice->isPlaying()) && now > nextcheck)
      if (eng::AudioSource* s = myAudioSource2.get()) s->playOneShot(landclip);
    nextcheck = now + 0.8f;
  } else if (prevGrounded && !landed) {
    if (eng::AudioSource* s = myAudioSource2.get()) s->playOneShot(jumpclip);
  }
  prevGrounded = landed;
  if (hitpoints < maxhitpoints) hitpoints += regen * dt;
  if (eng::Text* t = healthtext.get()) t->text = std::to_string(eng::math::roundToInt(hitpoints / 10.0f));
  // The flash follows the damage taken out of a fixed 1000.
  if (eng::RawImage* flash = painflashtexture.get()) {
    // 750 hitpoints give 0.25, reached from 0 in 0.125 s, since a full sweep takes half a second.
    const float target = 1.0f - hitpoints / 1000.0f;
    flash->setAlpha(eng::math::moveTowards(flash->alpha(), target, dt / 0.5f));
    alpha = flash->alpha();
  }
}
