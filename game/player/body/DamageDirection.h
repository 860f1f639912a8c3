#pragma once
// The arrow that points where a bullet came from, shown for a second after
// a hit (later hits turn it but do not keep it longer).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class DamageDirection : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> damageDirectionObject;

  /// A bullet hit the player: show the arrow turned toward where it came from.
  void setDamageDirection(eng::GameObject* bulletObject);

 private:
  eng::Routine HideTimer(int seconds);
  bool hideTimerRunning_ = false;
};
