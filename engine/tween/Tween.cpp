/*
 * Chainable handles that configure and control a tween or sequence held in a core object. The
 * handle keeps no settings itself: setters write to the core and return the handle, and on an
 * empty handle they do nothing. Sequence calls turn append, join and insert into a start time and
 * pass it to the core's add().
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace eng {

namespace {
// id() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoId;
}

Tween& Tween::setDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::setEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  if (core_ && !core_->inSequence) {
    // Any negative count is stored as -1, and 0 becomes 1. A tween already in a sequence keeps the
    // loops it has.
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::setUnscaled(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}
Tween& Tween::setId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}
Tween& Tween::setAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}
Tween& Tween::setRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}
Tween& Tween::setTarget(Object* target) {
  if (core_) {
    core_->target.reset(target);
    // The flag is kept beside the handle because a handle whose object is gone reads as null, just
    // like one that was never set. Passing null clears both.
    core_->hasTarget = target != nullptr;
  }
  return *this;
}
Tween& Tween::setLink(Object& object) {
  if (core_) {
    core_->link.reset(&object);
    core_->hasLink = true;
  }
  return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
  if (core_) core_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
  if (core_) core_->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::onKill(std::function<void()> fn) {
  if (core_) core_->onKill = std::move(fn);
  return *this;
}
Tween& Tween::onRewind(std::function<void()> fn) {
  if (core_) core_->onRewind = std::move(fn);
  return *this;
}

// The direction is left alone, so a tween paused while running backwards goes on backwards.
void Tween::play() {
  if (core_) core_->playing = true;
}
void Tween::pause() {
  if (core_) core_->playing = false;
}
void Tween::playForward() {
  if (!core_) return;
  core_->backwards = false;
  core_->playing = true;
}
void Tween::playBackwards() {
  if (!core_) return;
  core_->backwards = true;
  core_->playing = true;
}
void Tween::restart() {
  if (core_) core_->restart();
}
void Tween::rewind() {
  if (!core_) return;
  core_->restart();
  // Cleared after restart(), so the tween ends up paused whatever restart() does to the flag.
  core_->playing = false;
}
void Tween::complete() {
  if (core_) core_->complete();
}
void Tween::kill(bool complete) {
  if (core_) core_->kill(complete);
}
void Tween::gotoTime(float seconds, bool andPlay) {
  if (!core_) return;
  core_->goTo(std::max(0.0f, seconds));
  // Set last, so andPlay decides the play state even if the jump changed it.
  core_->playing = andPlay;
}

bool Tween::isPlaying() const {
  if (!core_ || core_->killed || !core_->playing) return false;
  // Going backwards, the completed flag doesn't count: a finished tween played in reverse is
  // playing until raw is back at 0.
  return core_->backwards ? core_->raw > 0 : !core_->completed;
}

const std::string& Tween::id() const { return core_ ? core_->id : kNoId; }

// Starts the tween at the sequence's present end.
Sequence& Sequence::append(const Tween& tween) {
  if (core_ && tween.core()) core_->add(core_->duration, tween.core(), {});
  return *this;
}
// Starts at lastAt, the start time last recorded, and not at the end of the sequence.
Sequence& Sequence::join(const Tween& tween) {
  if (core_ && tween.core()) core_->add(core_->lastAt, tween.core(), {});
  return *this;
}
Sequence& Sequence::insert(float at, const Tween& tween) {
  if (core_ && tween.core()) core_->add(at, tween.core(), {});
  return *this;
}
// A callback entry passes a null tween; tween entries pass an empty function instead.
Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (core_) core_->add(core_->duration, nullptr, std::move(fn));
  return *this;
}
Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
  if (core_) core_->add(at, nullptr, std::move(fn));
  return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
  if (core_ && !core_->started) {
    // The interval counts as the latest entry: with a duration of 2, adding 1 second makes lastAt
    // 2 and the duration 3, so a join next starts at 2 and an append at 3. A negative interval
    // adds no time but still moves lastAt, and once the sequence has started the call is ignored.
    core_->lastAt = core_->duration;
    core_->duration += std::max(0.0f, seconds);
  }
  return *this;
}

}  // namespace eng
