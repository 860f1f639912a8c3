#pragma once
// On each one-shot sound object of pool slot 0: switches the object off once
// its clip has played.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

class TempAudioTimer : public eng::Behaviour {
 public:
  eng::Handle<eng::AudioSource> aSource;
  eng::Handle<eng::GameObject> obj;

  void awake() override;
  /// Switches the object off after the clip's length in game time. A copy
  /// reused before then starts its wait over.
  void DeactivateTimer();

 private:
  eng::Routine Deactivate(float seconds);
};
