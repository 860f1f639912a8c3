#pragma once
// Web requests: a GET whose record the caller polls (done, error, body) or
// is told about through a completion. The answer arrives on the main thread
// at a later frame, never inside the call.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng::kits {

struct WebRequest {
  std::string url;
  bool done = false;
  /// Empty when the request succeeded.
  std::string error;
  std::string body;
};

class Web {
 public:
  virtual ~Web() = default;
  virtual std::shared_ptr<const WebRequest> get(std::string_view url,
                                                std::function<void(const WebRequest&)> done = {}) = 0;
};

}  // namespace eng::kits
