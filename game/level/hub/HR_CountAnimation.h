#pragma once
// The count-up of a number text with a ticking sound, for the result
// panels' coin totals. A count moves the shown value toward its goal by half
// the goal per second of real time, so a count from 0 takes 2 s whatever the
// goal, also while the game is paused; it holds while an advert is on screen.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

class HR_CountAnimation : public eng::Behaviour {
 public:
  /// The text on the same object.
  eng::Handle<eng::Text> text;
  std::string originalText;
  /// The goal of the count, and the value shown now.
  float originalValue = 0.0f;
  float targetValue = 0.0f;
  bool actNow = false;
  bool endedAnimation = false;
  /// Looping tick while counting (scene data).
  eng::Handle<eng::AudioSource> countingAudioSource;

  HR_CountAnimation();
  void awake() override;
  void update() override;

  /// Counts from 0 up to the number the text shows.
  void restartCounter();
  /// Counts from the number the text shows to `value`.
  void restartCounter(int value);
  /// Starts the count as it stands; the tick ignores the listener's pause.
  void Count();
  /// The goal becomes the number the text shows.
  void GetNumber();

  /// The number a result text shows; 0 when it holds none.
  static float numberIn(std::string_view shown);

 private:
  eng::Text* shownText();
  void begin();
};
