/*
 * Small helpers that accept a null mover, so callers can pass on what moverOf returns without
 * checking it, and a timed turn that runs as a routine.
 */
#include "game/boss/air/HeliFlight.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SplineMover.h"

namespace heli_flight {

eng::SplineMover* moverOf(eng::Behaviour& self, eng::Handle<eng::SplineMover>& mover) {
  // A destroyed mover also reads as unset, so it is looked up again.
  if (!mover) mover = self.getComponent<eng::SplineMover>();
  return mover.get();
}

bool atWaypoint(eng::SplineMover* mover, int index) { return mover && mover->currentWaypoint() == index; }

void setSpeed(eng::SplineMover* mover, float speed) {
  if (mover) mover->speed = speed;
}

void halt(eng::SplineMover* mover) {
  if (!mover) return;
  mover->stop();
  mover->setEnabled(false);
}

eng::Routine RotateMe(eng::Handle<eng::Transform> turning, eng::Vec3 angles, float duration) {
  eng::Transform* t = turning.get();
  if (!t) co_return;
  const eng::Quat from = t->rotation();
  const eng::Quat to = eng::math::euler(t->eulerAngles() + angles);
  // A turn of no duration has nothing to step through.
  if (duration <= 0.0f) co_return;
  // With a 2 second turn and 0.5 second frames, s takes the values 0, 0.25, 0.5 and 0.75, so the
  // last rotation set is three quarters of the way.
  for (float s = 0.0f; s < 1.0f; s += eng::Time::deltaTime() / duration) {
    // The object may be destroyed between frames, so the handle is read again.
    t = turning.get();
    if (!t) co_return;
    t->setRotation(eng::math::slerp(from, to, s));
    co_await eng::nextFrame();
  }
}

}  // namespace heli_flight
