#include "game/race/LapTimeManager.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/race/RaceLabels.h"

void LapTimeManager::resetTimer() {
  MinuteCount = 0;
  SecondCount = 0;
  MilliCount = 0.0f;
}

void LapTimeManager::update() {
  MilliCount += eng::Time::deltaTime() * 10.0f;
  if (MilliCount >= 10.0f) {
    ++SecondCount;
    MilliCount = 0.0f;
  }
  if (SecondCount > 59) {
    ++MinuteCount;
    SecondCount = 0;
  }
  // The labels are written after both roll-overs and the tenths are cut, not
  // rounded, so the timer never reads "60." seconds or "10" tenths.
  MilliDisplay = std::to_string(static_cast<int>(MilliCount));
  race::setLabel(MilliBox, MilliDisplay);
  race::setLabel(SecondBox, fmt::format("{:02d}.", SecondCount));
  race::setLabel(MinuteBox, fmt::format("{:02d}:", MinuteCount));
}

std::string LapTimeManager::shown() const {
  std::string out;
  for (const eng::Handle<eng::Text>* box : {&MinuteBox, &SecondBox, &MilliBox})
    if (const eng::Text* t = box->get()) out += t->text;
  return out;
}
