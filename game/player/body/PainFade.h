#pragma once
// The red pain overlay. Each hit starts a fade of its own; running fades are
// not stopped, so the last one to write in a frame wins.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

class PainFade : public eng::Behaviour {
 public:
  /// The overlay image (the one on this object when none is set).
  eng::Handle<eng::Image> painImageComponent;
  /// The overlay's colour while the player's health is below 40.
  eng::Vec4 lessHealthPainColor{0.6f, 0.0f, 0.0f, 0.6f};

  /// A fade of `color` over `fadeLength` seconds of game time; the caller
  /// starts it as a routine of this component.
  eng::Routine FadeIn(eng::Vec4 color, float fadeLength);
  /// Clears the overlay (heal and revive).
  void disablePainEffect();

  void awake() override;
};
