#pragma once
// The starting point for a level's own soldier behaviour: the base
// operations and nothing more.

#include "game/level/soldiers/CustomAIBehaviour.h"

namespace Marlowen {

class CustomAIBehaviourTemplate : public CustomAIBehaviour {};

}  // namespace Marlowen
