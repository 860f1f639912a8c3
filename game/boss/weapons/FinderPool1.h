#pragma once
// A per-tag cache of the scene's objects, so that lock-on does not search
// the whole scene for every launcher every frame. A collector is refreshed
// at most once per frame, and only when someone asked for it since the last
// refresh.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace OstrevaneWeaponSystemTank {

class TargetCollector {
 public:
  /// The scene's objects with the tag at the last refresh; entries may be
  /// dead, and every reader tests them.
  std::vector<eng::Handle<eng::GameObject>> Targets;
  /// Requested since the last refresh.
  bool IsActive = false;

  explicit TargetCollector(std::string_view tag);
  void SetTarget(std::string_view tag);
};

class FinderPool1 : public eng::Behaviour {
 public:
  std::map<std::string, TargetCollector, std::less<>> TargetList;
  /// The largest number of collectors refreshed in one frame.
  int TargetTypeCount = 0;

  void update() override;

  /// The collector of `tag`; none on the first request (which makes it).
  TargetCollector* FindTargetTag(std::string_view tag);
  void ClearTarget();
};

}  // namespace OstrevaneWeaponSystemTank
