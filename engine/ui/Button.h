#pragma once
// A push button. `onClick` holds the scene's bindings (named methods) and the
// listeners code adds; a player's tap goes through Selectable::click.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

 protected:
  void pressed() override;
};

}  // namespace eng
