#pragma once
// Scrolls the main texture of its renderer's material with the game clock:
// the offset is (-t × scrollSpeed_u, -t × scrollSpeed_v), t = game time since
// the start of the run.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Renderer;
}

class UvScroll : public eng::Behaviour {
 public:
  float scrollSpeed_u = 0.5f;
  float scrollSpeed_v = 0.5f;
  /// Its renderer, taken when it starts.
  eng::Handle<eng::Renderer> rend;

  void start() override;
  void update() override;
};
