#pragma once
// The in-process web. Every GET answers with the current time as a
// world-time service body, a JSON object:
//   {"datetime": T, "currentDateTime": T, "utcOffset": "-05:00", "dayOfTheWeek": "",
//    "timeZoneName": "", "currentFileTime": 0, "ordinalDate": "", "serviceResponse": ""}
// where T is the time a test sets (format yyyy-MM-ddTHH:mm:ss.ffffff+hh:mm),
// or, until one is set, the calendar clock's time at -05:00 (the service
// keeps true time beside the device's clock), unless a test has set an
// error, or a body or error for that address.
// Without a network connection (eng::Platform) every GET fails.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/kits/Web.h"

namespace eng::kits {

class FakeWeb final : public Web {
 public:
  std::shared_ptr<const WebRequest> get(std::string_view url,
                                        std::function<void(const WebRequest&)> done = {}) override;

  /// The time every world-time answer carries (clears a global error).
  void setTime(std::string dateTime);
  /// The time the next world-time answer carries.
  std::string time() const;
  /// Every GET without an answer of its own fails with this text.
  void setError(std::string message) { error_ = std::move(message); }
  void setBody(std::string url, std::string body);
  void setUrlError(std::string url, std::string message);

  /// The addresses requested, oldest first.
  const std::vector<std::string>& requests() const { return requests_; }

  /// The body a world-time service gives for a time.
  static std::string timeBody(const std::string& dateTime);

 private:
  struct Answer {
    std::string body;
    std::string error;
  };

  std::optional<std::string> time_;
  std::optional<std::string> error_;
  std::map<std::string, Answer, std::less<>> byUrl_;
  std::vector<std::string> requests_;
};

}  // namespace eng::kits
