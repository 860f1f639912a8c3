#include "game/race/ChkTrigger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/race/ChkManager.h"
#include "game/race/LapTimeManager.h"
#include "game/race/RaceLabels.h"

void ChkTrigger::start() {
  const eng::Transform* parent = transform().parent();
  const std::string car = parent ? parent->gameObject().name : std::string();
  // A bot's car is "AICar" and one or two digits; any other name is the player's.
  CarPosListNumber = 0;
  if (car.size() == 6 || car.size() == 7) {
    const int n = race::trailingNumber(car, car.size() - (car.size() == 6 ? 1 : 2));
    if (n >= 0) CarPosListNumber = n;
  }
  if (car.size() == 6 && CarPosListNumber > 0)
    gameObject().name = "CarPosAI0" + std::to_string(CarPosListNumber);
  else if (car.size() == 7 && CarPosListNumber > 0)
    gameObject().name = "CarPosAI" + std::to_string(CarPosListNumber);
  else
    gameObject().name = "CarPos0";
  CurrentChk = 0;
  NextChk = 1;
}

void ChkTrigger::onTriggerEnter(eng::Collider& other) {
  const std::string& name = other.gameObject().name;
  if (name.rfind("Chk", 0) != 0) return;
  const int car = CarPosListNumber;
  // A car the placing does not track (the race has not started, or its
  // number lies past the chosen bots) changes nothing.
  if (!ChkManager::tracks(car)) return;
  ChkManager::nDistP[static_cast<size_t>(car)] = 0.0;
  nCheckpointNumber = race::trailingNumber(name, name.find('k') + 1);
  const int k = nCheckpointNumber;
  if (k == CurrentChk + 1) {
    ChkManager::nChk[static_cast<size_t>(car)] = k;
    ++CurrentChk;
    ++NextChk;
    if (k == 1) {
      startDis = true;
      ++ChkManager::nLapsP[static_cast<size_t>(car)];
      CurrentChk = 1;
      if (car == 0) LapTimeManager::resetTimer();
      eng::Log::info("race: car " + std::to_string(car) + " starts lap " +
                     std::to_string(ChkManager::nLapsP[static_cast<size_t>(car)]));
    }
  }
  // Past the lap's last checkpoint the first is expected again.
  if (!world().find("Chk" + std::to_string(NextChk))) {
    CurrentChk = 0;
    NextChk = 1;
  }
}
