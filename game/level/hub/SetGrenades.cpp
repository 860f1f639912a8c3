/*
 * Writes the saved grenade total into a text once, 0 when none is stored.
 */
#include "game/level/hub/SetGrenades.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

void SetGrenades::start() {
  if (eng::Text* t = grenadeText.get()) t->text = std::to_string(eng::Prefs::getInt(PrefKeys::TotalGrenades, 0));
}
