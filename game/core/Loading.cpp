/*
 * Activation fixes an end time on the real-time clock and starts a named routine that redraws the
 * bar until that time is reached. The routine derives the elapsed time from the clock and not by
 * adding up waits, so late steps do not stretch the run. The half-time advert, the event and the
 * bar all hang off this one loop.
 */
#include "game/core/Loading.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"

Loading::Loading() { method("disableLoading", [this] { disableLoading(); }); }

void Loading::awake() { Instance = this; }

void Loading::onEnable() {
  popupShowed = false;
  // Every activation counts from zero; an earlier run's time must not carry over.
  timeElapsed = 0.0f;
  timeToFinishLoadingAt = eng::Time::realtimeSinceStartup() + totalLoadingTime;
  // Stopping the earlier run first keeps two loops from driving the same bar after a reactivation.
  stopRoutine("progress");
  startRoutine(progress(), "progress");
}

void Loading::onDisable() { setSlider(0.0f); }

void Loading::disableLoading() {
  gameObject().setActive(false);
  showIntAd = false;
  setSlider(0.0f);
  timeElapsed = 0.0f;
}

eng::Routine Loading::progress() {
  for (bool first = true;; first = false) {
    if (!first) {
      // The half-time check sees the time shown by the previous step.
      if (timeElapsed >= totalLoadingTime / 2.0f && !popupShowed) {
        if (showIntAd) {
          eng::Log::info("show Int Ad");
          AdsAdopter::showInterstitial2();
        }
        popupShowed = true;
      }
      // This equals the time since activation: with a total of 4 s and 1 s gone, it gives 1 and
      // the bar shows 0.25.
      timeElapsed = eng::Time::realtimeSinceStartup() + totalLoadingTime - timeToFinishLoadingAt;
      const float value = totalLoadingTime > 0.0f ? timeElapsed / totalLoadingTime : 1.0f;
      setSlider(value);
      if (eng::Text* label = percentageText.get()) {
        // The label follows the slider's own value when there is one, and the computed fraction
        // otherwise.
        const float shown = slider ? slider->value() : value;
        label->text = std::to_string(static_cast<int>(shown * 100.0f));
      }
    }
    // Tested on the first pass too, so a total of 0 finishes without waiting.
    if (eng::Time::realtimeSinceStartup() >= timeToFinishLoadingAt) {
      eventAfterLoading.invoke();
      setSlider(1.0f);
      co_return;
    }
    co_await eng::waitRealSeconds(coolDownTime);
  }
}

void Loading::setSlider(float value) {
  if (eng::Slider* s = slider.get()) s->setValue(value);
}
