#pragma once
// The intro rig of a level record: a full-screen fade and one camera path
// per player start point. Each time the rig becomes active it fades in and
// out, flies the path the organiser switched on (the chosen start point's),
// and at its end sets the player camera's far clip by device tier and mode.
// Its waits are in game time, so skipping at time scale 15 shortens them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class CameraPathPlayer;
}  // namespace eng

class LevelStartActionCam : public eng::Behaviour {
 public:
  /// Trigger "fadeIn" covers the screen, "fadeOut" uncovers it.
  eng::Handle<eng::Animator> fadeAnimator;
  /// Seconds of the path flight; also the organiser's intro wait.
  float timeBetweenFadeInFadeOut = 4.0f;
  /// One path per player start point, in start-point order.
  std::vector<eng::Handle<eng::CameraPathPlayer>> camPathComponents;
  /// The path whose camera blends toward the player's view while
  /// startLerpCam is set.
  eng::Handle<eng::CameraPathPlayer> camPathComponent;
  bool startLerpCam = false;

  /// The player camera's working far clip after an intro or a fade cover:
  /// 71 below device tier 3; from tier 3, 500 in sniper levels and 150
  /// otherwise.
  static float farClipFor(int mode, int deviceTier);
  /// Gives the level hub's main camera that far clip.
  static void applyFarClip();

  void onEnable() override;
  void update() override;

 private:
  eng::Routine introSequence();
};
