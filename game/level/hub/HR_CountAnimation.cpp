/*
 * Steps a number text toward a goal each frame while a tick plays. The restart calls read the text
 * through numberIn(), set both ends of the count and leave begin() to arm it. update() then moves
 * targetValue toward originalValue, rewrites the text, and at the end stops the sounds and
 * disables the component until begin() enables it again.
 */
#include "game/level/hub/HR_CountAnimation.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"

namespace {

/// The count ends this close to its goal.
constexpr float kCloseEnough = 0.05f;
/// Share of the goal counted per second of real time.
constexpr float kRatePerSecond = 0.5f;

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

}  // namespace

HR_CountAnimation::HR_CountAnimation() {
  method("restartCounter", [this](const eng::Arg& a) {
    if (a.has_value())
      restartCounter(eng::argInt(a));
    else
      restartCounter();
  });
  method("Count", [this] { Count(); });
  method("GetNumber", [this] { GetNumber(); });
}

void HR_CountAnimation::awake() {
  if (!text) text = getComponent<eng::Text>();
}

eng::Text* HR_CountAnimation::shownText() {
  if (!text) text = getComponent<eng::Text>();
  return text.get();
}

// Anything but a plain finite number gives 0: "1,200" and "12 coins" stop the parse early, and
// "inf" parses but fails the finite check.
float HR_CountAnimation::numberIn(std::string_view shown) {
  // Leading and trailing blanks aside, the whole text must be the number.
  while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
  while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
  if (error != std::errc() || end != shown.data() + shown.size() || !std::isfinite(value)) return 0.0f;
  return value;
}

void HR_CountAnimation::begin() {
  actNow = true;
  endedAnimation = false;
  setEnabled(true);
  if (AudioManager* audio = audioManager()) audio->startCounterSound();
}

// The text must still show the full total here, because in mid-count the partial figure would
// become the goal.
void HR_CountAnimation::restartCounter() {
  targetValue = 0.0f;
  const eng::Text* t = shownText();
  originalValue = t ? numberIn(t->text) : 0.0f;
  begin();
}

void HR_CountAnimation::restartCounter(int value) {
  originalValue = static_cast<float>(value);
  const eng::Text* t = shownText();
  targetValue = t ? numberIn(t->text) : 0.0f;
  begin();
}

// Leaves endedAnimation and the enabled state alone, so a finished count needs restartCounter() to
// run again.
void HR_CountAnimation::Count() {
  if (eng::AudioSource* tick = countingAudioSource.get()) tick->ignoreListenerPause = true;
  actNow = true;
}

void HR_CountAnimation::GetNumber() {
  const eng::Text* t = shownText();
  originalValue = t ? numberIn(t->text) : 0.0f;
}

void HR_CountAnimation::update() {
  if (AdsAdopter::adDisplaying || !actNow || endedAnimation) return;
  eng::AudioSource* tick = countingAudioSource.get();
  if (tick && !tick->isPlaying()) tick->play();
  // With a goal of 300 and a 0.02 s frame the step is 300 * 0.5 * 0.02 = 3.
  targetValue = eng::math::moveTowards(targetValue, originalValue,
                                       originalValue * kRatePerSecond * eng::Time::unscaledDeltaTime());
  eng::Text* t = shownText();
  if (t) t->text = fmt::format("{:.0f}", targetValue);
  // The difference is signed, so a goal below the shown number ends on the first update and the
  // text jumps to it.
  if (originalValue - targetValue <= kCloseEnough) {
    if (tick && tick->isPlaying()) tick->stop();
    if (t) t->text = fmt::format("{:.0f}", originalValue);
    endedAnimation = true;
    if (AudioManager* audio = audioManager()) audio->stopCounterSound();
    setEnabled(false);
  }
}
