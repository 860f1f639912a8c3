#pragma once
// A holder of optional effect objects: on above device tier 2, off below.
// The menu and gun-screen settings switch its list too.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Vfx : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> vfx;

  void onEnable() override;
};
