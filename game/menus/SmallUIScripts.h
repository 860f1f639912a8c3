#pragma once
// The small timed UI components the menu scenes attach to their objects:
// each acts on its own object and scene fields and keeps nothing beyond its
// object's life.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Button;
class Image;
class Slider;
class Text;
}  // namespace eng

/// Every 2 s of game time shows the next entry of its group (wrapping) and
/// hides the others; the first change, 2 s after start, shows entry 1.
class ButtonSlideAnimationController : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> buttonGroup;
  int count = 0;
  void start() override;

 private:
  eng::Routine slide();
};

/// 3 s of real time after start, fades its image out over 1 s (linear),
/// then hides its object.
class FadeOut : public eng::Behaviour {
 public:
  void start() override;

 private:
  eng::Routine fade();
};

/// Shows one of its panels, chosen at random, when it starts.
class UnlockWeaponPanels : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> unlockWeaponUIPanels;
  void start() override;
};

/// Every 0.2 s of real time shows str1 while the slider is below str1Value,
/// str2 below str2Value, str3 from there on.
class RandomTextChanger : public eng::Behaviour {
 public:
  eng::Handle<eng::Text> targetText;
  std::string str1, str2, str3;
  float str1Value = 0.0f, str2Value = 0.0f, str3Value = 0.0f;
  eng::Handle<eng::Slider> loadingSlider;
  void start() override;
  /// The text a slider value shows.
  std::string textFor(float value) const;

 private:
  eng::Routine change();
};

/// Redraws its image every second from 0.5 s after it is shown.
class ResetImage : public eng::Behaviour {
 public:
  eng::Handle<eng::Image> image;
  ResetImage();
  void onEnable() override;
  void resetImageMethod();
};

/// 1.5 s (game time) after it is shown plays `animationName` on layer 0
/// from its start.
class SetAnimationOffset : public eng::Behaviour {
 public:
  eng::Handle<eng::Animator> animator;
  std::string animationName;
  void onEnable() override;

 private:
  eng::Routine play();
};

/// 1 s (game time) after start sets its image's colour.
class SetImageOnEnable : public eng::Behaviour {
 public:
  eng::Vec4 color{1, 1, 1, 1};
  eng::Handle<eng::Image> img;
  void start() override;

 private:
  eng::Routine paint();
};

/// Each time it is shown, its button takes no taps for 1.5 s of real time.
class ButtonInteractableDelayToggle : public eng::Behaviour {
 public:
  eng::Handle<eng::Button> button;
  ButtonInteractableDelayToggle();
  void onEnable() override;

 private:
  eng::Routine ToggleInteractable();
};
