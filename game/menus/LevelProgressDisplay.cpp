/*
 * Fills the level list once, in a timed coroutine launched by start, which first works out how
 * many levels count as cleared. Children are reached by position through two helpers that accept
 * null, so a gap in the scene skips one item rather than stopping the run.
 */
#include "game/menus/LevelProgressDisplay.h"

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"

namespace {

eng::GameObject* child(eng::GameObject* o, int i) {
  if (!o) return nullptr;
  eng::Transform* t = o->transform().child(i);
  return t ? &t->gameObject() : nullptr;
}

void setText(eng::GameObject* o, const std::string& s) {
  if (o)
    if (eng::Text* t = o->getComponent<eng::Text>()) t->text = s;
}

}  // namespace

std::string LevelProgressDisplay::title(int level) { return fmt::format("Level {:02d}", level); }

void LevelProgressDisplay::start() {
  // The stored number is one above the cleared count: 4 stored means levels 1 to 3. A missing key
  // gives -1, so no overlay is shown.
  maxClearedLevelOfClassicMode = eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(1), 0) - 1;
  startRoutine(display(), "display");
}

eng::Routine LevelProgressDisplay::display() {
  co_await eng::waitSeconds(0.1f);
  const int panels = static_cast<int>(notCompletedLevelPanels.size());
  for (int i = 0; i < kPanels && i < panels && i < maxClearedLevelOfClassicMode; ++i) {
    // An empty handle passes through child as null, so overlay may be null here and below.
    eng::GameObject* overlay = child(notCompletedLevelPanels[static_cast<size_t>(i)].get(), 5);
    if (overlay) overlay->setActive(true);
    setText(child(overlay, 2), std::to_string(PlayerPrefManager::getCoinsEarnedForLevel(i + 1)));
    co_await eng::waitSeconds(0.1f);
  }
  for (int i = 0; i < kPanels && i < panels; ++i) {
    eng::GameObject* panel = notCompletedLevelPanels[static_cast<size_t>(i)].get();
    setText(child(panel, 0), title(i + 1));
    setText(child(child(panel, 5), 0), title(i + 1));
    // A reward list shorter than the panels leaves their reward text as it is.
    if (i < static_cast<int>(levelRewards.size()))
      setText(child(panel, 2), std::to_string(levelRewards[static_cast<size_t>(i)]));
    co_await eng::waitSeconds(0.1f);
  }
}
