/*
 * Steps the registered animators and then the legacy animations, once per update. Both lists hold
 * handles: removal empties a slot, and the walk erases empty slots after its last step, which
 * keeps positions steady while callbacks run.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace eng {
namespace {

// An item already listed keeps its place, so adding it twice does not step it twice.
template <class T>
void addTo(std::vector<Handle<T>>& list, T& item) {
  for (const Handle<T>& h : list)
    if (h.get() == &item) return;
  list.emplace_back(&item);
}

template <class T>
void removeFrom(std::vector<Handle<T>>& list, T& item) {
  for (Handle<T>& h : list)
    if (h.get() == &item) h.reset();
}

template <class T>
int liveCount(const std::vector<Handle<T>>& list) {
  // Emptied slots may still await erasure, so the list's size would count too many.
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Handle<T>& h) { return bool(h); }));
}

// Walks the entries present when the walk began; those added meanwhile wait
// for the next frame.
template <class T, class Fn>
void walk(std::vector<Handle<T>>& list, Fn fn) {
  const size_t n = list.size();
  // Walking by index survives a reallocation when a callback adds an entry; iterators would not.
  for (size_t i = 0; i < n; ++i)
    if (T* item = list[i].get(); item && item->isActiveAndEnabled()) fn(*item);
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace

void AnimSystem::add(Animator& animator) { addTo(animators_, animator); }
void AnimSystem::remove(Animator& animator) { removeFrom(animators_, animator); }
void AnimSystem::add(Animation& animation) { addTo(animations_, animation); }
void AnimSystem::remove(Animation& animation) { removeFrom(animations_, animation); }
int AnimSystem::animatorCount() const { return liveCount(animators_); }
int AnimSystem::animationCount() const { return liveCount(animations_); }

void AnimSystem::update() {
  const TimeState& t = world_.time();
  walk(animators_, [&](Animator& a) {
    a.advance(a.updateMode == Animator::UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  });
  walk(animations_, [&](Animation& a) { a.advance(a.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime); });
}

}  // namespace eng
