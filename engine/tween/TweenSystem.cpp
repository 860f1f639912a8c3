/*
 * Keeps the list of tweens that run on their own and steps them once per update. make fills in the
 * defaults and start puts the tween in the list; it needs both before it can move. Commands by
 * target or id walk the same list. Killed tweens and those taken into a sequence are skipped, and
 * leave the list only at the end of update, so indices stay valid while callbacks run.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/tween/TweenAnimation.h"

namespace eng {

std::shared_ptr<detail::TweenCore> TweenSystem::make() {
  auto core = std::make_shared<detail::TweenCore>();
  core->ease = defaultEase;
  core->autoKill = defaultAutoKill;
  core->createdFrame = world_.time().frameCount;
  return core;
}

Tween TweenSystem::start(std::shared_ptr<detail::TweenCore> core) {
  tweens_.push_back(core);
  return Tween(std::move(core));
}

int TweenSystem::kill(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // The copy keeps the tween alive, and an index survives growth of the list, since completing
    // or killing can run callbacks that make tweens. Such new tweens are visited too, because the
    // size is read again each time.
    const std::shared_ptr<detail::TweenCore> c = tweens_[i];
    if (c->killed || c->inSequence || c->target.get() != target) continue;
    c->kill(complete);
    ++n;
  }
  return n;
}

int TweenSystem::killById(std::string_view id, bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    const std::shared_ptr<detail::TweenCore> c = tweens_[i];
    if (c->killed || c->inSequence || c->id != id) continue;
    c->kill(complete);
    ++n;
  }
  return n;
}

int TweenSystem::killAll(bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    const std::shared_ptr<detail::TweenCore> c = tweens_[i];
    if (c->killed || c->inSequence) continue;
    c->kill(complete);
    ++n;
  }
  return n;
}

bool TweenSystem::isTweening(const Object* target) const {
  if (!target) return false;
  for (const auto& c : tweens_)
    if (!c->killed && !c->inSequence && c->target.get() == target && Tween(c).isPlaying()) return true;
  return false;
}

int TweenSystem::activeCount() const {
  int n = 0;
  for (const auto& c : tweens_)
    if (!c->killed && !c->inSequence && c->targetsAlive()) ++n;
  return n;
}

void TweenSystem::addAnimation(TweenAnimation& animation) { animations_.emplace_back(&animation); }

template <class Fn>
int TweenSystem::forEachWithId(std::string_view id, Fn fn) {
  std::erase_if(animations_, [](const Handle<TweenAnimation>& a) { return !a; });
  // This pass must come first: making a tween adds it to the list that the next loop searches.
  for (size_t i = 0; i < animations_.size(); ++i)
    if (TweenAnimation* a = animations_[i].get(); a && a->id == id) a->tween();  // makes it if needed
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    const std::shared_ptr<detail::TweenCore> c = tweens_[i];
    if (c->killed || c->inSequence || c->id != id || !c->targetsAlive()) continue;
    Tween t(c);
    fn(t);
    ++n;
  }
  return n;
}

int TweenSystem::playForwardById(std::string_view id) {
  return forEachWithId(id, [](Tween& t) { t.playForward(); });
}
int TweenSystem::playBackwardsById(std::string_view id) {
  return forEachWithId(id, [](Tween& t) { t.playBackwards(); });
}
int TweenSystem::restartById(std::string_view id) {
  return forEachWithId(id, [](Tween& t) { t.restart(); });
}

void TweenSystem::update() {
  const TimeState& time = world_.time();
  const size_t n = tweens_.size();  // tweens made during the pass start next frame
  for (size_t i = 0; i < n; ++i) {
    const std::shared_ptr<detail::TweenCore> c = tweens_[i];
    // The frame check holds back tweens made earlier in this same frame, which the count n does
    // not exclude.
    if (c->killed || c->inSequence || c->createdFrame == time.frameCount) continue;
    if (!c->targetsAlive()) {
      c->killed = true;  // its object is gone: no callbacks
      continue;
    }
    c->advance(c->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    // Also catches a tween completed by a direct call, for which advance does nothing. One set to
    // play backwards is spared so that it can run back.
    if (!c->killed && c->completed && c->autoKill && !c->backwards) c->kill(false);
  }
  // A sequence holds its own reference to its tweens, so dropping them here does not end them.
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& c) { return c->killed || c->inSequence; });
}

}  // namespace eng
