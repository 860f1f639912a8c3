#pragma once
// The stand-alone side mode's own menu flow: a level list with a loading
// bar, a main menu with a loading panel, and a level list that presses its
// first button by itself. They load scenes by build index 0 and 1; nothing
// else in the game calls them (scenes bind "NextLevel", "SceneChanger",
// "F" and "back").

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace eng

class Level_Selection : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> loadingPanel, levelSelectionPanel;
  bool activeLoading = false;
  /// Its fill closes 0.6 % of the gap to full each frame while loading.
  eng::Handle<eng::Image> loadingBar;
  int level = 0;

  Level_Selection();
  void update() override;
  /// The loading panel, then scene 1 after 4 s of game time.
  void NextLevel();
  void SceneChanger();

 private:
  eng::Routine Delay();
};

class MM_Manager : public eng::Behaviour {
 public:
  bool activeLoading = false;
  eng::Handle<eng::Image> loadingbarPanel;
  eng::Handle<eng::Slider> Slider;
  eng::Handle<eng::GameObject> soldiers, start, store;
  eng::Handle<eng::AudioSource> playAudio;
  eng::Handle<eng::GameObject> panel, Back;
  eng::Handle<eng::Text> percentageText;

  MM_Manager();
  /// The loading bar, then scene 1 after 2 s of game time.
  void F();
  void back();

 private:
  eng::Routine sceneChanger();
};

class LevelManager : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::Button>> levelButtons = std::vector<eng::Handle<eng::Button>>(7);
  /// Each frame: the first button's click.
  void update() override;
};
