/*
 * Keeps the lap count in the label's text and mirrors it in the static nLaps, which
 * LapsSelectedManager shows. Up and Down reread the label before each step; the range rests on
 * hiding the button at either end.
 */
#include "game/race/LapSelector.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/race/RaceLabels.h"

LapSelector::LapSelector() {
  method("Up", [this] { Up(); });
  method("Down", [this] { Down(); });
}

void LapSelector::start() {
  nLaps = race::labelInt(Laps, 2, "laps");
  ReactivatePlusButton = MaximumLaps - 1;
}

void LapSelector::Up() {
  nLaps = race::labelInt(Laps, nLaps, "laps") + 1;
  race::setLabel(Laps, std::to_string(nLaps));
  // With MaximumLaps at 5, the step from 4 to 5 hides plus, and the step from 2 to 3 brings minus
  // back.
  if (nLaps == MaximumLaps) race::show(LapUp, false);
  if (nLaps == 3) race::show(LapDown, true);
}

void LapSelector::Down() {
  nLaps = race::labelInt(Laps, nLaps, "laps") - 1;
  race::setLabel(Laps, std::to_string(nLaps));
  if (nLaps == 2) race::show(LapDown, false);
  // Down from 5 gives 4, which equals ReactivatePlusButton, so plus returns.
  if (nLaps == ReactivatePlusButton) race::show(LapUp, true);
}

void LapsSelectedManager::start() { race::setLabel(LapRequirement, std::to_string(LapSelector::nLaps)); }
