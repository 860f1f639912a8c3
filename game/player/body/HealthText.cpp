/*
 * Redraws the health text only when the value changed since the last draw, while the two fill
 * images move only when UpdateHealthBar is called.
 */
#include "game/player/body/HealthText.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"

void HealthText::start() {
  // A marker value outside normal health, so the first update with no advert writes the text even
  // at 0.
  oldHealthGui = -512.0f;
  if (!guiTextComponent) guiTextComponent = getComponent<eng::Text>();
}

void HealthText::UpdateHealthBar() {
  eng::Log::info("updatehealthbar invoked");
  if (eng::Image* bar = healthBar.get()) bar->setFillAmount(healthGui / 2000.0f);
  if (eng::Image* bar = healthBarBG.get()) bar->setFillAmount(healthGui / 2000.0f);
}

void HealthText::update() {
  if (AdsAdopter::adDisplaying || healthGui == oldHealthGui) return;
  if (eng::Text* text = guiTextComponent.get()) {
    text->text = healthGui < 0.0f && !showNegativeHP ? std::string("Health : 0")
                                                      : fmt::format("Health : {}", healthGui);
  }
  oldHealthGui = healthGui;
}
