/*
 * Chooses a layout each time the object is enabled and shows it by setting the active state of
 * each entry in Variations, so the earlier layout goes off in the same pass.
 */
#include "game/menus/ModesStats.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/kits/Kits.h"

int ModesStats::layoutFor(const std::string& value) {
  if (value == "twelve") return 1;
  if (value == "thirteen") return 2;
  return 0;  // "eleven" and every other value
}

void ModesStats::onEnable() {
  std::string value = eng::kits::remoteConfig().value("mode_variation").stringValue();
  // The lambda takes unsigned char because std::tolower is undefined for negative char values
  // other than EOF.
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  modevalue = value;
  const int layout = isTest ? layoutFor(mode_setting) : layoutFor(modevalue);
  showLayout(layout);
  eng::Log::info(fmt::format("mode screen layout {} (mode_variation \"{}\")", layout, modevalue));
}

void ModesStats::showLayout(int layout) {
  for (int i = 0; i < static_cast<int>(Variations.size()); ++i)
    if (eng::GameObject* v = Variations[static_cast<size_t>(i)].get()) v->setActive(i == layout);
}
