#pragma once
// Reshapes the shared pause panel for team deathmatch each time it shows:
// no restart and no resume; "Home" takes the restart button's place and the
// control-layout button the resume button's. Other modes keep the panel as
// authored.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class SetTDMPausePanel : public eng::Behaviour {
 public:
  /// The picture "Home" shows in this mode; empty: unchanged.
  std::string quitBtnSprite;
  eng::Handle<eng::GameObject> homeBtn;
  eng::Handle<eng::GameObject> restartBtn;
  eng::Handle<eng::GameObject> resumeBtn;
  eng::Handle<eng::GameObject> customizeUIBtn;

  void onEnable() override;
};
