/*
 * Turns swipe input into a smoothed view rotation. update() feeds swipes and InjectAutoAim() feeds
 * the assist's pull into RotateCamera(), which adds both to the same yaw and pitch, so the angle
 * limits hold for either source. start() must run first, as it stores the starting orientation and
 * the transform to turn.
 */
#include "game/boss/player/MyCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"

using namespace eng;

MyCamera::MyCamera() {
  method("setSensitivity", [this](const Arg& a) { setSensitivity(argFloat(a)); });
}

void MyCamera::awake() { levelLoadTime_ = Time::time(); }

void MyCamera::start() {
  instance = this;
  if (Rigidbody* body = getComponent<Rigidbody>())
    body->setConstraints(body->constraints() | RigidbodyConstraints::FreezeRotation);
  myTransform = &transform();
  const Transform* parent = transform().parent();
  const Vec3 e = parent ? parent->eulerAngles() : transform().eulerAngles();
  // Drops the roll, so the view starts level.
  originalRotation = math::euler(e.x, e.y, 0.0f);
  sensitivityAmt = sensitivity;
}

bool MyCamera::settled() const { return Time::time() - levelLoadTime_ > 1.0f; }

void MyCamera::update() {
  if (BossModeOrganizer::bossModePaused || BossModeOrganizer::bossModeStopped) return;
  if (Time::timeScale() <= 0.1f || !canLookAround) return;
  // The swipe of the look area, as the touch-controls kit reports it; its
  // "mouse 0" key holds the view still.
  const TouchControls& input = TouchControls::current();
  const float rawX = input.axis("Mouse X");
  const float rawY = input.axis("Mouse Y");
  float x = rawX, y = rawY;
  if (input.button("mouse 0")) x = y = 0.0f;
  if (!settled()) return;
  RotateCamera(x, y);
  // Tests the raw axes, so a swipe still blocks the assist while "mouse 0" holds the view still.
  useAim = rawX == 0.0f && rawY == 0.0f;
}

float MyCamera::ClampAngle(float angle, float min, float max) {
  // 370 becomes 10 and -370 becomes -10; with limits of -85 and 85, 100 becomes 85.
  return math::clamp(std::fmod(angle, 360.0f), min, max);
}

void MyCamera::RotateCamera(float x, float y) {
  const float s = sensitivityAmt;
  const float t = Time::timeScale();
  rotationX = ClampAngle(rotationX + s * x * t, minimumX, maximumX);
  rotationY = ClampAngle(rotationY + s * y * t, minimumY, maximumY);
  const Quat target = originalRotation * math::angleAxis(rotationX, kUp) * math::angleAxis(rotationY, kLeft);
  Transform* own = myTransform.get();
  if (!own || t <= 0.0f) return;
  // Dividing by the time scale undoes slow motion in deltaTime, so the easing keeps its real-time
  // pace: at 60 frames a second and full speed the step is 0.35 * 30 / 60 = 0.175. The return
  // above keeps a zero scale out of the division.
  own->setRotation(math::slerp(own->rotation(), target, smoothSpeed * Time::deltaTime() * 30.0f / t));
}

void MyCamera::InjectAutoAim(float x, float y) {
  x *= AutoAimLateralStrength * Time::deltaTime();
  y *= AutoAimVerticalStrength * Time::deltaTime();
  // Recorded even when the test below refuses the pull.
  LastAimAssist = {x, y};
  if (settled() && Time::timeScale() > 0.1f && useAim) RotateCamera(x, y);
}
