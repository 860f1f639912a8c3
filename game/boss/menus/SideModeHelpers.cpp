/*
 * Small independent scripts for time scale, a label, timed shots and hiding an object; they share
 * no state.
 */
#include "game/boss/menus/SideModeHelpers.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/ui/Text.h"

void timeManager::update() {
  if (!eng::DeviceInput::current().keyDown("space")) return;
  eng::Time::setTimeScale(eng::Time::timeScale() == 1.0f ? 3.0f : 1.0f);
}

slidermove::slidermove() {
  method("textUpdate", [this](const eng::Arg& a) { textUpdate(eng::argFloat(a)); });
}

// The label must sit on this same object; until start has run, textUpdate finds no text and does
// nothing.
void slidermove::start() { percentageText = getComponent<eng::Text>(); }

void slidermove::textUpdate(float value) {
  if (eng::Text* t = percentageText.get()) t->text = std::to_string(eng::math::roundToInt(value * 100.0f)) + "%";
}

void BulletFireTest::start() { lastFireTime = eng::Time::time(); }

void BulletFireTest::update() {
  if (eng::Time::time() <= lastFireTime) return;
  // Steps by the cooldown instead of jumping to the current time, so the field is really the time
  // the next shot is due. With 0.2 s and shots due at 1.0 and 1.2, a frame at 1.3 fires one and
  // the next frame the other.
  lastFireTime += coolDownTime;
  if (eng::GameObject* shot = world().instantiate(bulletPrefeb, transform().position(), transform().rotation()))
    shot->setActive(true);
  eng::Log::info("fire");
}

UiStreakEventHandler::UiStreakEventHandler() { method("disableThis", [this] { disableThis(); }); }

void UiStreakEventHandler::disableThis() { gameObject().setActive(false); }
