#pragma once
// The briefing typewriter on the typewriter panel's text: every time the
// panel becomes active it types the text it finds there anew, letter by
// letter with a typing sound, pausing around ',', '.' and ' '. Switched off,
// it leaves the full text in place. Its skip control (`disableBriefing`)
// fast-forwards the briefing.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

class TypeWriterEffect : public eng::Behaviour {
 public:
  eng::Handle<eng::Text> text;
  eng::Handle<eng::AudioSource> TyppingFX;
  eng::AudioClip typingClip;
  bool playOnAwake = true;
  /// Seconds of game time before typing starts.
  float delayToStart = 0.0f;
  /// Seconds after each character.
  float delayBetweenChars = 0.125f;
  float originDelayBetweenChars = 0.125f;
  /// Seconds around a pause character.
  float delayAfterPunctuation = 0.5f;
  std::string story;
  /// The full text found when the panel became active.
  std::string tempTextString;
  bool lastCharPunctuation = false;
  char16_t charComma = u',';
  char16_t charPeriod = u'.';
  char16_t charEmpty = u' ';
  eng::RoutineHandle playTextRefCoroutine;

  TypeWriterEffect();
  void onEnable() override;
  void onDisable() override;

  /// Stops the typing and types `textContent` from empty, `delay` seconds
  /// (game time) from now; the pace stays the authored one.
  void ChangeText(const std::string& textContent, float delay);
  void Start_PlayText();
  eng::Routine PlayText();
  /// The skip control; also the end of typing on levels 10 and 8.
  void disableBriefing();

 private:
  eng::Routine startAfter(float delay);
  bool isPause(char c) const;
};
