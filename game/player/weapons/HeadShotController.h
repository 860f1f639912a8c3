#pragma once
// The headshot medal of the HUD: two or more headshot kills in quick
// succession (each within cutOffDelay of the last) show a medal for the
// streak, a second after it ends, for two seconds.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class HeadShotController : public eng::Behaviour {
 public:
  /// Carried on the component; nothing reads it.
  bool headShotsStarted = false;
  /// Headshot kills in the current streak.
  int headShotsCount = 0;
  /// Seconds after the last headshot kill that end a streak (game time).
  float cutOffDelay = 0.2f;
  eng::Handle<eng::GameObject> headShotMadel;
  /// The running streak monitor.
  eng::RoutineHandle headShotsCorotineRef;
  /// The medal's image and its sprites for two and for three or more.
  eng::Handle<eng::Image> headShotCountImage;
  std::string headShotCount2Sprite;
  std::string headShotCount3Sprite;

  HeadShotController();

  /// A headshot kill happened.
  void headShotEvent();

 private:
  eng::Routine streakMonitor();
  eng::Routine showMedal(int count);
};
