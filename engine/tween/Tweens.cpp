/*
 * Builds the tweens that game code asks for out of two functions: capture, run once when the tween
 * first starts, fixes the end and, where needed, reads the start; apply writes the value for an
 * eased progress. The two are stored separately, so they share their data through a shared
 * pointer. Plain values go through valueTween, while rotation, number, text and shake tweens fill
 * in the core themselves. The system's start then makes the tween run. The functions at the end
 * pass commands to the current world's system.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng::tween {

namespace {

TweenSystem& systemOf(World& world) { return world.system<TweenSystem>(); }

/// A tween of a value of `target` read by `get` and written by `set`, from
/// where it stands when the tween starts to `end`.
template <class T, class V, class Get, class Set>
Tween valueTween(T& target, V end, float duration, Get get, Set set) {
  TweenSystem& system = systemOf(target.world());
  auto core = system.make();
  // A negative duration becomes 0, which makes the first step after the delay show the end value.
  core->duration = std::max(0.0f, duration);
  core->target.reset(&target);
  core->hasTarget = true;
  struct Span {
    V from{}, to{};
  };
  auto span = std::make_shared<Span>();
  // Both functions hold a handle, so they can skip a target that has been destroyed.
  Handle<T> handle(&target);
  core->capture = [handle, span, end, get](bool relative) {
    if (T* t = handle.get()) span->from = get(*t);
    // With from at 10 and end at 50, to is 50, or 60 when relative; at progress 0.5 apply then
    // writes 30 or 35.
    span->to = relative ? span->from + end : end;
  };
  core->apply = [handle, span, set](float e) {
    if (T* t = handle.get()) set(*t, span->from + (span->to - span->from) * e);
  };
  return system.start(std::move(core));
}


Tween rotation(Transform& t, Vec3 eulerDeg, float duration, bool local) {
  TweenSystem& system = systemOf(t.world());
  auto core = system.make();
  core->duration = std::max(0.0f, duration);
  core->target.reset(&t);
  core->hasTarget = true;
  auto span = std::make_shared<std::pair<Vec3, Vec3>>();
  Handle<Transform> handle(&t);
  core->capture = [handle, span, eulerDeg, local](bool relative) {
    Transform* tr = handle.get();
    if (!tr) return;
    span->first = local ? tr->localEulerAngles() : tr->eulerAngles();
    // A relative turn adds the angles as given, so 720 makes two full turns. An absolute one ends
    // at the start plus deltaAngle: from 350 to 10, a difference of 20 gives an end of 370, which
    // avoids sweeping back through 340 degrees.
    for (int axis = 0; axis < 3; ++axis)
      span->second[axis] = relative ? span->first[axis] + eulerDeg[axis]
                                    : span->first[axis] + math::deltaAngle(span->first[axis], eulerDeg[axis]);
  };
  core->apply = [handle, span, local](float e) {
    Transform* tr = handle.get();
    if (!tr) return;
    // The angles are interpolated, not the quaternions, which could not tell a turn of 720 degrees
    // from none.
    const Quat q = math::euler(span->first + (span->second - span->first) * e);
    if (local) tr->setLocalRotation(q);
    else tr->setRotation(q);
  };
  return system.start(std::move(core));
}

template <int Axis>
Tween moveAxis(Transform& t, float to, float d, bool local) {
  if (local)
    return valueTween(t, to, d, [](Transform& x) { return x.localPosition()[Axis]; },
                      [](Transform& x, float v) {
                        // The other two axes are read afresh on each step, so local moves along
                        // different axes can run on one transform together.
                        Vec3 p = x.localPosition();
                        p[Axis] = v;
                        x.setLocalPosition(p);
                      });
  return valueTween(t, to, d, [](Transform& x) { return x.position()[Axis]; },
                    [](Transform& x, float v) {
                      // The same fresh read as in the local case, here on the world position.
                      Vec3 p = x.position();
                      p[Axis] = v;
                      x.setPosition(p);
                    });
}

}  // namespace

// Writes all three axes on each step, so while both run it overrides a one-axis move made earlier
// on the same transform.
Tween move(Transform& t, Vec3 to, float d) {
  return valueTween(t, to, d, [](Transform& x) { return x.position(); },
                    [](Transform& x, Vec3 v) { x.setPosition(v); });
}

Tween moveX(Transform& t, float to, float d) { return moveAxis<0>(t, to, d, false); }
Tween moveY(Transform& t, float to, float d) { return moveAxis<1>(t, to, d, false); }
Tween moveZ(Transform& t, float to, float d) { return moveAxis<2>(t, to, d, false); }
Tween localMove(Transform& t, Vec3 to, float d) {
  return valueTween(t, to, d, [](Transform& x) { return x.localPosition(); },
                    [](Transform& x, Vec3 v) { x.setLocalPosition(v); });
}
Tween localMoveX(Transform& t, float to, float d) { return moveAxis<0>(t, to, d, true); }
Tween localMoveY(Transform& t, float to, float d) { return moveAxis<1>(t, to, d, true); }
Tween localMoveZ(Transform& t, float to, float d) { return moveAxis<2>(t, to, d, true); }

Tween anchorPos(RectTransform& r, Vec2 to, float d) {
  return valueTween(r, to, d, [](RectTransform& x) { return x.anchoredPosition(); },
                    [](RectTransform& x, Vec2 v) { x.setAnchoredPosition(v); });
}
// One axis only: the other stays free for another tween or for layout.
Tween anchorPosX(RectTransform& r, float to, float d) {
  return valueTween(r, to, d, [](RectTransform& x) { return x.anchoredPosition().x; },
                    [](RectTransform& x, float v) { x.setAnchoredPosition({v, x.anchoredPosition().y}); });
}
Tween anchorPosY(RectTransform& r, float to, float d) {
  return valueTween(r, to, d, [](RectTransform& x) { return x.anchoredPosition().y; },
                    [](RectTransform& x, float v) { x.setAnchoredPosition({x.anchoredPosition().x, v}); });
}
Tween sizeDelta(RectTransform& r, Vec2 to, float d) {
  return valueTween(r, to, d, [](RectTransform& x) { return x.sizeDelta(); },
                    [](RectTransform& x, Vec2 v) { x.setSizeDelta(v); });
}

Tween scale(Transform& t, Vec3 to, float d) {
  return valueTween(t, to, d, [](Transform& x) { return x.localScale(); },
                    [](Transform& x, Vec3 v) { x.setLocalScale(v); });
}
// One number for all three axes; with setRelative it is added to each axis, not multiplied.
Tween scale(Transform& t, float to, float d) { return scale(t, Vec3(to), d); }
Tween rotate(Transform& t, Vec3 eulerDeg, float d) { return rotation(t, eulerDeg, d, false); }
Tween localRotate(Transform& t, Vec3 eulerDeg, float d) { return rotation(t, eulerDeg, d, true); }

Tween fade(Graphic& g, float alpha, float d) {
  return valueTween(g, alpha, d, [](Graphic& x) { return x.alpha(); },
                    [](Graphic& x, float v) { x.setAlpha(v); });
}
Tween fade(CanvasGroup& g, float alpha, float d) {
  return valueTween(g, alpha, d, [](CanvasGroup& x) { return x.alpha(); },
                    [](CanvasGroup& x, float v) { x.setAlpha(v); });
}
Tween color(Graphic& g, Vec4 to, float d) {
  return valueTween(g, to, d, [](Graphic& x) { return x.color; }, [](Graphic& x, Vec4 v) { x.color = v; });
}

Tween value(Slider& s, float to, float d) {
  return valueTween(s, to, d, [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.setValue(v); });
}

// Has no target of its own, so kill by target cannot find it and no object's end stops it unless
// the caller sets a target or link. A callback that refers to an object needs one of these, or a
// kill before the object goes.
Tween floatValue(float from, float to, float duration, std::function<void(float)> onValue) {
  TweenSystem& system = systemOf(World::current());
  auto core = system.make();
  core->duration = std::max(0.0f, duration);
  auto span = std::make_shared<std::pair<float, float>>(from, to);
  // The start is the number given, not one read later; with from 5 and to 20 a relative tween ends
  // at 25.
  core->capture = [span, from, to](bool relative) { span->second = relative ? from + to : to; };
  core->apply = [span, onValue = std::move(onValue)](float e) {
    if (onValue) onValue(span->first + (span->second - span->first) * e);
  };
  return system.start(std::move(core));
}

// Counts between the given numbers and ignores what the text showed before. From 0 to 10, progress
// 0.26 gives 2.6, which roundToInt turns into the whole number written.
Tween countText(Text& text, int from, int to, float duration) {
  TweenSystem& system = systemOf(text.world());
  auto core = system.make();
  core->duration = std::max(0.0f, duration);
  core->target.reset(&text);
  core->hasTarget = true;
  Handle<Text> handle(&text);
  auto span = std::make_shared<std::pair<int, int>>(from, to);
  core->capture = [span, from, to](bool relative) { span->second = relative ? from + to : to; };
  core->apply = [handle, span](float e) {
    const float v = static_cast<float>(span->first) + static_cast<float>(span->second - span->first) * e;
    if (Text* t = handle.get()) t->text = fmt::format("{}", math::roundToInt(v));
  };
  return system.start(std::move(core));
}

Tween typeText(Text& text, std::string to, float duration) {
  TweenSystem& system = systemOf(text.world());
  auto core = system.make();
  core->duration = std::max(0.0f, duration);
  core->target.reset(&text);
  core->hasTarget = true;
  Handle<Text> handle(&text);
  auto from = std::make_shared<std::string>();
  // The old text is read after the delay, so changes made to it until then are taken in.
  // setRelative has no effect here.
  core->capture = [handle, from](bool) {
    if (Text* t = handle.get()) *from = t->text;
  };
  core->apply = [handle, from, to = std::move(to)](float e) {
    Text* t = handle.get();
    if (!t) return;
    // For five letters, progress 0.4 shows two: typing HELLO over abcde gives HEcde. The cap keeps
    // the count within the new text when the eased progress passes 1.
    const size_t shown = std::min(to.size(), static_cast<size_t>(std::lround(e * static_cast<float>(to.size()))));
    t->text = to.substr(0, shown);
    if (shown < from->size()) t->text += from->substr(shown);
  };
  return system.start(std::move(core));
}

Tween shakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  TweenSystem& system = systemOf(t.world());
  auto core = system.make();
  core->duration = std::max(0.0f, duration);
  // Each stretch between two points then takes equal time; another ease would bunch the shakes
  // together.
  core->ease = Ease::Linear;
  core->target.reset(&t);
  core->hasTarget = true;
  Handle<Transform> handle(&t);
  struct Shake {
    Vec3 origin{0};
    std::vector<Vec3> offsets;  // the points it passes, the last one back home
  };
  auto shake = std::make_shared<Shake>();
  // vibrato counts points per second: 10 over 0.5 s gives 5. At least 2 are kept, one away from
  // home and one back, so points - 1 is never 0 in the division below.
  const int points = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  // Appends to offsets, which works because capture runs once per tween; loops and replays follow
  // the same path.
  core->capture = [handle, shake, points, strength, randomness, fadeOut](bool) {
    if (Transform* tr = handle.get()) shake->origin = tr->localPosition();
    Vec3 dir = Random::onUnitSphere();
    if (dir == Vec3(0)) dir = kRight;
    for (int i = 0; i < points - 1; ++i) {
      // With 5 points and fadeOut the reaches are 1, 3/4, 1/2 and 1/4 of strength, before the
      // final zero point.
      const float reach = fadeOut ? strength * static_cast<float>(points - 1 - i) / static_cast<float>(points - 1)
                                  : strength;
      shake->offsets.push_back(dir * reach);
      // The next shake heads back the other way, turned by up to `randomness`.
      Vec3 axis = math::normalized(glm::cross(dir, Random::onUnitSphere()));
      // Parallel vectors have a zero cross product, which leaves no axis to turn about.
      if (axis == Vec3(0)) axis = kUp;
      // With randomness 0 there is no turn, and the points alternate along one line.
      dir = math::angleAxis(Random::range(-randomness, randomness), axis) * -dir;
    }
    shake->offsets.push_back(Vec3(0));
  };
  core->apply = [handle, shake](float e) {
    Transform* tr = handle.get();
    if (!tr || shake->offsets.empty()) return;
    // With 5 points, progress 0.5 gives 2.5: halfway from point 1 to point 2, counted from 0. At
    // progress 1 the index is capped at 4 and f is 1, which lands on the zero offset and puts the
    // transform back at its origin.
    const float at = e * static_cast<float>(shake->offsets.size());
    const int i = std::min(static_cast<int>(at), static_cast<int>(shake->offsets.size()) - 1);
    const Vec3 before = i == 0 ? Vec3(0) : shake->offsets[i - 1];
    const float f = std::clamp(at - static_cast<float>(i), 0.0f, 1.0f);
    // Built on the stored origin, not the current position, so steps do not add up and an earlier
    // move of the same transform is overridden meanwhile.
    tr->setLocalPosition(shake->origin + before + (shake->offsets[i] - before) * f);
  };
  return system.start(std::move(core));
}

// Begins with duration 0 and grows as items are added through the returned handle. They must be
// added before it starts, since add refuses them afterwards; update leaves it alone for the rest
// of the current frame. If still empty, it completes on its first step.
Sequence sequence() {
  TweenSystem& system = systemOf(World::current());
  auto core = system.make();
  core->isSequence = true;
  core->ease = Ease::Linear;
  // Passes a copy of the pointer, so core can still be moved into the Sequence below.
  system.start(core);
  return Sequence(std::move(core));
}

// Searches the current world, whereas a tween is listed in the world of its target, so the target
// must belong to the current world to be found.
int kill(const Object& target, bool complete) { return systemOf(World::current()).kill(&target, complete); }
int killById(std::string_view id, bool complete) { return systemOf(World::current()).killById(id, complete); }
int killAll(bool complete) { return systemOf(World::current()).killAll(complete); }
bool isTweening(const Object& target) { return systemOf(World::current()).isTweening(&target); }

int playForwardById(std::string_view id) { return systemOf(World::current()).playForwardById(id); }
int playBackwardsById(std::string_view id) { return systemOf(World::current()).playBackwardsById(id); }
int restartById(std::string_view id) { return systemOf(World::current()).restartById(id); }

// Copied into a tween when it is made, so existing tweens keep their setting.
void setDefaultAutoKill(bool on) { systemOf(World::current()).defaultAutoKill = on; }
// shakePosition and sequence set Linear themselves, so this default does not reach them.
void setDefaultEase(Ease ease) { systemOf(World::current()).defaultEase = ease; }

}  // namespace eng::tween
