#pragma once
// A 30-level progress list: cleared levels show their completed overlay with
// the coins earned there, one every 0.1 s, then every panel gets its title
// ("Level 01" .. "Level 30") and its reward, again one every 0.1 s.
//
// Panel layout (a contract with the scene): child 0 the title text, child 2
// the reward text, child 5 the completed overlay, whose child 0 is its title
// and child 2 its coin text. A missing child loses only what it shows.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class LevelProgressDisplay : public eng::Behaviour {
 public:
  static constexpr int kPanels = 30;

  /// No behaviour.
  std::vector<eng::Handle<eng::GameObject>> completedlevelPanels;
  /// The 30 level panels.
  std::vector<eng::Handle<eng::GameObject>> notCompletedLevelPanels;
  /// No behaviour.
  std::vector<eng::Handle<eng::Text>> levelEarnedCoins;
  int maxClearedLevelOfClassicMode = 0;
  /// The reward shown per level.
  std::vector<int> levelRewards;

  void start() override;
  /// "Level " and the level number, padded with "0" below 10.
  static std::string title(int level);

 private:
  eng::Routine display();
};
