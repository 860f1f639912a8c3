/*
 * Change events arrive through two named methods and end in one text label. Slider values pass a
 * real-time throttle before show() stamps the clock and writes the formatted percentage; input
 * text skips both. onEnable() restarts the throttle, so the cooldown also counts from activation.
 */
#include "game/core/LoadingText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

LoadingText::LoadingText() {
  method("getSliderValue", [this](const eng::Arg& a) {
    // The argument may hold a slider pointer or a plain value; a null pointer takes the value
    // path, so it is not dereferenced.
    if (const auto* bound = std::any_cast<eng::Slider*>(&a); bound && *bound)
      getSliderValue(**bound);
    else
      getSliderValue(eng::argFloat(a));
  });
  method("getInputValue", [this](const eng::Arg& a) { getInputValue(eng::argString(a)); });
}

void LoadingText::onEnable() { lastTime = eng::Time::realtimeSinceStartup(); }

bool LoadingText::tooSoon(float value) const {
  // Values from 0.99 up pass at once, so the final update is not lost to the cooldown.
  return value < 0.99f && eng::Time::realtimeSinceStartup() - lastTime < coolDownTime;
}

void LoadingText::getSliderValue(const eng::Slider& bound) {
  const float value = bound.value();
  if (tooSoon(value)) return;
  show(value);
}

void LoadingText::getSliderValue(float value) {
  // Plain values are throttled only on loading labels; other labels follow every change.
  if (isForLoading && tooSoon(value)) return;
  show(value);
}

void LoadingText::getInputValue(const std::string& txt) {
  std::string upper = txt;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (eng::Text* t = text.get()) t->text = upper;
}

void LoadingText::show(float value) {
  lastTime = eng::Time::realtimeSinceStartup();
  if (eng::Text* t = text.get()) t->text = label(value, isForLoading);
}

std::string LoadingText::label(float value, bool forLoading) {
  const float percent = value * 100.0f;
  std::string shown;
  if (value < 0.01f) {
    // One optional decimal, rounded half away from zero; no "-0".
    const float tenths = std::round(percent * 10.0f);
    if (tenths == 0.0f)
      shown = "0";
    else if (std::fmod(tenths, 10.0f) == 0.0f)
      shown = fmt::format("{:.0f}", tenths / 10.0f);
    else
      shown = fmt::format("{:.1f}", tenths / 10.0f);
  } else {
    // Truncated toward zero; values beyond the int range are bad data.
    shown = std::to_string(static_cast<int>(std::clamp(percent, -2.0e9f, 2.0e9f)));
  }
  return forLoading ? shown + "%" : shown;
}
