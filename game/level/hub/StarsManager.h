#pragma once
// The stars of a result panel: one to three shown one after another, half a
// second of real time apart. The latest manager made is the one in use.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class StarsManager : public eng::Behaviour {
 public:
  static inline eng::Handle<StarsManager> Instance;

  eng::Handle<eng::GameObject> star1;
  eng::Handle<eng::GameObject> star2;
  eng::Handle<eng::GameObject> star3;

  StarsManager();
  void awake() override;

  /// Real time: star 1 at once, star 2 after 0.5 s, star 3 after 1 s; one
  /// star for 1, two for 2, three for any other count.
  eng::Routine stars(int stars);
};
