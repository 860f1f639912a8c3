#pragma once
// The gun-view hook the input sampler tells about the first frame of
// movement. Its operations do nothing; it never reports a rotation.

#include "engine/core/Behaviour.h"

class GunAnimator : public eng::Behaviour {
 public:
  void MoveToNormalAim() {}
  bool IsRotating() const { return false; }
};
