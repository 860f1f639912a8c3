/*
 * Runs the two-card chooser by layering tweens: each opening method first calls the other card's
 * closing method and then starts its own animations, so the shared container ends up playing
 * forward. A slide switches the outer scroll view off, and its completion callback switches it
 * back on. The open flags only serve the toggle methods, and the level to scroll to comes from
 * LevelSelectionHandlerV2's statics.
 */
#include "game/menus/ModeSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIAnimationHandler.h"

namespace {

constexpr const char* kOpenClose = "openClose1";
constexpr float kModeTwoX = -517.0f;

void forward(const eng::Handle<eng::TweenAnimation>& a) {
  if (eng::TweenAnimation* t = a.get()) t->playForward();
}
void backwards(const eng::Handle<eng::TweenAnimation>& a) {
  if (eng::TweenAnimation* t = a.get()) t->playBackwards();
}
// Plays only when the animation's id matches; a component with another id is left alone in both
// directions.
void container(const eng::Handle<eng::TweenAnimation>& a, bool open) {
  if (eng::TweenAnimation* t = a.get())
    if (t->id == kOpenClose) open ? t->playForward() : t->playBackwards();
}
void enableView(eng::ScrollRect* s, bool on) {
  if (s) s->setEnabled(on);
}

}  // namespace

ModeSelection::ModeSelection() {
  method("openSelectedMode", [this] { openSelectedMode(); });
  method("modeOneOn", [this] { modeOneOn(); });
  method("modeTwoOn", [this] { modeTwoOn(); });
  method("modeOneOff", [this] { modeOneOff(); });
  method("modeTwoOff", [this] { modeTwoOff(); });
  method("modeOneOnOff", [this](const eng::Arg& a) {
    if (a.has_value()) modeOneOnOff(eng::argInt(a) != 0); else modeOneOnOff();
  });
  method("modeTwoOnOff", [this](const eng::Arg& a) {
    if (a.has_value()) modeTwoOnOff(eng::argInt(a) != 0); else modeTwoOnOff();
  });
  method("resetClassicModeScrollContant", [this] { resetClassicModeScrollContant(); });
  method("snapClassicModeToCurrentLevel", [this] { snapClassicModeToCurrentLevel(); });
}

void ModeSelection::start() {
  // Before the first classic level the key is missing: nothing is cleared,
  // not minus one.
  const int cleared = std::clamp(eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(1), 0) - 1, 0, 60);
  if (eng::Text* t = classicModeInfoText.get()) t->text = std::to_string(cleared) + "/60";
  if (eng::Text* t = classicModeTotalStarsText.get())
    t->text = "TOTAL STARS: " + std::to_string(3 * cleared) + "/180";
}

// Any mode other than 1 opens the second card, so sniper (3) lands there as well as team
// deathmatch (2).
void ModeSelection::openSelectedMode() {
  if (LevelSelectionHandlerV2::modeSelected == 1)
    modeOneOn();
  else
    modeTwoOn();
}

void ModeSelection::modeOneOn() {
  // Closing comes first because it plays the shared container backwards; done after the opening,
  // it would leave the container closing.
  modeTwoOff();
  mode1Open = true;
  forward(mode1Button);
  container(mainContainer, true);
  moveMainContainer(0, srMode1.get());
  forward(mode1Contant);
  snapClassicModeToCurrentLevel();
}

void ModeSelection::modeTwoOn() {
  modeOneOff();
  mode2Open = true;
  forward(mode2Button);
  container(mainContainer, true);
  moveMainContainer(kModeTwoX, srMode2.get());
  forward(mode2Contant);
}

// No slide here, unlike modeTwoOff: card one already sits at x 0, while card two needs the
// container brought back from -517.
void ModeSelection::modeOneOff() {
  mode1Open = false;
  enableView(srMode1.get(), false);
  backwards(mode1Button);
  container(mainContainer, false);
  backwards(mode1Contant);
  resetClassicModeScrollContant();
}

void ModeSelection::modeTwoOff() {
  mode2Open = false;
  backwards(mode2Button);
  container(mainContainer, false);
  moveMainContainer(0);
  backwards(mode2Contant);
}

void ModeSelection::modeOneOnOff(bool open) { open ? modeOneOn() : modeOneOff(); }
void ModeSelection::modeTwoOnOff(bool open) { open ? modeTwoOn() : modeTwoOff(); }
void ModeSelection::modeOneOnOff() { modeOneOnOff(!mode1Open); }
void ModeSelection::modeTwoOnOff() { modeTwoOnOff(!mode2Open); }

void ModeSelection::resetClassicModeScrollContant() {
  if (eng::RectTransform* c = classicModeScrollContant.get()) eng::tween::localMoveX(c->transform(), 0, 0.5f);
}

void ModeSelection::snapClassicModeToCurrentLevel() {
  eng::Log::info("snap!!!!!!");
  float x = 0;
  // False means there is no page for this level, and the list then stays at its present x.
  if (!UIAnimationHandler::classicSnapX(LevelSelectionHandlerV2::levelSelected, x)) return;
  if (eng::RectTransform* c = classicModeScrollContant.get()) eng::tween::localMoveX(c->transform(), x, 0.5f);
}

void ModeSelection::moveMainContainer(float targetX, eng::ScrollRect* srOfMode) {
  enableView(sr.get(), false);
  // The second card's slide deactivates the first card's object when done, so opening a card has
  // to activate it again before sliding.
  if (srOfMode) srOfMode->gameObject().setActive(true);
  eng::RectTransform* rt = mainContainerRT.get();
  if (!rt) return;
  // The callback runs half a second later, so it holds a handle rather than the raw pointer and
  // checks it again before use.
  eng::Handle<eng::ScrollRect> card(srOfMode);
  eng::tween::anchorPos(*rt, {targetX, rt->anchoredPosition().y}, 0.5f)
      .setEase(eng::Ease::Linear)
      .setLink(*this)
      .onComplete([this, card] {
        enableView(sr.get(), true);
        enableView(card.get(), true);
        // Waits for the slide to end, so the first card's object stays active while the container
        // moves.
        if (card.get() != srMode1.get())
          if (eng::ScrollRect* one = srMode1.get()) one->gameObject().setActive(false);
      });
}

// Used for closing: it switches only the outer view back on and leaves both cards' views and
// objects as they are.
void ModeSelection::moveMainContainer(float targetX) {
  enableView(sr.get(), false);
  eng::RectTransform* rt = mainContainerRT.get();
  if (!rt) return;
  eng::tween::anchorPos(*rt, {targetX, rt->anchoredPosition().y}, 0.5f)
      .setEase(eng::Ease::Linear)
      .setLink(*this)
      .onComplete([this] { enableView(sr.get(), true); });
}
