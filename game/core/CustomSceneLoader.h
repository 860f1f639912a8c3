#pragma once
// Put on a scene's first object: when the scene starts, time runs at normal
// speed again and the screen never sleeps. Named method "LoadLLevel" (bound
// by the scenes) does nothing.

#include "engine/core/Behaviour.h"

class CustomSceneLoader : public eng::Behaviour {
 public:
  CustomSceneLoader();
  void start() override;
};
