#pragma once
// The in-process attribution kit: it records and traces what it is sent
// (kind "analytics"): attribution start APP · attribution game_started game_started="game_started"

#include <vector>

#include "engine/kits/Attribution.h"

namespace eng::kits {

class FakeAttribution final : public Attribution {
 public:
  void start(std::string_view devKey, std::string_view appId) override;
  void logEvent(std::string_view name, AttributionValues values) override;

  bool started() const { return started_; }
  const std::vector<AttributionEvent>& events() const { return events_; }

 private:
  bool started_ = false;
  std::vector<AttributionEvent> events_;
};

}  // namespace eng::kits
