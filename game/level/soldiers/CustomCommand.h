#pragma once
// Scripted orders for one soldier. For now it holds only the flag the death
// check reads; the class grows with the squads and their orders.

#include "engine/core/Behaviour.h"

namespace Marlowen {

class CustomCommand : public eng::Behaviour {
 public:
  /// The soldier belongs to no wave count: it dies at once and is not
  /// reported.
  bool isExtraEnemy = false;
};

}  // namespace Marlowen
