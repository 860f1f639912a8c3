/*
 * Moves a number text to a wanted value at constant speed. Both setters restart the distance from
 * the value reached so far, and update() covers it until the two numbers are equal.
 */
#include "game/level/hub/LevelCompleteHandler.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

LevelCompleteHandler::LevelCompleteHandler() {
  method("SetNumber", [this](const eng::Arg& a) { SetNumber(eng::argFloat(a)); });
  method("AddNumber", [this](const eng::Arg& a) { AddNumber(eng::argFloat(a)); });
}

void LevelCompleteHandler::awake() { target_Text = getComponent<eng::Text>(); }

void LevelCompleteHandler::SetNumber(float value) {
  initialNumber = currentNumber;
  desiredNumber = value;
}

// Adds to the goal, not to the shown value: at 40 on the way to 100, adding 50 makes the goal 150.
void LevelCompleteHandler::AddNumber(float value) {
  initialNumber = currentNumber;
  desiredNumber += value;
}

void LevelCompleteHandler::update() {
  if (currentNumber == desiredNumber) return;
  const float step = animationTime * eng::Time::deltaTime();
  // The clamp lands exactly on the goal, which the equality test above relies on to stop.
  if (initialNumber < desiredNumber)
    currentNumber = std::min(currentNumber + step * (desiredNumber - initialNumber), desiredNumber);
  else
    currentNumber = std::max(currentNumber - step * (initialNumber - desiredNumber), desiredNumber);
  if (eng::Text* t = target_Text.get()) t->text = fmt::format("{:.0f}", currentNumber);
}
