/*
 * Applies, records and resets the layout of a list of UIDraggable controls for one game mode.
 * Enabling picks a routine by the mode's stored flag: loading if the first layout has been
 * recorded, recording it if not and this panel may do so, and otherwise nothing. Both routines
 * spread the work over time, one control after another. The reset and the panel buttons act at
 * once.
 */
#include "game/menus/settings/ResetUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/settings/CustomUIManager.h"
#include "game/menus/settings/UIDraggable.h"

std::string_view ResetUI::modName(currentMod mod) {
  switch (mod) {
    case currentMod::Classic_Mod: return "Classic_Mod";
    case currentMod::tdm_Mod: return "tdm_Mod";
    case currentMod::Snipermod_Mod: return "Snipermod_Mod";
    case currentMod::Boss_Mod: return "Boss_Mod";
  }
  // Reached only by a value outside the enum, which is then treated as classic mode.
  return "Classic_Mod";
}

std::string ResetUI::flagKey(currentMod mod) { return "InitPositionAndScaleSaved" + std::string(modName(mod)); }

ResetUI::ResetUI() {
  method("resetUI", [this] { resetUI(); });
  method("openCustomUIPanel", [this] { openCustomUIPanel(); });
  method("closeCustomUIPanel", [this] { closeCustomUIPanel(); });
}

void ResetUI::onEnable() { setUI(); }

void ResetUI::setUI() {
  // The flag belongs to the mode and not to the panel, so once one panel has recorded the layout,
  // the others of that mode load.
  if (eng::Prefs::getInt(flagKey(selectedMod), 0) == 1)
    startRoutine(loadSavedPositionsAndScale(), "loadSavedPositionsAndScale");
  else if (initFromThisPanel)
    startRoutine(saveInitPositionsAndScale(), "saveInitPositionsAndScale");
}

eng::Routine ResetUI::loadSavedPositionsAndScale() {
  co_await eng::waitRealSeconds(0.02f);
  for (size_t i = 0; i < uiDraggables.size(); ++i) {
    // The wait comes before each control, so ten controls take at least 0.02 + 10 × 0.01 = 0.12
    // seconds. The list is indexed and its size read again after each wait, so no iterator is held
    // across a suspension.
    co_await eng::waitRealSeconds(0.01f);
    if (UIDraggable* d = uiDraggables[i].get()) d->LoadPositionAndScale();
  }
}

eng::Routine ResetUI::saveInitPositionsAndScale() {
  co_await eng::nextFrame();
  for (size_t i = 0; i < uiDraggables.size(); ++i) {
    co_await eng::nextFrame();
    if (UIDraggable* d = uiDraggables[i].get()) d->SaveInitPositionAndScale();
  }
  // The flag is written last. If the routine is stopped halfway the flag stays unset, and the next
  // enable records from the first control again.
  eng::Prefs::setInt(flagKey(selectedMod), 1);
  eng::Prefs::save();
}

void ResetUI::resetUI() {
  for (const auto& handle : uiDraggables)
    if (UIDraggable* d = handle.get()) d->resetPositionAndScale();
  // The highlight is shared by the UIDraggable objects, so it is switched off and forgotten here;
  // nothing counts as selected after a reset.
  if (eng::Image* highlight = UIDraggable::lastSelectedImage.get()) {
    highlight->setEnabled(false);
    UIDraggable::lastSelectedImage.reset(nullptr);
  }
  if (CustomUIManager* manager = CustomUIManager::Instance.get()) {
    // The name, slider and percentage describe the selected control, so they are hidden along with
    // the selection. The casts give the list one element type.
    for (eng::Behaviour* part : {static_cast<eng::Behaviour*>(manager->selectedButtonNameText.get()),
                                 static_cast<eng::Behaviour*>(manager->scalingSlider.get()),
                                 static_cast<eng::Behaviour*>(manager->scalePercentText.get())})
      if (part) part->gameObject().setActive(false);
  }
}

void ResetUI::openCustomUIPanel() {
  // A level organizer takes precedence over a boss one; with neither present the call does
  // nothing.
  if (LevelsOrganizer* level = LevelsOrganizer::instance.get())
    level->enableCustomUISettingPanel();
  else if (BossModeOrganizer* boss = BossModeOrganizer::instance.get())
    boss->enableCustomUISettingPanel();
}

void ResetUI::closeCustomUIPanel() {
  if (LevelsOrganizer* level = LevelsOrganizer::instance.get())
    level->disableCustomUISettingPanel();
  else if (BossModeOrganizer* boss = BossModeOrganizer::instance.get())
    boss->disableCustomUISettingPanel();
  else if (UIHandlerV2* menu = UIHandlerV2::instance.get())
    menu->disableCustomUISettingPanel();
}
