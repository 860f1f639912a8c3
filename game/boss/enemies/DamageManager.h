#pragma once
// The base of every target the player can shoot in a boss level: its hit
// points and its hit marker, and the two steps every target defines, the
// reaction to one hit and its death sequence.
//
// A hit arrives as a direct ApplyDamage() call, or as the message
// "ApplyDamage" a projectile sends with its damage record: both are one
// step of the receiving class whatever damage they carry. A direct
// DamageReaction() call (a barrel's blast, the first-person weapon) is a hit
// without the marker. Each class guards its Death with its own isDied, so
// its effects and kill reports happen once.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace VelmontShooting {

class DamageManager : public eng::Behaviour {
 public:
  /// Hit points; each class lowers them by its own fixed step per hit.
  int health = 100;
  /// Set by the defaults only.
  bool isAlive = true;
  /// The shared hit marker shown on a hit; may be unset.
  eng::Handle<eng::GameObject> crosshair;

  DamageManager();

  /// One hit: the class's reaction, then the hit marker when one is set.
  void ApplyDamage();

  virtual void Death() = 0;
  virtual void DamageReaction() = 0;
  /// Its death sequence has run (each class keeps its own isDied).
  virtual bool hasDied() const = 0;

 protected:
  void showCrosshair() const;
};

}  // namespace VelmontShooting
