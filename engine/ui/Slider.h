#pragma once
// A slider over [minValue, maxValue]. Every value it takes is clamped to the
// range and, with wholeNumbers, rounded (halves to even); `onValueChanged`
// fires once per real change, also when a new range or rounding moves it.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Slider final : public Selectable, public PointerReleaseHandler {
 public:
  UiEvent<float> onValueChanged;
  /// The player lifted the finger off the slider.
  UiEvent<> onPointerUp;

  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }

  float minValue() const { return min_; }
  void setMinValue(float v);
  float maxValue() const { return max_; }
  void setMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool on);

  /// The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float n);

  /// A pointer that went down on it came up.
  void onPointerRelease(const PointerEvent&) override { onPointerUp.invoke(); }

  /// A player's drag to `v` and release, as a tap would reach it.
  ClickStatus drag(float v);

 private:
  void set(float v, bool notify);
  float constrain(float v) const;

  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
};

}  // namespace eng
