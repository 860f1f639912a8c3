#pragma once
// A percentage (or plain text) label for sliders and input fields, bound to
// their change events. Updates below 0.99 come at most every `coolDownTime`
// seconds of real time. Named methods: "getSliderValue" (a value, or the
// slider itself), "getInputValue" (text).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class LoadingText : public eng::Behaviour {
 public:
  /// Append "%" to the label.
  bool isForLoading = true;
  eng::Handle<eng::Slider> slider;
  eng::Handle<eng::Text> text;
  /// Minimum seconds of real time between label updates below 0.99.
  float coolDownTime = 0.0f;
  /// Real-time clock at the last update.
  float lastTime = 0.0f;

  LoadingText();
  void onEnable() override;

  void getSliderValue(const eng::Slider& bound);
  void getSliderValue(float value);
  /// The label shows the text in upper case.
  void getInputValue(const std::string& txt);

  /// The label for a value: value × 100 with at most one decimal below 0.01,
  /// else truncated to a whole number; "%" after it when `forLoading`.
  static std::string label(float value, bool forLoading);

 private:
  bool tooSoon(float value) const;
  void show(float value);
};
