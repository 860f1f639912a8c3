#pragma once
// Raises the event set up in the scene when asked (named method
// "invokeEvent"), so an animation event or a button can run any scene action.

#include "engine/core/Behaviour.h"
#include "game/core/customEvent.h"

class MethodAttachment : public eng::Behaviour {
 public:
  customEvent method;

  MethodAttachment();
  void invokeEvent();
};
