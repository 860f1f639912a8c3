/*
 * Runs small timed effects on menu objects: a component starts a coroutine or a repeating call
 * from start or onEnable, waits in game or real time, then changes what it finds through its
 * handles or on its own object. Handles are looked up again after a wait, so a target that has
 * gone in the meantime is skipped.
 */
#include "game/menus/SmallUIScripts.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void ButtonSlideAnimationController::start() { startRoutine(slide(), "slide"); }

eng::Routine ButtonSlideAnimationController::slide() {
  while (true) {
    co_await eng::waitSeconds(2.0f);
    const int n = static_cast<int>(buttonGroup.size());
    // An empty group goes back to the wait, which also keeps the modulo below from dividing by
    // zero.
    if (n == 0) continue;
    // With three entries and count at 0 the shown index runs 1, 2, 0, 1.
    count = (count + 1) % n;
    for (int i = 0; i < n; ++i)
      if (eng::GameObject* o = buttonGroup[static_cast<size_t>(i)].get()) o->setActive(i == count);
  }
}

void FadeOut::start() { startRoutine(fade(), "fade"); }

eng::Routine FadeOut::fade() {
  co_await eng::waitRealSeconds(3.0f);
  eng::Image* img = gameObject().getComponent<eng::Image>();
  if (!img) {
    gameObject().setActive(false);
    co_return;
  }
  // Hiding waits for the fade's completion; done at once it would cut the fade off.
  eng::tween::fade(*img, 0.0f, 1.0f).setEase(eng::Ease::Linear).onComplete([this] { gameObject().setActive(false); });
}

void UnlockWeaponPanels::start() {
  if (unlockWeaponUIPanels.empty()) return;
  const int i = eng::Random::range(0, static_cast<int>(unlockWeaponUIPanels.size()));
  if (eng::GameObject* o = unlockWeaponUIPanels[static_cast<size_t>(i)].get()) o->setActive(true);
}

void RandomTextChanger::start() {
  targetText = gameObject().getComponent<eng::Text>();
  startRoutine(change(), "change");
}

// Both limits are exclusive and tested in order: with 0.3 and 0.7, a value of 0.3 gives str2 and
// 0.7 gives str3.
std::string RandomTextChanger::textFor(float value) const {
  if (value < str1Value) return str1;
  if (value < str2Value) return str2;
  return str3;
}

eng::Routine RandomTextChanger::change() {
  while (true) {
    co_await eng::waitRealSeconds(0.2f);
    eng::Text* t = targetText.get();
    eng::Slider* s = loadingSlider.get();
    if (t && s) t->text = textFor(s->value());
  }
}

ResetImage::ResetImage() { method("resetImageMethod", [this] { resetImageMethod(); }); }

void ResetImage::onEnable() {
  image = gameObject().getComponent<eng::Image>();
  if (eng::Image* i = image.get()) i->setEnabled(false);
  // A repeat left from an earlier enable is dropped first, or two would run side by side.
  cancelInvoke("resetImageMethod");
  invokeRepeating("resetImageMethod", 0.5f, 1.0f);
}

void ResetImage::resetImageMethod() {
  if (eng::Image* i = image.get()) {
    i->setEnabled(false);
    i->setEnabled(true);
  }
}

void SetAnimationOffset::onEnable() {
  eng::Log::info("SetAnimationOffset enabled: " + animationName);
  startRoutine(play(), "play");
}

eng::Routine SetAnimationOffset::play() {
  co_await eng::waitSeconds(1.5f);
  eng::Log::info("SetAnimationOffset playing: " + animationName);
  if (eng::Animator* a = animator.get()) a->play(animationName, 0, 0.0f);
  eng::Log::info("SetAnimationOffset played: " + animationName);
}

void SetImageOnEnable::start() { startRoutine(paint(), "paint"); }

eng::Routine SetImageOnEnable::paint() {
  co_await eng::waitSeconds(1.0f);
  if (eng::Image* i = img.get()) i->color = color;
}

ButtonInteractableDelayToggle::ButtonInteractableDelayToggle() {
  routine("ToggleInteractable", [this] { return ToggleInteractable(); });
}

void ButtonInteractableDelayToggle::onEnable() {
  button = gameObject().getComponent<eng::Button>();
  // An earlier run still waiting would free the button too soon: shown at 0 s and again at 1 s, it
  // would do so at 1.5 s, not 2.5 s.
  stopRoutine("ToggleInteractable");
  startRoutine("ToggleInteractable");
}

eng::Routine ButtonInteractableDelayToggle::ToggleInteractable() {
  if (eng::Button* b = button.get()) b->interactable = false;
  co_await eng::waitRealSeconds(1.5f);
  if (eng::Button* b = button.get()) b->interactable = true;
}
