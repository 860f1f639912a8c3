#pragma once
// The full-screen level fade: the fade-in at the start of a level, and the
// fade-out at the player's death that hands over to the failure sequence
// (classic and sniper) or respawns the player (team deathmatch).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class LevelLoadFade : public eng::Behaviour {
 public:
  /// The fade object (this one when none is set; the player sets it at start).
  eng::Handle<eng::GameObject> LevelLoadFadeobj;
  eng::Handle<eng::Image> fadeImage;

  /// Shows the fade object in `color` and fades it in (clearing the screen)
  /// or out (covering it) over `fadeLength` seconds of game time.
  void FadeAndLoadLevel(eng::Vec4 color, float fadeLength, bool fadeIn);

  void awake() override;

 private:
  eng::Routine FadeInRoutine(float fadeLength);
  eng::Routine FadeOutRoutine(float fadeLength);
  eng::GameObject& fadeObject();

  float levelStartTime_ = 0.0f;
};
