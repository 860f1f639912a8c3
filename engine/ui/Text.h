#pragma once
// A text label.

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text final : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
};

}  // namespace eng
