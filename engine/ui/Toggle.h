#pragma once
// An on/off switch. A tap flips it; `onValueChanged` fires on every real
// change with the new state. The check graphic is shown while it is on.

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Toggle final : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  Handle<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

 protected:
  void pressed() override { setIsOn(!isOn_); }

 private:
  bool isOn_ = true;
};

}  // namespace eng
