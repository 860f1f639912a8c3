/*
 * Holds a value within a range and reports its changes. Each setter, including those for the range
 * and rounding, ends in set, which constrains the value and stays silent when the result equals
 * the old one.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

float Slider::constrain(float v) const {
  if (v < min_) v = min_;
  else if (v > max_) v = max_;
  return whole_ ? math::round(v) : v;
}

void Slider::set(float v, bool notify) {
  const float next = constrain(v);
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
  if (v == min_) return;
  min_ = v;
  set(value_, true);
}

void Slider::setMaxValue(float v) {
  if (v == max_) return;
  max_ = v;
  set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
  if (on == whole_) return;
  whole_ = on;
  set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range would make the fraction divide by zero.
  if (std::abs(max_ - min_) < math::kEpsilon) return 0.0f;
  return math::inverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float n) { setValue(math::lerp(min_, max_, n)); }

ClickStatus Slider::drag(float v) {
  const ClickStatus reached = reach();
  if (reached != ClickStatus::Clicked) return reached;
  onPointerDown();
  // Asked after the press, whose handlers may have locked the slider; then neither the value nor
  // onPointerUp follows.
  if (!isInteractable()) return ClickStatus::NotInteractable;
  setValue(v);
  onPointerUp.invoke();
  return ClickStatus::Clicked;
}

}  // namespace eng
