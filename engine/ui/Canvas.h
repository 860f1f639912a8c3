#pragma once
// A canvas: the root of a screen or a layer of UI. A disabled canvas shows
// nothing of what lies under it, and nothing under it can be tapped; scripts
// may still change and call what it holds.

#include "engine/core/Behaviour.h"

namespace eng {

class GameObject;

class Canvas final : public Behaviour {
 public:
  /// Higher orders draw over lower ones.
  int sortingOrder = 0;

  /// Enabled, on an active object, and not under a disabled canvas.
  bool shown() const;

  /// The object is active and no canvas on it or above it is disabled.
  static bool showsObject(const GameObject& object);
};

}  // namespace eng
