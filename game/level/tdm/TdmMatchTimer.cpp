/*
 * Counts game time while a match is being played, shows what is left and reports the time-out.
 */
#include "game/level/tdm/TdmMatchTimer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/level/tdm/TDMManager.h"

void TdmMatchTimer::update() {
  TDMManager* match = TDMManager::Instance.get();
  if (timedOut || !match || !match->playStarted || match->matchEnded) return;
  elapsed += eng::Time::deltaTime();
  // Rounding up shows 00:01 with 0.4 s left, and 00:00 only once time is up.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, matchLength - elapsed)));
  if (eng::Text* t = timeText.get()) t->text = fmt::format("{:02}:{:02}", left / 60, left % 60);
  if (elapsed < matchLength) return;
  timedOut = true;
  match->timeOutCheck();
}
