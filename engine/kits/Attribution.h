#pragma once
// The install-attribution analytics kit: started with its settings, then
// events with string parameters. Events are trace lines of kind
// "analytics": attribution level_loaded level="3" mode_name="classic_mode"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::kits {

using AttributionValues = std::vector<std::pair<std::string, std::string>>;

struct AttributionEvent {
  std::string name;
  AttributionValues values;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void start(std::string_view devKey, std::string_view appId) = 0;
  virtual void logEvent(std::string_view name, AttributionValues values) = 0;
};

}  // namespace eng::kits
