#pragma once
// Slide-in and slide-out panels: `bringIn` fires its in-event and puts the
// object at its in-position, `hideOut` fires its out-event and puts it at its
// out-position. The whole-panel kind moves its elements with it and fires its
// own event a second time after they have moved.
//
// Named methods (scene bindings): "bringIn", "hideOut", "getXAndY".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/customEvent.h"

class UIEditInOut : public eng::Behaviour {
 public:
  customEvent extraEventIn;
  customEvent extraEventOut;
  eng::Vec2 bringInValue{0, 0};
  eng::Vec2 hideOutValue{0, 0};

  UIEditInOut();
  virtual void bringIn();
  virtual void hideOut();
  /// Logs the object's anchored position and height.
  void getXAndY();

 protected:
  void place(eng::Vec2 p);
};

class UIEditInOutForWholePanel : public UIEditInOut {
 public:
  std::vector<eng::Handle<UIEditInOut>> allElements;

  void bringIn() override;
  void hideOut() override;
};
