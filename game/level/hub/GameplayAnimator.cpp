/*
 * Chains tweens so that the parts of a panel arrive in turn, each step starting the following one
 * from its completion callback. Opening the pause panel also slows the game almost to a stop and
 * locks the escape pause for a moment; closing restores the time scale before the slides out
 * begin. The result panels use the same strip, background and body order but leave the time scale
 * alone, and start the count-up and the music once the background is dark. The extra icons form a
 * separate chain through popIcon, whose end makes the buttons live.
 */
#include "game/level/hub/GameplayAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/HR_CountAnimation.h"

namespace {

constexpr float kFlareFrom = -240.0f;
constexpr float kFlareTo = 120.0f;
constexpr float kFlareSweep = 0.7f;
constexpr float kPulseScale = 0.35f;
constexpr float kPulseTime = 0.35f;
/// Where the pause panel's parts wait off screen.
constexpr float kStripOut = 2600.0f;
constexpr float kPanelOut = 2433.0f;
constexpr float kDarkAlpha = 0.7f;
constexpr float kIconScale = 0.9f;
constexpr float kIconPop = 0.35f;
// Just longer than the opening, which takes 0.1 + 0.2 + 0.3 = 0.6 s, so escape stays locked while
// the panel is still moving.
constexpr float kPauseLock = 0.7f;
constexpr float kPauseButtonLock = 1.0f;

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

}  // namespace

// ShowExtraUI1 to ShowExtraUI3 default to their own icon number, so a call by name without an
// argument still pops the icon of that step.
GameplayAnimator::GameplayAnimator() {
  method("PauseAnimateIN", [this] { PauseAnimateIN(); });
  method("PauseAnimateOUT", [this] { PauseAnimateOUT(); });
  method("pauseButtonInterectable", [this] { pauseButtonInterectable(); });
  method("Failed_Complete_AnimateIN", [this] { Failed_Complete_AnimateIN(); });
  method("animatePopupAndStartTextCounter", [this] { animatePopupAndStartTextCounter(); });
  method("animatePanelAndPopup", [this] { animatePanelAndPopup(); });
  routine("totalTextCounter", [this] { return totalTextCounter(); });
  routine("EnableInteraction", [this] { return EnableInteraction(); });
  routine("EnablePauseOut", [this] { return EnablePauseOut(); });
  method("AnimateFlare", [this] { AnimateFlare(); });
  method("ShowExtraUI", [this](const eng::Arg& a) { ShowExtraUI(eng::argInt(a)); });
  method("ShowExtraUI1", [this](const eng::Arg& a) { ShowExtraUI1(eng::argInt(a, 1)); });
  method("ShowExtraUI2", [this](const eng::Arg& a) { ShowExtraUI2(eng::argInt(a, 2)); });
  method("ShowExtraUI3", [this](const eng::Arg& a) { ShowExtraUI3(eng::argInt(a, 3)); });
}

void GameplayAnimator::start() {
  if (continueButtonFlare) AnimateFlare();
  if (eng::RectTransform* pulse = doubleRewardIcon.get())
    eng::tween::scale(pulse->transform(), kPulseScale, kPulseTime)
        .setLoops(-1, eng::LoopType::Yoyo)
        .setEase(eng::Ease::Linear)
        .setLink(gameObject());
}

// Each sweep jumps back to the left end, keeping the flare's y, and starts the next one from its
// completion callback. The link ties that callback, which uses this component, to the life of its
// object.
void GameplayAnimator::AnimateFlare() {
  eng::RectTransform* flare = continueButtonFlare.get();
  if (!flare) return;
  flare->setAnchoredPosition({kFlareFrom, flare->anchoredPosition().y});
  eng::tween::anchorPosX(*flare, kFlareTo, kFlareSweep).setLink(gameObject()).onComplete([this] { AnimateFlare(); });
}

// --- the pause panel -------------------------------------------------------------

void GameplayAnimator::PauseAnimateIN() {
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->canUseEscapePause = false;
  startRoutine(EnablePauseOut(), "EnablePauseOut");
  if (eng::GameObject* root = parent.get()) root->setActive(true);
  // Strip, then the dark background, then the body, each after the last.
  if (eng::RectTransform* strip = bgRect.get())
    eng::tween::anchorPosX(*strip, 0.0f, 0.1f).setUnscaled().setLink(gameObject()).onComplete([this] {
      // Kept as a function because it is either the fade's callback or, with no background image,
      // called directly; the body comes in both ways.
      const auto slideBody = [this] {
        if (eng::RectTransform* body = uiPanel.get())
          eng::tween::anchorPosX(*body, 0.0f, 0.3f).setUnscaled().setLink(gameObject());
      };
      if (eng::Image* dark = bg.get())
        eng::tween::fade(*dark, kDarkAlpha, 0.2f).setUnscaled().setLink(gameObject()).onComplete(slideBody);
      else
        slideBody();
    });
  // The slides are marked unscaled, so they go on while game time nearly stands still.
  eng::Time::setTimeScale(0.0001f);
}

void GameplayAnimator::PauseAnimateOUT() {
  if (eng::Button* b = pauseButton.get()) b->interactable = false;
  // Must come before the invoke below: invoke counts game time, so at the pause panel's scale of
  // 0.0001 the 1 s button lock would last 10,000 s.
  eng::Time::setTimeScale(1.0f);
  if (eng::Image* dark = bg.get()) eng::tween::fade(*dark, 0.0f, 0.1f).setUnscaled().setLink(gameObject());
  if (eng::RectTransform* strip = bgRect.get())
    eng::tween::anchorPosX(*strip, kStripOut, 0.3f).setUnscaled().setLink(gameObject());
  if (eng::RectTransform* body = uiPanel.get())
    eng::tween::anchorPosX(*body, kPanelOut, 0.3f).setUnscaled().setLink(gameObject()).onComplete([this] {
      // The root goes off only now: the fade takes 0.1 s and both slides 0.3 s, and hiding it
      // earlier would cut them short.
      if (eng::GameObject* root = parent.get()) root->setActive(false);
    });
  invoke("pauseButtonInterectable", kPauseButtonLock);
}

void GameplayAnimator::pauseButtonInterectable() {
  if (eng::Button* b = pauseButton.get()) b->interactable = true;
}

eng::Routine GameplayAnimator::EnablePauseOut() {
  co_await eng::waitRealSeconds(kPauseLock);
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->canUseEscapePause = true;
}

// --- the result panels -------------------------------------------------------------

void GameplayAnimator::Failed_Complete_AnimateIN() {
  eng::Log::info("failed complete animate in invoked");
  if (eng::GameObject* root = parent.get()) root->setActive(true);
  startRoutine(EnableInteraction(), "EnableInteraction");
  // A missing strip or background is passed over by calling the next step directly, so the total
  // and the body still come. With both present they start after 0.1 + 0.2 = 0.3 s.
  const auto afterStrip = [this] {
    const auto arrived = [this] {
      animatePopupAndStartTextCounter();
      if (AudioManager* audio = audioManager()) audio->setGamePlayUIMusic();
    };
    if (eng::Image* dark = bg.get())
      eng::tween::fade(*dark, kDarkAlpha, 0.2f).setUnscaled().setLink(gameObject()).onComplete(arrived);
    else
      arrived();
  };
  if (eng::RectTransform* strip = bgRect.get())
    eng::tween::anchorPosX(*strip, 0.0f, 0.1f).setUnscaled().setLink(gameObject()).onComplete(afterStrip);
  else
    afterStrip();
}

void GameplayAnimator::animatePopupAndStartTextCounter() {
  eng::Log::info("pre animatePanelAndPopup()");
  // The counter waits one frame, so it starts as the body begins its 0.3 s slide, not after it.
  startRoutine(totalTextCounter(), "totalTextCounter");
  animatePanelAndPopup();
  eng::Log::info("post animatePanelAndPopup()");
}

void GameplayAnimator::animatePanelAndPopup() {
  if (eng::RectTransform* body = uiPanel.get())
    eng::tween::anchorPosX(*body, 0.0f, 0.3f).setUnscaled().setLink(gameObject());
}

eng::Routine GameplayAnimator::totalTextCounter() {
  co_await eng::nextFrame();
  if (HR_CountAnimation* count = gameObject().getComponentInChildren<HR_CountAnimation>(true)) count->restartCounter();
}

// The buttons go live before the first wait, so the waits hold back only the routine's end. Empty
// handles and a reset object without a button are passed over.
eng::Routine GameplayAnimator::EnableInteraction() {
  for (const eng::Handle<eng::Button>& b : fail_CompleteButtons)
    if (eng::Button* button = b.get()) button->interactable = true;
  if (const eng::GameObject* reset = resetButton.get())
    if (eng::Button* button = reset->getComponent<eng::Button>()) button->interactable = true;
  co_await eng::waitSeconds(0.001f);
  co_await eng::waitSeconds(1.0f);
}

// --- extra icons -------------------------------------------------------------------------

void GameplayAnimator::ShowExtraUI(int index) {
  if (icon.size() == 1) {
    startRoutine(EnableInteraction(), "EnableInteraction");
    return;
  }
  popIcon(index, &GameplayAnimator::ShowExtraUI1, 1);
}

// With 3 icons, ShowExtraUI(0) pops 0, 1 and 2 at 0.35 s each, then finds no icon 3 and starts
// EnableInteraction after about 1.05 s. With 4 icons, ShowExtraUI3 passes no next step and so ends
// the chain itself.
void GameplayAnimator::ShowExtraUI1(int index) { popIcon(index, &GameplayAnimator::ShowExtraUI2, 2); }
void GameplayAnimator::ShowExtraUI2(int index) { popIcon(index, &GameplayAnimator::ShowExtraUI3, 3); }
void GameplayAnimator::ShowExtraUI3(int index) { popIcon(index, nullptr, 0); }

void GameplayAnimator::popIcon(int index, void (GameplayAnimator::*next)(int), int nextIndex) {
  // The chain ends at the last icon there is.
  const bool exists = index >= 0 && index < static_cast<int>(icon.size()) && icon[static_cast<size_t>(index)];
  if (!exists) {
    startRoutine(EnableInteraction(), "EnableInteraction");
    return;
  }
  // iconObject may be shorter than icon, so it has its own bound; an icon without an object is
  // still scaled.
  if (static_cast<size_t>(index) < iconObject.size())
    if (eng::GameObject* o = iconObject[static_cast<size_t>(index)].get()) o->setActive(true);
  eng::RectTransform* shape = icon[static_cast<size_t>(index)].get();
  eng::tween::scale(shape->transform(), kIconScale, kIconPop)
      .setUnscaled()
      .setLink(gameObject())
      .onComplete([this, next, nextIndex] {
        if (next)
          (this->*next)(nextIndex);
        else
          startRoutine(EnableInteraction(), "EnableInteraction");
      });
}
