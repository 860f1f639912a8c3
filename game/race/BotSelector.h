#pragma once
// The race's set-up panel, bots half: the plus and minus buttons choose how
// many of the scene's bot cars race (1 to half the objects named "AICar",
// since each bot has a car and a lap tracker), and at the start the bots not
// chosen are hidden.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class BotSelector : public eng::Behaviour {
 public:
  /// Number of bots in the race; 1 when the set-up panel starts.
  static inline int nBots = 1;

  std::vector<eng::Handle<eng::GameObject>> AICarsList;
  std::vector<eng::Handle<eng::GameObject>> AICars;
  eng::Handle<eng::GameObject> BotUp, BotDown;
  eng::Handle<eng::Text> Bots;
  eng::Handle<eng::GameObject> BotsPanel;
  /// The count at which the plus button comes back.
  int ReactivatePlusButton = 0;

  BotSelector();
  void start() override;
  void Up();
  void Down();

 private:
  int offered() const { return static_cast<int>(AICarsList.size()) / 2; }
};

/// Wakes when the race starts and hides every bot car numbered above
/// `BotSelector::nBots` (its lap tracker stays).
class BotsSelectedManager : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> AICars;
  std::string AICarString;
  int AICarNumber = 0;
  void awake() override;
};
