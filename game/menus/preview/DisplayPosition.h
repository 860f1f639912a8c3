#pragma once
// One card of a horizontal gun carousel: it shrinks and its model turns by
// the card's distance from the carousel's centre, from full size at the
// centre to three quarters at 200 units or more.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class DisplayPosition : public eng::Behaviour {
 public:
  /// No behaviour.
  eng::Handle<eng::Text> positionText;
  /// World x of the carousel's centre.
  float centerPosition = -154.2f;
  /// No behaviour.
  float panelToPanelDiff = 200.0f;
  /// The card's gun model.
  eng::Handle<eng::GameObject> gun;
  /// Base yaw of the model, degrees.
  int addition = 300;

  void update() override;
};
