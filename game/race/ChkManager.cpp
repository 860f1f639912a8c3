/*
 * Ranks the cars from per-car lists shared with the checkpoint code. The start empties and refills
 * them; after that the triggers write checkpoints and laps, the checkpoints write distances, and
 * the update turns each car's three values into a score that decides the player's place.
 */
#include "game/race/ChkManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/race/BotSelector.h"
#include "game/race/ChkTrigger.h"
#include "game/race/LapSelector.h"
#include "game/race/RaceLabels.h"

// Statics outlive the scene and the start appends to these lists, so entries of an earlier race
// would shift the car numbers.
void ChkManager::clearStatics() {
  scoreP.clear();
  pNum.clear();
  nChk.clear();
  nDistP.clear();
  nLapsP.clear();
  UnsortedCarPosList.clear();
  CarPosList.clear();
  posMax = 1;
}

void ChkManager::sortInto(const std::vector<eng::Handle<eng::GameObject>>& from,
                          std::vector<eng::Handle<eng::GameObject>>& into) {
  // Inserts each marker before the first larger name. Digits sort before letters, so "CarPos0"
  // comes first, and the padded "CarPosAI02" comes before "CarPosAI10": name order is car order.
  for (const eng::Handle<eng::GameObject>& marker : from) {
    const eng::GameObject* m = marker.get();
    if (!m) continue;
    auto at = into.end();
    for (auto it = into.begin(); it != into.end(); ++it)
      if (const eng::GameObject* o = it->get(); o && m->name < o->name) {
        at = it;
        break;
      }
    into.insert(at, marker);
  }
}

void ChkManager::start() {
  clearStatics();
  PublicCarPosList.clear();
  ChkTrigger::startDis = false;
  race::setLabel(PositionDisplay, "--");

  CarPosListGameObjects.clear();
  for (eng::GameObject* o : world().findAllNameContaining("CarPos")) {
    CarPosListGameObjects.emplace_back(o);
    UnsortedCarPosList.emplace_back(o);
  }
  sortInto(UnsortedCarPosList, CarPosList);
  sortInto(UnsortedCarPosList, PublicCarPosList);

  for (int car = 0; car <= BotSelector::nBots; ++car) {
    nChk.push_back(0);
    nDistP.push_back(0.0);
    nLapsP.push_back(0);
    scoreP.push_back(0.0);
    pNum.push_back(car + 1);
  }

  // The checkpoints leave their parent, keeping where they are.
  UnparentChks.clear();
  for (eng::GameObject* chk : world().findAllWithTag("chk")) {
    UnparentChks.emplace_back(chk);
    chk->transform().setParent(nullptr, true);
  }
}

void ChkManager::update() {
  LapsSelected = LapSelector::nLaps;
  // A checkpoint counts as 100 of distance and a lap as 100 checkpoints: lap 2, checkpoint 3 and a
  // distance of 40 give 40 + 300 + 20000 = 20340.
  for (size_t i = 0; i < nChk.size(); ++i)
    scoreP[i] = nDistP[i] + nChk[i] * 100.0 + nLapsP[i] * 10000.0;
  if (ChkTrigger::startDis) {
    posPlayer(1);
    race::setLabel(PositionDisplay, std::to_string(posMax) + CardinalPos(posMax) + " Place");
  }
  if (nLapsP.empty()) return;
  // The lap count rises as a lap begins, so with 3 laps chosen the finish opens when the count
  // reaches 4, after three full laps.
  if (LapsSelected < nLapsP[0]) race::show(RaceFinishTrigger, true);
  race::setLabel(LapCounter, std::to_string(nLapsP[0]));
}

void ChkManager::posPlayer(int p) {
  const size_t car = static_cast<size_t>(p - 1);
  if (car >= scoreP.size()) return;
  int ahead = 0;
  for (double s : scoreP)
    if (s > scoreP[car]) ++ahead;
  posMax = 1 + ahead;
}

std::string ChkManager::CardinalPos(int n) {
  switch (n) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}
