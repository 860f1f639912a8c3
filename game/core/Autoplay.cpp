#include "game/core/Autoplay.h"

#include <algorithm>

namespace autoplay {
namespace {

std::vector<Mode>& modes() {
  static std::vector<Mode> registered;
  return registered;
}

}  // namespace

void registerMode(Mode mode) {
  auto& all = modes();
  auto it = std::find_if(all.begin(), all.end(), [&](const Mode& m) { return m.name == mode.name; });
  if (it != all.end())
    *it = std::move(mode);
  else
    all.push_back(std::move(mode));
}

const Mode* findMode(const std::string& name) {
  for (const Mode& m : modes())
    if (m.name == name) return &m;
  return nullptr;
}

void clearModes() { modes().clear(); }

}  // namespace autoplay
