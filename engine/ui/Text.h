#pragma once
// A text label. With richText on, tags in the text (<b>, <color=red>, <size=40>)
// are drawn as formatting rather than shown; text that comes from the player
// turns it off so that it is shown exactly as typed.

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text final : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  bool richText = true;
};

}  // namespace eng
