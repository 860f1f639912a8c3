#pragma once
// The boss scene's manager: it turns the selected classic level into the
// boss index (levels 5 and 35 are index 0, ..., 30 and 60 index 5), shows
// that index's set-up, and reports the level load. The index is computed
// when the manager is created and made final when it starts, which the
// scene orders before the organiser's and the director's starts.
//
// Levels 35 to 60 may play set-ups of their own (SecondRoundLevels); a
// set-up that holds a fixed wave script runs its waves, and the live
// director does not start there.
//
// It also carries the button handlers of the stand-alone side mode, which
// nothing in the boss flow calls: "Reset", "Restart", "Next",
// "RemovedEnemy"; and "DrillingPngFarPosition", "DrillingPngOrigPosition".

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

struct ScriptableObj;

class GameManager : public eng::Behaviour {
 public:
  static inline eng::Handle<GameManager> Instance;

  eng::Handle<eng::Text> levelNumberText;
  /// The boss set-up comes from testModeLevel (1 to 6).
  bool testMode = false;
  int testModeLevel = 1;
  std::shared_ptr<const ScriptableObj> scriptableObj;
  /// One set-up per boss index.
  std::vector<eng::Handle<eng::GameObject>> Levels;
  /// The set-ups of the second round (levels 35 to 60) by boss index; an
  /// empty entry plays the first round's set-up again.
  std::vector<eng::Handle<eng::GameObject>> SecondRoundLevels;
  /// The live wave director, switched off before it starts when the shown
  /// set-up holds a wave script of its own.
  eng::Handle<eng::Behaviour> liveDirector;
  eng::Handle<eng::Transform> drillingPng, drillingPositionOrigRef, drillingPositionFarRef;

  GameManager();
  void awake() override;
  void start() override;

  /// Deletes every stored preference, then loads scene 0.
  void Reset();
  void Restart();
  /// The side mode's counter: "LevelNumbers" + 1 below 5, else 1; then scene 0.
  void Next();
  void RemovedEnemy() {}
  void DrillingPngFarPosition();
  void DrillingPngOrigPosition();

  /// The boss index of a classic level before the start's final step
  /// (1-based for boss levels).
  static int oneBasedBossIndex(int levelSelected);
  /// The set-up shown for a boss index and a classic level.
  eng::GameObject* setUpFor(int bossIndex, int levelSelected) const;
};
