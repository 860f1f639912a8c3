#pragma once
// A scene's fade cover: uncovers the scene at its start, and after a wait
// covers it again (or hides itself), then sets the player camera's working
// far clip as an intro would.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}

class FadeCover : public eng::Behaviour {
 public:
  /// The fade; nothing happens when it is not assigned.
  eng::Handle<eng::Animator> fadeAnimator;
  /// Seconds of game time between the two fade steps.
  float timeBetweenFadeInFadeOut = 4.0f;
  /// Fire "fadeOut" at the start (uncover the scene).
  bool fadeIn = false;
  /// Fire "fadeIn" after the wait (cover the scene).
  bool fadeOut = true;
  /// After the wait, hide the fade object instead of covering.
  bool disableFadePanelOnfinish = false;
  /// Skip the far-clip step.
  bool donotPerformPostFadeTasks = false;

  void start() override;

 private:
  eng::Routine fadeSequence();
};
