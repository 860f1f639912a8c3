/*
 * Records attribution events in call order and traces them, all within the call and with no
 * callbacks.
 */
#include "engine/kits/FakeAttribution.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace eng::kits {

// The first argument is ignored and stays out of the trace.
void FakeAttribution::start(std::string_view, std::string_view appId) {
  Trace::emit("analytics", fmt::format("attribution start {}", appId));
  started_ = true;
}

void FakeAttribution::logEvent(std::string_view name, AttributionValues values) {
  std::string line = fmt::format("attribution {}", name);
  for (const auto& [key, value] : values) line += fmt::format(" {}=\"{}\"", key, value);
  Trace::emit("analytics", line);
  // The move comes last because the loop above still reads `values`.
  events_.push_back({std::string(name), std::move(values)});
}

}  // namespace eng::kits
