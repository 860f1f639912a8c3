/*
 * Copies the two ammunition counts into the HUD texts when one of them has changed since the last
 * write.
 */
#include "game/player/weapons/AmmoText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"

void AmmoText::onEnable() {
  // No normal count equals -512, so the first update after enabling writes the texts even when
  // both counts are 0.
  oldAmmo = oldAmmo2 = -512;
  if (!uiTextComponent) uiTextComponent = getComponent<eng::Text>();
}

void AmmoText::update() {
  // The old values stay untouched while an ad shows, so a change made meanwhile is written
  // afterwards.
  if (AdsAdopter::adDisplaying || (ammoGui == oldAmmo && ammoGui2 == oldAmmo2)) return;
  eng::Text* grenade1 = uiTextComponentForGrenade.get();
  eng::Text* grenade2 = uiTextComponentForGrenade2.get();
  if (showMags) {
    if (eng::Text* text = uiTextComponent.get()) text->text = std::to_string(ammoGui) + "/" + std::to_string(ammoGui2);
    if (const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get())
      if (eng::Text* reload = hub->textData.bulletsLeftTextInReloadButton.get()) reload->text = std::to_string(ammoGui);
  } else {
    eng::Log::info("grenade ammo assigned");
    if (grenade1 && grenade2) grenade1->text = grenade2->text = std::to_string(ammoGui2);
  }
  // Runs after the branch above, so the stored count replaces the reserve just written. The flag
  // is static: one copy fills the texts for all.
  if (!grenadeTextInitialized && grenade1 && grenade2) {
    eng::Log::info("Ammo Text grenade text setting check true");
    grenade1->text = grenade2->text = std::to_string(eng::Prefs::getInt(PrefKeys::TotalGrenades, 0));
    grenadeTextInitialized = true;
  }
  oldAmmo = ammoGui;
  oldAmmo2 = ammoGui2;
}
