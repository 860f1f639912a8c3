/*
 * Applies a chosen quality level by copying its values into the current settings, which
 * RenderSystem holds. Choosing a level overwrites the copied fields, while the entry in the list
 * stays as it was.
 */
#include "engine/render/QualitySettings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSystem.h"

namespace eng {

QualitySettings& QualitySettings::current() { return RenderSystem::get().quality; }

void QualitySettings::setQualityLevel(int index) {
  if (levels.empty()) return;
  const int last = static_cast<int>(levels.size()) - 1;
  if (index < 0 || index > last) {
    Log::warning(fmt::format("Quality level {} is outside 0..{}", index, last));
    // With three levels, index 7 becomes 2 and -1 becomes 0, so the lookup below stays in range.
    index = math::clamp(index, 0, last);
  }
  level = index;
  const QualityLevel& q = levels[static_cast<size_t>(index)];
  antiAliasing = q.antiAliasing;
  shadowDistance = q.shadowDistance;
  vSyncCount = q.vSyncCount;
}

std::vector<std::string> QualitySettings::names() const {
  std::vector<std::string> out;
  for (const QualityLevel& q : levels) out.push_back(q.name);
  return out;
}

const std::string& QualitySettings::levelName() const {
  // Static because a reference is returned and must outlive the call.
  static const std::string none;
  return level >= 0 && level < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(level)].name : none;
}

}  // namespace eng
