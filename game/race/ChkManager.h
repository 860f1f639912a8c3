#pragma once
// The race's placing: each car's progress (laps, checkpoints passed in
// order, distance past the last one) becomes one score a frame; the player's
// place is shown ("1st Place") once any car has crossed the start line, the
// player's laps are shown, and the finish line opens once the player has
// driven the chosen laps.
//
// Cars are numbered 0 (the player) to BotSelector::nBots; every per-car list
// is indexed by that number.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class ChkManager : public eng::Behaviour {
 public:
  static inline std::vector<int> nChk;
  static inline std::vector<int> nLapsP;
  static inline std::vector<double> nDistP;
  static inline std::vector<eng::Handle<eng::GameObject>> UnsortedCarPosList;
  /// The cars' checkpoint markers in car order.
  static inline std::vector<eng::Handle<eng::GameObject>> CarPosList;
  static inline std::vector<double> scoreP;
  static inline std::vector<int> pNum;
  /// The player's place.
  static inline int posMax = 1;

  eng::Handle<eng::Text> PositionDisplay;
  eng::Handle<eng::GameObject> RaceFinishTrigger;
  eng::Handle<eng::Text> LapCounter;
  int LapsSelected = 0;
  std::vector<eng::Handle<eng::GameObject>> CarPosListGameObjects;
  std::vector<eng::Handle<eng::GameObject>> PublicCarPosList;
  bool added = false;
  std::vector<eng::Handle<eng::GameObject>> UnparentChks;

  void start() override;
  void update() override;

  /// posMax = 1 + the number of scores strictly above car p − 1's.
  static void posPlayer(int p);
  static std::string CardinalPos(int n);
  /// Whether `car` has an entry in the per-car lists.
  static bool tracks(int car) { return car >= 0 && car < static_cast<int>(nChk.size()); }
  static void clearStatics();

 private:
  static void sortInto(const std::vector<eng::Handle<eng::GameObject>>& from,
                       std::vector<eng::Handle<eng::GameObject>>& into);
};
