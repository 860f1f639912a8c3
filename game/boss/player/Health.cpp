/*
 * Applies hits to the player's health and shows the result. Both Applydamage() forms pick the
 * overlay step through bloodStep() and, once the health is 10 or less, go to die() instead;
 * Tankdamage() only lowers the number. The bar follows in update(), while the text changes only
 * through showHealth().
 */
#include "game/boss/player/Health.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/BossSounds.h"

using namespace eng;

namespace {

/// Health an enemy rocket's contact takes, while the health is at least 1000.
constexpr float kRocketContactDamage = 0.5f;

void setAlpha(const Handle<CanvasGroup>& group, float alpha) {
  if (CanvasGroup* g = group.get()) g->setAlpha(alpha);
}

}  // namespace

Health::Health() {
  method("Applydamage", [this](const Arg& arg) {
    if (arg.has_value())
      Applydamage(argFloat(arg));
    else
      Applydamage();
  });
  method("Tankdamage", [this] { Tankdamage(); });
}

void Health::start() { setAlpha(Blood, 0.0f); }

void Health::update() {
  if (Slider* bar = HealthBar.get()) bar->setValue(PlayerHealth);
}

// The order of tests matters, as each range relies on the lower ones being ruled out: 450 gives
// 0.6, 650 gives 0.3, exactly 700 gives 0.4. At 1050 no case applies and the overlay stays as it
// was.
void Health::bloodStep(float health, bool withSound, bool with700Sound) {
  if (health == 1100.0f) {
    setAlpha(Blood, 0.1f);
    if (withSound) playBossSfx(8);
  } else if (health < 300.0f) {
    setAlpha(Blood, 0.9f);
  } else if (health < 500.0f) {
    setAlpha(Blood, 0.6f);
  } else if (health == 700.0f) {
    setAlpha(Blood, 0.4f);
    if (with700Sound) playBossSfx(9);
  } else if (health < 800.0f) {
    setAlpha(Blood, 0.3f);
  } else if (health < 1000.0f) {
    setAlpha(Blood, 0.2f);
  }
}

void Health::showHealth() {
  if (Text* text = HealthText.get()) text->text = fmt::format("{}/1500", static_cast<long long>(std::trunc(PlayerHealth)));
}

void Health::Applydamage(float damage) {
  if (GameObject* hit = HitEffect.get()) hit->setActive(true);
  if (PlayerHealth > 10.0f) {
    // Uses the health before the hit: a 50-point hit at 300 shows 0.6, and only the next one, at
    // 250, shows 0.9.
    bloodStep(PlayerHealth, true, true);
    PlayerHealth -= damage;
    showHealth();
  } else if (!isDied) {
    die();
  }
}

void Health::Applydamage() {
  if (GameObject* hit = HitEffect.get()) hit->setActive(true);
  if (PlayerHealth > 10.0f) {
    const float before = PlayerHealth;
    bloodStep(before, true, false);
    if (before >= 1000.0f && before != 1100.0f) {
      PlayerHealth -= kRocketContactDamage;
      showHealth();
    }
  } else if (!isDied) {
    die();
  }
}

void Health::Tankdamage() {
  // Shells alone cannot kill, but they can bring the health to 10 or less, where the next
  // Applydamage() does.
  if (PlayerHealth <= 5.0f) return;
  PlayerHealth -= 0.5f;
  Log::info("tank shell hit the player");
  Log::info(fmt::format("player health {}", PlayerHealth));
}

void Health::die() {
  setAlpha(Blood, 1.0f);
  PlayerHealth = 0.0f;
  // Set before the organiser is called, so a further hit cannot start a second death.
  isDied = true;
  playBossSfx(1);
  Platform::vibrate();
  if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get()) organizer->call("failed");
  World::current().destroy(&gameObject());
}
