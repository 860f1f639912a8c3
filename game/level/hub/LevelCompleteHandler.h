#pragma once
// A simpler count of a number text: each change of the wanted number is
// covered at `animationTime` times its distance per second of game time,
// so it takes 1 / animationTime seconds (0.67 s at the default).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class LevelCompleteHandler : public eng::Behaviour {
 public:
  /// The text on the same object.
  eng::Handle<eng::Text> target_Text;
  /// Share of the whole distance covered per second.
  float animationTime = 1.5f;
  float desiredNumber = 0.0f;
  float initialNumber = 0.0f;
  float currentNumber = 0.0f;
  bool freeToUse = false;

  LevelCompleteHandler();
  void awake() override;
  void update() override;

  void SetNumber(float value);
  void AddNumber(float value);
};
