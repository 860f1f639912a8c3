#pragma once
// The holder of the boss index (0 to 5) while a boss level runs, and the
// button handlers of the stand-alone side mode that keeps its level counter
// in the stored "LevelNumbers".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class LevelSelection : public eng::Behaviour {
 public:
  static inline eng::Handle<LevelSelection> instance;
  /// The boss index of the running boss level.
  static inline int levelNumb = 0;

  LevelSelection();
  void awake() override;

  /// Stores "LevelNumbers", sets levelNumb and loads scene 1.
  void loadLevel(int levelNumber);
  /// Loads scene 0.
  void MainMenu();
};
