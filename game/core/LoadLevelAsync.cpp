#include "game/core/LoadLevelAsync.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"

void LoadLevelAsync::awake() {
  // The engine loads in the background at one fixed priority, so there is no
  // priority to lower here.
  operation_ = world().loadSceneAsync(levelNo);
}

void LoadLevelAsync::update() {
  if (!operation_ || operation_->isDone) return;
  // A load reports 0.9 when it is ready to switch scenes: that is a full bar.
  if (eng::Slider* s = loadingSlider.get()) s->setValue(eng::math::clamp(operation_->progress / 0.9f, 0.0f, 1.0f) * 100.0f);
}
