#pragma once
// The complete panel's buttons during the first three completions: a large
// Next button alone in the place of Restart. After a first boss level the
// panel also shows a hint toward team deathmatch. Acts when it starts.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class SetNextButtonPos : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> nextButton;
  eng::Handle<eng::GameObject> nextButtonLarge;
  eng::Handle<eng::GameObject> restartButton;
  eng::Handle<eng::GameObject> homeButton;
  eng::Handle<eng::GameObject> watchVideoButton;
  eng::Handle<eng::GameObject> tutorialPanel;

  void start() override;
};
