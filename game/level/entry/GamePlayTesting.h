#pragma once
// The gameplay test switch every gameplay template carries: a developer
// opens a gameplay scene directly and plays a chosen mode and level with a
// chosen player health and without the intro camera. With testMode off it
// only publishes itself and the level behaves as in normal play.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class GamePlayTesting : public eng::Behaviour {
 public:
  /// The switch of the running scene; set when it is created.
  static inline eng::Handle<GamePlayTesting> Instance;
  /// The test mode and level have been applied once in this run.
  static inline bool testModeInfoAssigned = false;

  bool testMode = false;
  /// Game mode code and level number to play in test mode.
  int mode = 1;
  int testLevelNumber = 0;
  /// Skip the intro camera and briefings.
  bool instantGamePlay = false;
  /// The player's health in test mode.
  float playerHealth = 2.0f;
  /// Extra test objects shown in test mode.
  eng::Handle<eng::GameObject> TestModeObjects;

  GamePlayTesting();

  /// Publishes the switch and, in test mode, applies the mode and level
  /// once per run.
  void awake() override;
  /// adsInit 1 s later.
  void start() override;
  /// In test mode, requests both interstitials and a rewarded video, since
  /// the menus that normally request them were skipped.
  void adsInit();
};
