/*
 * Plays named clips on their own clocks and sends the events they pass. play, crossFade and stop
 * just change a state's flags, weight and fade; advance then moves time, gathers events, applies
 * fades and halts what has ended. Events leave after the loop over the states, so the methods they
 * call may add, remove or play clips.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/AnimSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// A clip without a positive length counts as 0.1 ms long, which keeps the divisions by length
// finite.
double clipLength(const AnimationClip& c) { return c.length > 0 ? c.length : 1e-4; }

// A ping-pong clip goes forward and back in two passes; on a timeline of
// half the speed, one period covers both, and each event sits once on the
// way out (t / 2) and once on the way back (1 - t / 2), except at the turns.
std::vector<AnimEvent> pingPongEvents(const std::vector<AnimEvent>& events) {
  std::vector<AnimEvent> out;
  for (const AnimEvent& e : events) {
    // An event at 0.25 lands at 0.125 and again at 0.875. One at 1 lands at 0.5 alone, the turn,
    // where a second copy would fire it twice.
    out.push_back({e.time * 0.5f, e.method, e.arg});
    if (e.time > 0.0f && e.time < 1.0f) out.push_back({1.0f - e.time * 0.5f, e.method, e.arg});
  }
  std::stable_sort(out.begin(), out.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return out;
}

}  // namespace

// Negative times become 0. Marking the state fresh lets an event exactly at the new time fire on
// the next step.
void AnimationState::setTime(float seconds) {
  time_ = std::max(0.0f, seconds);
  fresh_ = true;
}

float AnimationState::normalizedTime() const { return static_cast<float>(time_ / clipLength(clip_)); }

void AnimationState::setNormalizedTime(float t) { setTime(static_cast<float>(t * clipLength(clip_))); }

// ---------------------------------------------------------------------------

void Animation::addClip(AnimationClip c) {
  // Replacing a clip halts it but keeps the state object, so its speed, its wrapMode and pointers
  // to it survive.
  if (AnimationState* s = find(c.name)) {
    halt(*s);
    s->clip_ = std::move(c);
    return;
  }
  // States live behind pointers so that growing the vector does not move them. The constructor is
  // private, which rules out make_unique.
  states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(std::move(c))));
}

void Animation::removeClip(std::string_view name) {
  // This destroys the state, so pointers obtained from state() for this clip end here.
  std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

AnimationState* Animation::find(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

AnimationState* Animation::state(std::string_view name) {
  AnimationState* s = find(name);
  if (!s) Log::warning(fmt::format("Animation on '{}': no clip named '{}'", gameObject().name, name));
  return s;
}

const AnimationState* Animation::state(std::string_view name) const {
  return const_cast<Animation*>(this)->state(name);
}

// The state's mode wins over the clip's, and the clip's over the player's. Default at all three
// levels gives Once.
WrapMode Animation::wrapOf(const AnimationState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  if (s.clip_.wrapMode != WrapMode::Default) return s.clip_.wrapMode;
  return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

// The time is left alone, so a position set with setTime before play is where the clip begins.
void Animation::start(AnimationState& s) {
  s.enabled_ = true;
  s.fresh_ = true;
}

void Animation::halt(AnimationState& s) {
  s.enabled_ = false;
  s.time_ = 0;
  s.weight_ = 0;
  s.fadeSpeed_ = 0;
  s.fresh_ = true;
}

bool Animation::play() {
  // find is used here because state would log a warning for a missing default clip.
  if (clip.empty() || !find(clip)) return false;
  return play(clip);
}

bool Animation::play(std::string_view name) {
  AnimationState* s = state(name);
  if (!s) return false;
  for (auto& other : states_)
    if (other.get() != s && other->enabled_) halt(*other);
  if (!s->enabled_) start(*s);
  s->weight_ = 1;
  s->fadeTarget_ = 1;
  s->fadeSpeed_ = 0;
  return true;
}

void Animation::crossFade(std::string_view name, float fadeLength) {
  if (fadeLength <= 0.0f) {
    play(name);
    return;
  }
  AnimationState* s = state(name);
  if (!s) return;
  if (!s->enabled_) {
    start(*s);
    s->weight_ = 0;
  }
  s->fadeTarget_ = 1;
  // The rate covers the weight still missing: from 0.4 over 0.3 s it is 0.6 / 0.3 = 2 per second.
  s->fadeSpeed_ = (1.0f - s->weight_) / fadeLength;
  for (auto& other : states_)
    if (other.get() != s && other->enabled_) {
      other->fadeTarget_ = 0;
      other->fadeSpeed_ = other->weight_ / fadeLength;
      // A weight of zero gives a rate of zero, which means no fade, so the clip would run on
      // unseen; it is halted now instead.
      if (other->fadeSpeed_ <= 0) halt(*other);
    }
}

void Animation::stop() {
  for (auto& s : states_) halt(*s);
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = state(name)) halt(*s);
}

void Animation::rewind(std::string_view name) {
  if (AnimationState* s = state(name)) s->setTime(0);
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::isPlaying(std::string_view name) const {
  const AnimationState* s = find(name);
  return s && s->enabled_;
}

void Animation::advance(float deltaTime) {
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled_) continue;
    const double length = clipLength(s.clip_);
    const double from = s.time_ / length;
    // With a negative speed the time stops at 0, and a backward step sends no events.
    s.time_ = std::max(0.0, s.time_ + static_cast<double>(deltaTime) * s.speed);
    const double to = s.time_ / length;
    // The flag is read and cleared before halt can set it again for the next start.
    const bool fresh = s.fresh_;
    s.fresh_ = false;

    switch (wrapOf(s)) {
      case WrapMode::Loop:
        anim::collectEvents(s.clip_.events, from, to, true, fresh, pending_);
        break;
      case WrapMode::PingPong:
        // Halving matches the period of two lengths: a step from 1.5 to 1.6 becomes 0.75 to 0.8,
        // on the way back.
        anim::collectEvents(pingPongEvents(s.clip_.events), from * 0.5, to * 0.5, true, fresh, pending_);
        break;
      case WrapMode::ClampForever:
        anim::collectEvents(s.clip_.events, from, to, false, fresh, pending_);
        break;
      case WrapMode::Once:
      case WrapMode::Default:
        // The window is cut at the clip's end, so events at 1 still fire on the final step. halt
        // then rewinds and clears the fade, which is why the fade code is skipped.
        anim::collectEvents(s.clip_.events, from, std::min(to, 1.0), false, fresh, pending_);
        if (to >= 1.0 - 1e-6) {
          halt(s);
          continue;
        }
        break;
    }

    if (s.fadeSpeed_ > 0) {
      // Fades run on the passed time, not on the clip's speed. The clamps make the weight equal
      // its target exactly, so the comparison below is reliable.
      const float step = s.fadeSpeed_ * deltaTime;
      if (s.weight_ < s.fadeTarget_) {
        s.weight_ = std::min(s.fadeTarget_, s.weight_ + step);
      } else {
        s.weight_ = std::max(s.fadeTarget_, s.weight_ - step);
      }
      if (s.weight_ == s.fadeTarget_) {
        s.fadeSpeed_ = 0;
        if (s.fadeTarget_ <= 0) halt(s);
      }
    }
  }
  if (!pending_.empty()) {
    // Swapping first leaves pending_ empty, so a called method that advances this player does not
    // send these events again.
    std::vector<anim::PendingEvent> events;
    events.swap(pending_);
    anim::sendEvents(gameObject(), events);
  }
}

// Clips still marked as playing from before a disable resume where they were, since onDisable just
// leaves the system and play does not rewind.
void Animation::onEnable() {
  world().system<AnimSystem>().add(*this);
  if (playAutomatically) play();
}

void Animation::onDisable() { world().system<AnimSystem>().remove(*this); }

}  // namespace eng
