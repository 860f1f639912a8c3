#include "game/core/CalculateFPS.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/AdsAdopter.h"

void CalculateFPS::start() { timeLeft = updateInterval; }

void CalculateFPS::update() {
  if (AdsAdopter::adDisplaying) return;

  // A sample is the time scale over the game-time frame length, i.e. the real
  // frame rate. A frame of zero length (time scale 0) tells nothing about the
  // frame rate and is not sampled, so a paused game never closes a window.
  const float dt = eng::Time::deltaTime();
  if (dt > 0.0f) {
    timeLeft -= dt;
    accum += eng::Time::timeScale() / dt;
    ++frames;
  }
  if (timeLeft <= 0.0f && frames > 0) {
    AvarageFPS = accum / static_cast<float>(frames);
    accum = 0.0f;
    frames = 0;
    timeLeft = updateInterval;
    measured_ = true;
  }

  if (AvarageFPS < kLowFpsLimit) {
    _isLowFPS = true;
    checkIfFPSImproved = true;
    setEnabled(false);
    return;
  }
  if (measured_ && !AdsAdopter::adsBoolsResetDone && checkIfFPSImproved) {
    eng::Log::info(">>>>>+++++====FPS Improved");
    checkIfFPSImproved = false;
    AdsAdopter::adsBoolsResetDone = true;
    AdsAdopter::shouldReInitializeAds = true;
    _isLowFPS = false;
    AdsAdopter::SetAdsBoolsForRerequest();
  }
}
