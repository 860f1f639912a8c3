#pragma once
// The start's count: "3", "2", "1" a second apart after half a second, each
// with the get-ready sound, then the go sound, the lap timer and the cars'
// release, 3.5 s after the start button.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

class Countdown : public eng::Behaviour {
 public:
  /// The label object of the count (its Text shows the number).
  eng::Handle<eng::GameObject> CountDown;
  /// The object that carries the lap timer.
  eng::Handle<eng::GameObject> LapTimer;
  /// The object that carries CarControlActive.
  eng::Handle<eng::GameObject> CarControls;
  eng::Handle<eng::AudioSource> GetReady, GoAudio;

  void start() override;

 private:
  eng::Routine countStart();
  void showNumber(const char* number);
};
