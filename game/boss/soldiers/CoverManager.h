#pragma once
// The scene's dispenser of cover points: it hands them out in turn to every
// wave soldier of the scene. Each entry is a holder whose first child is
// the point a soldier runs to (it carries the "CoverPoint" trigger).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class CoverManager : public eng::Behaviour {
 public:
  static inline eng::Handle<CoverManager> Instance;

  std::vector<eng::Handle<eng::Transform>> coverPoints;
  int coverIndex = -1;

  void awake() override;

  /// The next entry's first child, wrapping to entry 0 after the last. With
  /// no entries, or an entry without a child, it returns none: the soldier
  /// holds its position.
  eng::Transform* GetTargetCoverPoint();
};
