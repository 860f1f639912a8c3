#pragma once
// The button handlers of a simple pause and victory menu: "Main",
// "Resume", "Restart", "Continue", "NextLevel", "Quit", "MainMenu",
// "Victory". The boss scene binds none of "NextLevel": from the boss
// scene's build index the next one is not a level.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class pauseMenu : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> menu, Buttons, Buttons2, VictoryPanel;

  pauseMenu();
  void Main();
  void Resume();
  void Restart();
  /// The hub's result button "Next".
  void Continue();
  void NextLevel();
  void Quit();
  /// The hub's result button "Home".
  void MainMenu();
  void Victory();
};
