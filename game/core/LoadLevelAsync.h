#pragma once
// Loads one scene in the background as soon as it is created and shows the
// load's progress on a bar from 0 to 100.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {
class Slider;
}

class LoadLevelAsync : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> loadingPanel;
  /// 0 to 100.
  eng::Handle<eng::Slider> loadingSlider;
  /// Build index to load.
  int levelNo = 1;

  void awake() override;
  void update() override;

 private:
  std::shared_ptr<eng::AsyncLoad> operation_;
};
