#pragma once
// A button that always clicks, whatever its interactable flag says, and
// never takes the selection or shows a pressed state when pressed.

#include "engine/ui/Button.h"

class PassThroughButton : public eng::Button {
 public:
  bool isInteractable() const override { return true; }
  void onPointerDown() override {}
};
