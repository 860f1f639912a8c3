#pragma once
// Shows the stored grenade count when it starts.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class SetGrenades : public eng::Behaviour {
 public:
  eng::Handle<eng::Text> grenadeText;

  void start() override;
};
