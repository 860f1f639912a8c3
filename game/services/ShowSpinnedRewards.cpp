/*
 * Opens the slots of the reveal panel one after another and then shows the claim button;
 * OnClickClaim hides both again for the next reveal. SpinWheelManager fills the slots beforehand,
 * and its counter decides how many open.
 */
#include "game/services/ShowSpinnedRewards.h"

#include "engine/ui/Image.h"
#include "game/services/SpinWheelManager.h"

namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

ShowSpinnedRewards::ShowSpinnedRewards() {
  method("ShowAllSpinnedRewards", [this] { ShowAllSpinnedRewards(); });
  method("OnClickClaim", [this] { OnClickClaim(); });
  routine("ShowRewardsWithDelay", [this] { return ShowRewardsWithDelay(); });
}

void ShowSpinnedRewards::ShowAllSpinnedRewards() {
  // The panel opens for its reveal (a routine needs its object active).
  show(myCanvasObject, true);
  // Stopped first so that a repeated call starts the reveal over from slot 0.
  stopRoutine("ShowRewardsWithDelay");
  startRoutine("ShowRewardsWithDelay");
}

eng::Routine ShowSpinnedRewards::ShowRewardsWithDelay() {
  for (int i = 0;; ++i) {
    SpinWheelManager* manager = SpinWheelManager::Instance.get();
    // The counter is the index of the last prize, not a count: at 2, slots 0, 1 and 2 open. The
    // manager is fetched anew after a wait because it may be gone by then.
    if (!manager || i > manager->totalEarnedRewards || i >= static_cast<int>(spinnedRewards.size())) break;
    if (eng::Image* slot = spinnedRewards[static_cast<size_t>(i)].parentImage.get()) slot->gameObject().setActive(true);
    co_await eng::waitSeconds(0.6f);
  }
  show(claimButton, true);
}

void ShowSpinnedRewards::OnClickClaim() {
  show(claimButton, false);
  for (SpinnedRewards& slot : spinnedRewards)
    if (eng::Image* image = slot.parentImage.get()) image->gameObject().setActive(false);
}
