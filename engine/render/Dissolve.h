#pragma once
// Dissolve: drives a material property of a renderer from 0 (whole) to 1
// (gone) over a duration, or back from 1 to 0 (materialising), and reports
// completion once per run.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/EffectEvent.h"

namespace eng {

class Renderer;

class Dissolve final : public Behaviour {
 public:
  /// The renderer whose material dissolves; the first on its object when not set.
  Handle<Renderer> renderer;
  int materialIndex = 0;
  std::string property = "_DissolveAmount";
  float duration = 1.0f;  ///< seconds for a full run
  bool useUnscaledTime = false;
  /// Runs once each time a run reaches its end.
  EffectEvent onComplete;

  /// Runs from the current value to 1.
  void play();
  /// Runs from the current value to 0.
  void playReverse();
  /// Stops where it is; no completion.
  void stop() { running_ = false; }
  /// Sets the value at once (clamped to 0..1) and writes it to the material.
  void setValue(float v);
  float value() const { return value_; }
  bool isRunning() const { return running_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  void step(float dt);
  void write();

  float value_ = 0.0f;
  float goal_ = 1.0f;
  bool running_ = false;
};

}  // namespace eng
