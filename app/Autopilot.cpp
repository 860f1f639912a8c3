/*
 * Runs after each frame: presses the accept button once it has stayed clickable for the reading
 * pause, and ends the run when the menu scene has been active for the settle time.
 */
#include "app/Autopilot.h"

#include <string>

#include "content/scenes/StartupScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

constexpr int kMainMenuScene = 2;

}  // namespace

bool Autopilot::afterFrame() {
  const double now = world_.time().unscaledTime;
  if (world_.activeScene().buildIndex == kMainMenuScene) {
    if (menuAt_ < 0) menuAt_ = now;
    return now - menuAt_ < kMenuSettle;
  }
  menuAt_ = -1;

  eng::Selectable* accept = eng::ui::findClickable(world_, content::kAcceptButton);
  if (!accept || accept->clickStatus() != eng::ClickStatus::Clicked) {
    panelSeenAt_ = -1;
    return true;
  }
  if (panelSeenAt_ < 0) panelSeenAt_ = now;
  // The 1e-9 absorbs rounding in the clock: a wait that comes to 0.9999999999 s counts as the full
  // second.
  if (now - panelSeenAt_ + 1e-9 < kReadingTime) return true;
  const std::string name(content::kAcceptButton);
  eng::Trace::emit("input", "click " + name + " (autopilot)");
  accept->click();
  tapped_ = true;
  panelSeenAt_ = -1;
  return true;
}

}  // namespace app
