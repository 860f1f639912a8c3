/*
 * Moves the menu's groups between their resting place at 0 and an off-screen position by short
 * tweens, often chained so that a centre or side group starts when the top bar has arrived or
 * left. The constructor binds the screen methods by name, and the local helpers look up a handle
 * at the moment of the call. Many In methods clear the static UIHandlerV2::shouldInteract, and
 * many Out methods set it again from the completion of a late tween, so that flag depends on the
 * chain running to its end.
 */
#include "game/menus/UIAnimationHandler.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/deviceinfo.h"
#include "game/core/destroyMe.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"

namespace {

using Done = std::function<void()>;
using Rect = UIAnimationHandler::Rect;
using Img = UIAnimationHandler::Img;

// Each starts its tween when the target is present; a missing target skips
// the tween and what its completion would have started.
void tweenY(const Rect& r, float y, float d, Done done = {}) {
  if (eng::RectTransform* rt = r.get()) {
    eng::Tween t = eng::tween::anchorPosY(*rt, y, d);
    // An empty std::function must not be handed on, since calling one throws.
    if (done) t.onComplete(std::move(done));
  }
}
void tweenX(const Rect& r, float x, float d, Done done = {}) {
  if (eng::RectTransform* rt = r.get()) {
    eng::Tween t = eng::tween::anchorPosX(*rt, x, d);
    if (done) t.onComplete(std::move(done));
  }
}
void tweenPos(const Rect& r, eng::Vec2 p, float d, Done done = {}) {
  if (eng::RectTransform* rt = r.get()) {
    eng::Tween t = eng::tween::anchorPos(*rt, p, d);
    if (done) t.onComplete(std::move(done));
  }
}
void fade(const Img& i, float a, float d, Done done = {}) {
  if (eng::Image* img = i.get()) {
    eng::Tween t = eng::tween::fade(*img, a, d);
    if (done) t.onComplete(std::move(done));
  }
}
/// The image's own rectangle.
Rect rectOf(const Img& i) {
  eng::Image* img = i.get();
  return Rect(img ? img->gameObject().getComponent<eng::RectTransform>() : nullptr);
}
/// The image on the rectangle's object.
Img imageOf(const Rect& r) {
  eng::RectTransform* rt = r.get();
  return Img(rt ? rt->gameObject().getComponent<eng::Image>() : nullptr);
}
void setX(const Rect& r, float x) {
  if (eng::RectTransform* rt = r.get()) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}
void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}
void interactionOn() { UIHandlerV2::shouldInteract = true; }
void interactionOff() { UIHandlerV2::shouldInteract = false; }

}  // namespace

UIAnimationHandler::UIAnimationHandler() {
  // The table is gone when the constructor returns, so the lambda below copies the member pointer.
  // A new screen method needs a row here before it can be called by name.
  const std::pair<const char*, void (UIAnimationHandler::*)()> named[] = {
      {"mainMenuIn", &UIAnimationHandler::mainMenuIn},
      {"mainMenuOut", &UIAnimationHandler::mainMenuOut},
      {"levelSelectionIn", &UIAnimationHandler::levelSelectionIn},
      {"levelSelectionOut", &UIAnimationHandler::levelSelectionOut},
      {"levelSelectionCLASSICIn", &UIAnimationHandler::levelSelectionCLASSICIn},
      {"levelSelectionCLASSICOut", &UIAnimationHandler::levelSelectionCLASSICOut},
      {"levelSelectionTDMIn", &UIAnimationHandler::levelSelectionTDMIn},
      {"levelSelectionTDMOut", &UIAnimationHandler::levelSelectionTDMOut},
      {"quitIn", &UIAnimationHandler::quitIn},
      {"quitOut", &UIAnimationHandler::quitOut},
      {"moreGamesIn", &UIAnimationHandler::moreGamesIn},
      {"moreGamesOut", &UIAnimationHandler::moreGamesOut},
      {"settingIn", &UIAnimationHandler::settingIn},
      {"settingOut", &UIAnimationHandler::settingOut},
      {"storeIn", &UIAnimationHandler::storeIn},
      {"storeOut", &UIAnimationHandler::storeOut},
      {"rateUsIn", &UIAnimationHandler::rateUsIn},
      {"rateUsOut", &UIAnimationHandler::rateUsOut},
      {"profileScreenIn", &UIAnimationHandler::profileScreenIn},
      {"profileScreenOut", &UIAnimationHandler::profileScreenOut},
      {"profilePanelIn", &UIAnimationHandler::profilePanelIn},
      {"profilePanelOut", &UIAnimationHandler::profilePanelOut},
      {"gunSelectionIn", &UIAnimationHandler::gunSelectionIn},
      {"gunSelectionOut", &UIAnimationHandler::gunSelectionOut},
      {"QuitIN", &UIAnimationHandler::QuitIN},
      {"QuitOut", &UIAnimationHandler::QuitOut},
      {"snapClassicModeToCurrentLevel", &UIAnimationHandler::snapClassicModeToCurrentLevel},
      {"destroySplashLoading", &UIAnimationHandler::destroySplashLoading},
  };
  for (const auto& [name, fn] : named) method(name, [this, fn] { (this->*fn)(); });
  method("quitBackButtonIntractable", [this](const eng::Arg& a) { quitBackButtonIntractable(eng::argInt(a, 1) != 0); });
}

void UIAnimationHandler::start() { startRoutine(startSequence(), "startSequence"); }

eng::Routine UIAnimationHandler::startSequence() {
  // The tweens run in game time, so a time scale left at 0 would hold the menu still.
  world().setTimeScale(1.0f);
  // Screens play their tweens again and again: finished tweens stay.
  eng::tween::setDefaultAutoKill(false);
  co_await eng::waitRealSeconds(0.4f);
}

void UIAnimationHandler::showMenuCharacter(bool on) { show(menuCharacter, on); }

// The top bar comes in first and its completion starts the two sides, so they settle about 0.4 s
// after the call, while the bottom bar needs 0.2 s. Interaction is turned off here and not turned
// on again by this method.
void UIAnimationHandler::mainMenuIn() {
  eng::Log::info("mainMenuIn");
  interactionOff();
  showMenuCharacter(true);
  tweenY(menuTop, 0, 0.2f, [this] {
    tweenPos(menuRight, {0, 0}, 0.2f);
    // The jeep appears once the left group has arrived, and only from device level 3 up.
    tweenPos(menuLeft, {0, 0}, 0.2f, [this] { show(mainMenuJeep, deviceinfo::deviceLevel > 2); });
  });
  tweenY(menuBottom, 0, 0.2f);
}

void UIAnimationHandler::mainMenuOut() {
  eng::Log::info("mainMenuOut");
  show(mainMenuJeep, false);
  tweenY(menuTop, topOutPos, 0.2f, [this] {
    tweenX(menuRight, rightOutPos, 0.2f);
    // Interaction returns with the left group, about 0.4 s after the call; without menuTop or
    // menuLeft this chain does not run to it.
    tweenX(menuLeft, leftOutPos, 0.2f, interactionOn);
  });
  tweenY(menuBottom, downOutPos, 0.2f);
}

void UIAnimationHandler::levelSelectionIn() {
  interactionOff();
  fade(levelBG, 1, 0.5f);
  tweenY(levelTop, 0, 0.2f, [this] { tweenX(levelCenter, 0, 0.2f); });
  tweenY(levelBottom, 0, 0.2f);
}

void UIAnimationHandler::levelSelectionOut() {
  // The shorter 0.1 s for the top bar brings the whole exit to about 0.3 s, the time UIHandlerV2
  // waits before it opens a panel.
  tweenY(levelTop, topOutPos, 0.1f, [this] { tweenX(levelCenter, ctLeftOutPos, 0.2f, interactionOn); });
  tweenY(levelBottom, downOutPos, 0.2f);
}

void UIAnimationHandler::levelSelectionCLASSICIn() {
  interactionOff();
  // UIHandlerV2 skips levelSelectionOut when it goes from the mode screen to this one, so the mode
  // screen's centre is put off-screen here; levelSelectionIn can then slide it back from there.
  setX(levelCenter, ctLeftOutPos);
  snapClassicModeToCurrentLevel();
  fade(levelBGClassic, 1, 0.5f);
  // Modes 1 and 3 share this screen: mode 1 gets the classic trigger and tag, any other value the
  // sniper ones.
  const bool classic = LevelSelectionHandlerV2::modeSelected == 1;
  if (eng::Animator* a = levelSelectionInAnimator.get())
    a->setTrigger(classic ? classicLevelSelectionInAnimationTrigger : sniperLevelSelectionInAnimationTrigger);
  show(classicSelectionTagImage, classic);
  show(sniperLevelSelectionTagImage, !classic);
  setX(levelCenterClassic, 0);
  tweenY(levelTopClassic, 0, 0.2f);
  tweenY(levelBottomClassic, 0, 0.2f);
}

void UIAnimationHandler::levelSelectionCLASSICOut() {
  tweenY(levelTopClassic, topOutPos, 0.2f);
  // The three groups leave together, so interaction is back after 0.2 s and not 0.4 s as in the
  // TDM exit.
  tweenX(levelCenterClassic, ctLeftOutPos, 0.2f, interactionOn);
  tweenY(levelBottomClassic, downOutPos, 0.2f);
}

void UIAnimationHandler::levelSelectionTDMIn() {
  interactionOff();
  fade(levelBGTDM, 1, 0.5f);
  tweenY(levelTopTDM, 0, 0.2f, [this] { tweenX(levelCenterTDM, 0, 0.2f); });
  tweenY(levelBottomTDM, 0, 0.2f);
}

void UIAnimationHandler::levelSelectionTDMOut() {
  tweenY(levelTopTDM, topOutPos, 0.2f, [this] { tweenX(levelCenterTDM, ctLeftOutPos, 0.2f, interactionOn); });
  tweenY(levelBottomTDM, downOutPos, 0.2f);
}

void UIAnimationHandler::quitIn() {
  interactionOff();
  fade(quitBG, 0.7f, 0.3f);
  // quitOut leaves the backdrop at x -3500, so it is moved back while it fades in; the fade alone
  // would play off-screen.
  tweenX(rectOf(quitBG), 0, 0.2f);
  tweenY(quitTop, 0, 0.2f, [this] { tweenX(quitCenter, 0, 0.2f); });
  tweenY(quitBottom, 0, 0.2f);
  tweenX(quitLeft, 0, 0.2f);
  tweenX(quitRight, 0, 0.2f);
}

void UIAnimationHandler::quitOut() {
  // The distances here are fixed numbers, so changing topOutPos and its siblings does not affect
  // this exit.
  tweenY(quitTop, 300, 0.2f, [this] {
    tweenX(quitCenter, -2500, 0.2f);
    tweenX(rectOf(quitBG), -3500, 0.2f);
    // The fade starts after the top bar's 0.2 s and lasts 0.7 s, so interaction returns about 0.9
    // s after the call.
    fade(quitBG, 0, 0.7f, interactionOn);
  });
  tweenY(quitBottom, -2500, 0.2f);
  tweenX(quitLeft, -2500, 0.2f);
  tweenX(quitRight, 2500, 0.2f);
}

// Uses the quit panel's backdrop, so its alpha and position are state shared with quitIn and
// rateUsIn; two of these panels at once would put competing tweens on it.
void UIAnimationHandler::moreGamesIn() {
  interactionOff();
  fade(quitBG, 0.7f, 0.3f);
  tweenX(rectOf(quitBG), 0, 0.2f);
  tweenY(moreGamesTop, 0, 0.2f, [this] { tweenX(moreGamesCenter, 0, 0.2f); });
  tweenY(moreGamesBottom, 0, 0.2f);
  tweenX(moreGamesLeft, 0, 0.2f);
  tweenX(moreGamesRight, 0, 0.2f);
}

void UIAnimationHandler::moreGamesOut() {
  tweenY(moreGamesTop, 300, 0.2f, [this] {
    tweenX(moreGamesCenter, -2500, 0.2f);
    tweenX(rectOf(quitBG), 0, 0.2f);
    fade(quitBG, 0, 0.7f, interactionOn);
  });
  tweenY(moreGamesBottom, -2500, 0.2f);
  tweenX(moreGamesLeft, -2500, 0.2f);
  tweenX(moreGamesRight, 2500, 0.2f);
}

void UIAnimationHandler::settingIn() {
  interactionOff();
  fade(settingsBG, 1, 0.3f);
  tweenY(settingPanel, 0, 0.2f);
  tweenY(settingTop, 0, 0.2f);
  tweenX(settingLeft, 0, 0.2f);
  tweenX(settingRight, 0, 0.2f);
}

void UIAnimationHandler::settingOut() {
  fade(settingsBG, 0, 0.7f);
  tweenY(settingPanel, 2500, 0.2f);
  // Interaction returns with the top bar after 0.2 s, while the background goes on fading until
  // 0.7 s.
  tweenY(settingTop, 300, 0.2f, interactionOn);
  tweenX(settingLeft, -650, 0.2f);
  tweenX(settingRight, 2500, 0.2f);
}

void UIAnimationHandler::storeIn() {
  interactionOff();
  fade(coinsShopBG, 1, 0.7f);
  tweenX(coinsShopbgRect, 0, 0.2f);
  tweenY(storeTop, 0, 0.2f, [this] { tweenX(storeCenter, 0, 0.2f); });
  tweenY(storeBottom, 0, 0.2f);
}

void UIAnimationHandler::storeOut() {}

void UIAnimationHandler::rateUsIn() {
  fade(quitBG, 0.7f, 0.3f);
  tweenX(rectOf(quitBG), 0, 0.2f);
  tweenY(rateUsTop, 0, 0.2f, [this] {
    // The stars wait for both slides, about 0.4 s, so their start is not spent while the dialog is
    // still moving in.
    tweenX(rateUsCenter, 0, 0.2f, [this] {
      // The stars play from their start again.
      if (eng::GameObject* stars = rateStarsAnimatorObject.get()) {
        stars->setActive(false);
        stars->setActive(true);
        if (eng::Animator* a = stars->getComponent<eng::Animator>()) a->setEnabled(true);
      }
    });
  });
  tweenY(rateUsBottom, 0, 0.2f);
  tweenX(rateUsLeft, 0, 0.2f);
  tweenX(rateUsRight, 0, 0.2f);
}

void UIAnimationHandler::rateUsOut() {
  tweenY(rateUsTop, 300, 0.2f, [this] {
    show(rateStarsAnimatorObject, false);
    tweenX(rateUsCenter, -2500, 0.2f);
    tweenX(rectOf(quitBG), 0, 0.2f);
    fade(quitBG, 0, 0.7f, interactionOn);
  });
  tweenY(rateUsBottom, -2500, 0.2f);
  tweenX(rateUsLeft, -2500, 0.2f);
  tweenX(rateUsRight, 2500, 0.2f);
}

void UIAnimationHandler::profileScreenIn() {
  showMenuCharacter(true);
  // The sign of dir is the direction: 1 on the way in, -1 in profileScreenOut.
  if (eng::Animator* a = menuBg.get()) a->setFloat("dir", 1.0f);
  if (eng::Animator* a = menuCharacterAnim.get()) a->setFloat("dir", 1.0f);
  tweenY(profileScreenTop, 0, 0.2f, [this] {
    fade(imageOf(profileScreenCenter), 1, 0.3f);
    show(mainMenuJeep, false);
  });
  tweenY(profileScreenBottom, 0, 0.2f);
  tweenX(profileScreenLeft, 0, 0.2f);
  tweenX(profileScreenRight, 0, 0.2f);
}

void UIAnimationHandler::profileScreenOut() {
  if (eng::Animator* a = menuBg.get()) a->setFloat("dir", -1.0f);
  if (eng::Animator* a = menuCharacterAnim.get()) a->setFloat("dir", -1.0f);
  // Of the four sliding groups only the top bar uses the scene's own distance; the others use
  // fixed ones.
  tweenY(profileScreenTop, topOutPos, 0.2f, [this] { fade(imageOf(profileScreenCenter), 0, 0.7f); });
  tweenY(profileScreenBottom, -2500, 0.2f);
  tweenX(profileScreenLeft, -2500, 0.2f);
  tweenX(profileScreenRight, 2500, 0.2f);
}

// Leaves shouldInteract as it is, unlike the setting, quit and more-games panels, and so does
// profilePanelOut.
void UIAnimationHandler::profilePanelIn() {
  tweenY(profilePanelTop, 0, 0.2f, [this] { fade(imageOf(profilePanelCenter), 1, 0.3f); });
  tweenY(profilePanelBottom, 0, 0.2f);
  tweenX(profilePanelLeft, 0, 0.2f);
  tweenX(profilePanelRight, 0, 0.2f);
}

void UIAnimationHandler::profilePanelOut() {
  tweenY(profilePanelTop, topOutPos, 0.2f, [this] { fade(imageOf(profilePanelCenter), 0, 0.3f); });
  tweenY(profilePanelBottom, -2500, 0.2f);
  tweenX(profilePanelLeft, -2500, 0.2f);
  tweenX(profilePanelRight, 2500, 0.2f);
}

void UIAnimationHandler::gunSelectionIn() {
  interactionOff();
  fade(GunSelectionBG, 1, 0.2f);
  tweenY(gunTop, 0, 0.2f);
  tweenY(gunBottom, 0, 0.2f);
}

void UIAnimationHandler::gunSelectionOut() {
  fade(GunSelectionBG, 0, 0.2f);
  show(gunsParent, false);
  tweenY(gunTop, topOutPos, 0.2f);
  tweenY(gunBottom, downOutPos, 0.2f);
}

// Differs from quitIn by more than case: it slides one whole panel, quitPanel, and blocks the quit
// and back buttons instead of using shouldInteract.
void UIAnimationHandler::QuitIN() {
  quitBackButtonIntractable(false);
  if (eng::Image* bg = quitBG.get()) bg->gameObject().setActive(true);
  if (eng::Image* bg = quitBG.get()) eng::tween::fade(*bg, 1, 0.3f).setEase(eng::Ease::Linear);
  if (eng::RectTransform* p = quitPanel.get())
    eng::tween::anchorPos(*p, {0, p->anchoredPosition().y}, 0.3f).setEase(eng::Ease::Linear);
}

// The buttons are freed by the completion of the panel's slide, after 0.3 s; without a quitPanel
// nothing here frees them.
void UIAnimationHandler::QuitOut() {
  if (eng::Image* bg = quitBG.get()) eng::tween::fade(*bg, 0, 0.3f).setEase(eng::Ease::Linear);
  if (eng::RectTransform* p = quitPanel.get())
    eng::tween::anchorPos(*p, {-3400, p->anchoredPosition().y}, 0.3f)
        .setEase(eng::Ease::Linear)
        .onComplete([this] { quitBackButtonIntractable(true); });
}

// Pages hold five levels and a level belongs to the first limit it does not exceed: 7 fails 5,
// passes 10 and gives -1030. Zero and negative levels fall on the first page at 0. Above 30 x is
// left untouched, so a caller must check the result before using it.
bool UIAnimationHandler::classicSnapX(int level, float& x) {
  if (level <= 5)
    x = 0;
  else if (level <= 10)
    x = -1030;
  else if (level <= 15)
    x = -2050;
  else if (level <= 20)
    x = -3080;
  else if (level <= 25)
    x = -4110;
  else if (level <= 30)
    x = -4900;
  else
    return false;
  return true;
}

void UIAnimationHandler::snapClassicModeToCurrentLevel() {
  eng::Log::info("snap!!!!!!");
  float x = 0;
  if (!classicSnapX(LevelSelectionHandlerV2::levelSelected, x)) return;
  if (eng::RectTransform* rt = classicModeScrollContant.get()) eng::tween::localMoveX(rt->transform(), x, 0.5f);
}

void UIAnimationHandler::quitBackButtonIntractable(bool enable) {
  // The handler must sit on this same object; without it the call does nothing.
  UIHandlerV2* menu = gameObject().getComponent<UIHandlerV2>();
  if (!menu) return;
  // The Button component is switched, not the object, so both buttons stay in place while they are
  // off.
  for (eng::GameObject* o : {menu->quitButton.get(), menu->backButton.get()})
    if (o)
      if (eng::Button* b = o->getComponent<eng::Button>()) b->setEnabled(enable);
}

void UIAnimationHandler::destroySplashLoading() {
  if (destroyMe* splash = world().findObjectOfType<destroyMe>()) splash->destroyIt();
}
