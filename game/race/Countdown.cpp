/*
 * Runs the start as one routine that start launches, with showNumber doing each step of the count.
 * The lap timer and the cars' release are separate objects that take effect by being switched on
 * at the end.
 */
#include "game/race/Countdown.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/race/LapTimeManager.h"
#include "game/race/RaceLabels.h"

void Countdown::start() { startRoutine(countStart(), "countStart"); }

void Countdown::showNumber(const char* number) {
  if (eng::GameObject* label = CountDown.get()) {
    // The label goes off here and on again below, so each number is a fresh activation of the
    // object.
    label->setActive(false);
    if (eng::Text* t = label->getComponent<eng::Text>()) t->text = number;
  }
  if (eng::AudioSource* s = GetReady.get()) s->play();
  race::show(CountDown, true);
  eng::Log::info(std::string("race: countdown ") + number);
}

eng::Routine Countdown::countStart() {
  // Statics outlive a scene load, so without this a restarted race would begin with the previous
  // race's time.
  LapTimeManager::MinuteCount = 0;
  LapTimeManager::SecondCount = 0;
  LapTimeManager::MilliCount = 0.0f;
  co_await eng::waitSeconds(0.5f);
  showNumber("3");
  co_await eng::waitSeconds(1.0f);
  showNumber("2");
  co_await eng::waitSeconds(1.0f);
  showNumber("1");
  co_await eng::waitSeconds(1.0f);
  race::show(CountDown, false);
  if (eng::AudioSource* s = GoAudio.get()) s->play();
  race::show(LapTimer, true);
  race::show(CarControls, true);
  eng::Log::info("race: go");
}
