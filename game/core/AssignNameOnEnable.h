#pragma once
// Each time its object becomes active, its label shows the object's name in
// upper case.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class AssignNameOnEnable : public eng::Behaviour {
 public:
  /// The label to write.
  eng::Handle<eng::Text> name;

  void onEnable() override;
};
