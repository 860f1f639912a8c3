#pragma once
// The tweens game code starts, one function each. Durations are seconds; the
// end values are absolute unless the tween is set relative. Every tween has
// its target set, so kill(target) finds it and it dies with its target.
//
//   tween::fade(bg, 0.7f, 0.2f).setUnscaled().onComplete([...] { ... });
//   tween::sequence().append(tween::anchorPosY(top, 0, 0.2f)).appendCallback(...);

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Slider;
class Text;
class Transform;

namespace tween {

// Positions (world and local), anchored positions and sizes of rectangles.
Tween move(Transform& t, Vec3 to, float duration);
Tween moveX(Transform& t, float to, float duration);
Tween moveY(Transform& t, float to, float duration);
Tween moveZ(Transform& t, float to, float duration);
Tween localMove(Transform& t, Vec3 to, float duration);
Tween localMoveX(Transform& t, float to, float duration);
Tween localMoveY(Transform& t, float to, float duration);
Tween localMoveZ(Transform& t, float to, float duration);
Tween anchorPos(RectTransform& r, Vec2 to, float duration);
Tween anchorPosX(RectTransform& r, float to, float duration);
Tween anchorPosY(RectTransform& r, float to, float duration);
Tween sizeDelta(RectTransform& r, Vec2 to, float duration);

// Local scale, and rotation to Euler angles (degrees) the shortest way round
// on each axis, so no axis turns more than half a turn.
Tween scale(Transform& t, Vec3 to, float duration);
Tween scale(Transform& t, float to, float duration);
Tween rotate(Transform& t, Vec3 eulerDeg, float duration);
Tween localRotate(Transform& t, Vec3 eulerDeg, float duration);

// Colours and alpha.
Tween fade(Graphic& g, float alpha, float duration);
Tween fade(CanvasGroup& g, float alpha, float duration);
Tween color(Graphic& g, Vec4 to, float duration);

/// A slider's value; each step sets it as a player would (its change event fires).
Tween value(Slider& s, float to, float duration);
/// A float from `from` to `to`, handed to `onValue` on every step.
Tween floatValue(float from, float to, float duration, std::function<void(float)> onValue);
/// Writes the whole numbers from `from` to `to` into the text.
Tween countText(Text& text, int from, int to, float duration);
/// Types `to` into the text over the duration, replacing what it showed.
Tween typeText(Text& text, std::string to, float duration);
/// Shakes the local position around where it starts and comes back there:
/// `vibrato` shakes a second, each at most `strength` away, each turned from
/// the last by up to `randomness` degrees; with `fadeOut` they die down.
Tween shakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

/// An empty sequence.
Sequence sequence();

// Kills, by target or id; with `complete` each first jumps to its end.
int kill(const Object& target, bool complete = false);
int killById(std::string_view id, bool complete = false);
int killAll(bool complete = false);
bool isTweening(const Object& target);

// Authored tweens and others by id.
int playForwardById(std::string_view id);
int playBackwardsById(std::string_view id);
int restartById(std::string_view id);

// Defaults for tweens made from now on.
void setDefaultAutoKill(bool on);
void setDefaultEase(Ease ease);

}  // namespace tween
}  // namespace eng
