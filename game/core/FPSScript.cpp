/*
 * Averages the frame rate over windows of unscaled time for a label whose stored switch is read
 * once, at start.
 */
#include "game/core/FPSScript.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"

void FPSScript::start() {
  displayFps = eng::Prefs::getInt(PrefKeys::fpsDispStatus, 0) == 1;
  if (eng::GameObject* label = text.get()) label->setActive(displayFps);
  timeLeft = updateInterval;
}

void FPSScript::update() {
  if (AdsAdopter::adDisplaying || !displayFps) return;
  const float dt = eng::Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  timeLeft -= dt;
  // This averages per-frame rates: frames of 0.01 s and 0.03 s give (100 + 33.33) / 2 = 66.67, not
  // 50.
  accum += 1.0f / dt;
  ++frames;
  if (timeLeft <= 0.0f) {
    if (eng::Text* label = fpsText.get()) label->text = fmt::format("FPS: {:.2f}", accum / static_cast<float>(frames));
    timeLeft = updateInterval;
    accum = 0.0f;
    frames = 0;
  }
}
