/*
 * Tints an overlay image and fades it in a routine that advances once per frame. FadeIn takes the
 * player from the hub, or else from a world search, and checks its hit points each frame to choose
 * between the hit's colour and the low-health colour.
 */
#include "game/player/body/PainFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/FPSPlayer.h"

namespace {
// Below this health the overlay turns to the low-health colour.
constexpr float kLowHealth = 40.0f;
}  // namespace

void PainFade::awake() {
  if (!painImageComponent) painImageComponent = getComponent<eng::Image>();
}

void PainFade::disablePainEffect() {
  if (eng::Image* image = painImageComponent.get()) image->color = {0, 0, 0, 0};
}

eng::Routine PainFade::FadeIn(eng::Vec4 color, float fadeLength) {
  if (eng::Image* image = painImageComponent.get()) image->color = {color.r, color.g, color.b, 0.0f};
  const float alpha = eng::math::clamp01(color.a);
  eng::Handle<FPSPlayer> player;
  if (const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get())
    player = hub->playerData.fpsPlayerScript;
  if (!player) player = gameObject().world().findObjectOfType<FPSPlayer>();
  bool lowHealth = false;
  float t = 0.0f;
  // t runs 1.15 times as fast as game time: a 1 s fade reaches zero alpha after about 0.87 s, but
  // the loop lasts about 2.6 s and keeps checking health until then.
  while (t < 3.0f * fadeLength) {
    t += eng::Time::deltaTime() * 1.15f;
    eng::Vec4 shown{color.r, color.g, color.b,
                    fadeLength > 0.0f ? alpha * eng::math::clamp01(1.0f - t / fadeLength) : 0.0f};
    // Once health has been low during this fade, the low-health colour stays
    // to its end.
    if (player && player->hitPoints < kLowHealth) lowHealth = true;
    if (lowHealth) shown = lessHealthPainColor;
    // During a pause the overlay is hidden while t stands still, so the fade picks up where it was
    // when time runs again.
    if (eng::Time::timeScale() == 0.0f) shown.a = 0.0f;
    if (eng::Image* image = painImageComponent.get()) image->color = shown;
    co_await eng::nextFrame();
  }
}
