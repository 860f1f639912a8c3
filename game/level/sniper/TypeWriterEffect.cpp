/*
 * Types a stored string into a text component one character at a time, then on some levels closes
 * the briefing by itself. Control runs from onEnable through ChangeText and startAfter to
 * Start_PlayText, which launches the PlayText routine; each stage replaces the pending one, so a
 * single typing run is active. onEnable and onDisable form a pair around the text, and
 * disableBriefing serves both the skip control and the end of typing.
 */
#include "game/level/sniper/TypeWriterEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/soldiers/CustomDamage.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

bool playingLevel10() {
  return LevelSelectionHandlerV2::levelSelected == 10 || LevelSelectionHandlerV2::sniperModeLevelSelected == 10;
}

/// Level 8's status-update briefing is the one on screen.
bool level8StatusUpdate() {
  const ObjectiveController* objective = ObjectiveController::instance.get();
  // The test is for equality, so it holds only while the kill count sits exactly at the threshold;
  // one more kill turns it false.
  return LevelSelectionHandlerV2::levelSelected == 8 && objective &&
         objective->enemiesKilled == objective->enemyKillsRequiredForStatusUpdate;
}

}  // namespace

TypeWriterEffect::TypeWriterEffect() {
  method("Start_PlayText", [this] { Start_PlayText(); });
  method("disableBriefing", [this] { disableBriefing(); });
  method("ChangeText", [this](const eng::Arg& a) { ChangeText(eng::argString(a), 0.0f); });
}

void TypeWriterEffect::onEnable() {
  text = getComponent<eng::Text>();
  TyppingFX = getComponent<eng::AudioSource>();
  // The full text must be saved before ChangeText clears it. onDisable puts it back, so the next
  // activation finds the whole text again and not a half-typed one.
  tempTextString = text ? text->text : std::string();
  originDelayBetweenChars = delayBetweenChars;
  if (playOnAwake) ChangeText(tempTextString, delayToStart);
}

void TypeWriterEffect::onDisable() {
  if (eng::Text* t = text.get()) t->text = tempTextString;
}

bool TypeWriterEffect::isPause(char c) const {
  return c == static_cast<char>(charComma) || c == static_cast<char>(charPeriod) || c == static_cast<char>(charEmpty);
}

void TypeWriterEffect::ChangeText(const std::string& textContent, float delay) {
  // Both the typing and a start still waiting for its delay are stopped; either one left alive
  // would add letters to the new text.
  stopRoutine(playTextRefCoroutine);
  stopRoutine("startAfter");
  story = textContent;
  if (eng::Text* t = text.get()) t->text.clear();
  startRoutine(startAfter(delay), "startAfter");
}

eng::Routine TypeWriterEffect::startAfter(float delay) {
  co_await eng::waitSeconds(delay);
  Start_PlayText();
}

void TypeWriterEffect::Start_PlayText() {
  stopRoutine(playTextRefCoroutine);
  playTextRefCoroutine = startRoutine(PlayText(), "PlayText");
}

eng::Routine TypeWriterEffect::PlayText() {
  if (eng::AudioSource* fx = TyppingFX.get()) fx->volume = 0.25f;
  lastCharPunctuation = false;
  // The loop walks a local copy because the routine is suspended between letters, and a change to
  // story meanwhile would invalidate the iteration.
  const std::string typed = story;
  for (const char c : typed) {
    // The current delay is kept apart from the authored pace, so a panel
    // switched off during a pause types its next briefing at that pace.
    float delay = originDelayBetweenChars;
    // The slow pace covers the wait before this character and the one after it. With the defaults,
    // "a, b" shows 'a' at 0 s, ',' at 0.125, ' ' at 0.75 and 'b' at 1.75, since the space is
    // itself a pause character.
    if (lastCharPunctuation) {
      if (eng::AudioSource* fx = TyppingFX.get()) fx->pause();
      delay = delayAfterPunctuation;
      co_await eng::waitSeconds(delay);
      lastCharPunctuation = false;
    }
    if (isPause(c)) {
      if (eng::AudioSource* fx = TyppingFX.get()) fx->pause();
      lastCharPunctuation = true;
    }
    if (eng::AudioSource* fx = TyppingFX.get())
      if (!fx->isPlaying()) fx->playOneShot(typingClip);
    if (eng::Text* t = text.get()) t->text += c;
    co_await eng::waitSeconds(delay);
  }
  if (eng::AudioSource* fx = TyppingFX.get())
    if (fx->isPlaying()) fx->stop();
  co_await eng::waitSeconds(1.0f);
  if (playingLevel10() || level8StatusUpdate()) disableBriefing();
}

void TypeWriterEffect::disableBriefing() {
  if (LevelsOrganizer* o = LevelsOrganizer::instance.get()) show(o->skipButton, false);
  ObjectiveController* objective = ObjectiveController::instance.get();
  // Read once up front, so the radar step and the early return below agree on the same answer.
  const bool statusUpdate = level8StatusUpdate();
  if (statusUpdate && objective) {
    if (CustomDamage* radar = objective->customDamageOfRadar.get()) {
      radar->setEnabled(true);
      if (eng::Outline* outline = radar->gameObject().getComponentInParent<eng::Outline>()) outline->setEnabled(true);
    }
    show(objective->radarObjectiveBarrels, true);
  }
  AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  if (const LevelsOrganizer* o = LevelsOrganizer::instance.get())
    if (AccessibleObjectsHandler* h = o->accessibleObjectsHandler.get()) hub = h;
  const eng::GameObject* cutScene = objective ? objective->preGamePlayAnimation.get() : nullptr;
  // The HUD stays off while the opening cut scene is still active.
  if (hub && !(cutScene && cutScene->activeInHierarchy())) hub->enableHud(true);
  if (playingLevel10() || statusUpdate) {
    if (SniperModeManager* m = SniperModeManager::instance.get()) show(m->typeWriterObject, false);
    if (hub) {
      show(hub->sniperControl, true);
      if (eng::Button* pause = hub->pauseButton.get()) pause->gameObject().setActive(true);
    }
    // These briefings end at once, so they must not reach the time scale change below.
    return;
  }
  // The rest of the briefing runs fast; a skip with no briefing wait
  // running would leave the game fast for good.
  if (ObjectiveController::briefingWaitRunning) eng::Time::setTimeScale(15.0f);
}
