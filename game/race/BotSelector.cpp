#include "game/race/BotSelector.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/race/RaceLabels.h"

BotSelector::BotSelector() {
  method("Up", [this] { Up(); });
  method("Down", [this] { Down(); });
}

void BotSelector::start() {
  nBots = 1;
  AICarsList.clear();
  for (eng::GameObject* o : world().findAllNameContaining("AICar")) AICarsList.emplace_back(o);
  ReactivatePlusButton = offered() - 1;
}

void BotSelector::Up() {
  nBots = race::labelInt(Bots, nBots, "bots") + 1;
  race::setLabel(Bots, std::to_string(nBots));
  // The range holds through the buttons: the plus goes at the most the
  // scene offers, the minus comes back above one.
  if (nBots == offered()) race::show(BotUp, false);
  if (nBots == 2) race::show(BotDown, true);
}

void BotSelector::Down() {
  nBots = race::labelInt(Bots, nBots, "bots") - 1;
  race::setLabel(Bots, std::to_string(nBots));
  if (nBots == 1) race::show(BotDown, false);
  if (nBots == ReactivatePlusButton) race::show(BotUp, true);
}

void BotsSelectedManager::awake() {
  AICars.clear();
  for (eng::GameObject* o : world().findAllNameContaining("AICar")) AICars.emplace_back(o);
  for (const eng::Handle<eng::GameObject>& h : AICars) {
    eng::GameObject* o = h.get();
    if (!o) continue;
    AICarString = o->name;
    // A car's root is "AICar" and its number; a tracker's longer name keeps
    // the number of the object before it and is never hidden.
    if (AICarString.size() == 6 || AICarString.size() == 7) {
      const int n = race::trailingNumber(AICarString, 5);
      if (n >= 0) AICarNumber = n;
    }
    if (AICarString == "AICar" + std::to_string(AICarNumber) && AICarNumber > BotSelector::nBots) o->setActive(false);
  }
}
