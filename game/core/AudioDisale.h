#pragma once
// Turns its object's audio source off when it is created unless the stored
// "SoundsStatus" is set. Nothing writes that key, so the source always ends
// up off.

#include "engine/core/Behaviour.h"

class AudioDisale : public eng::Behaviour {
 public:
  void awake() override;
};
