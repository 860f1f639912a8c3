/*
 * Turns keys and bound buttons into changes of the global time scale and listener volume. Pausing
 * goes through ChangeState, where Paused picks the direction; TimeScale0 and TimeScale1 leave that
 * flag and the menu alone.
 */
#include "game/race/TimeScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceInput.h"
#include "game/race/RaceLabels.h"

TimeScript::TimeScript() {
  method("TimeScale0", [this] { TimeScale0(); });
  method("TimeScale1", [this] { TimeScale1(); });
  method("Pause", [this] { Pause(); });
  method("ChangeState", [this] { ChangeState(); });
}

void TimeScript::update() {
  const eng::DeviceInput& keys = eng::DeviceInput::current();
  if (keys.keyDown("escape")) ChangeState();
  // Requiring exactly 1 keeps tab from restarting time during a pause, when the scale is 0, and
  // makes a second press at 3 do nothing.
  if (keys.keyDown("tab") && eng::Time::timeScale() == 1.0f) eng::Time::setTimeScale(3.0f);
}

void TimeScript::TimeScale0() { eng::Time::setTimeScale(0.0f); }

void TimeScript::TimeScale1() {
  eng::AudioListener::setVolume(1.0f);
  eng::Time::setTimeScale(1.0f);
}

void TimeScript::ChangeState() {
  if (!Paused) {
    eng::AudioListener::setVolume(0.0f);
    eng::Time::setTimeScale(0.0f);
    race::show(PauseMenu, true);
    eng::Log::info("race: paused");
  } else {
    eng::AudioListener::setVolume(1.0f);
    // Resuming sets 1, not the scale before the pause, so pausing also ends a fast-forward.
    eng::Time::setTimeScale(1.0f);
    race::show(PauseMenu, false);
    eng::Log::info("race: resumed");
  }
  Paused = !Paused;
}
