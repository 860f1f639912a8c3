/*
 * Fills one day's tile and switches its objects on and off. Initialize writes the texts and the
 * picture from day and reward, while Refresh works from state alone; neither calls the other, so
 * the owner sets the fields first and then calls the one that reads them.
 */
#include "game/services/DailyRewardUI.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Harrowby {
namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

constexpr std::array<std::string_view, 4> kDay7Pictures{"SRS A2", "AM Rifle", "Health Kits", "Grenades"};

}  // namespace

void DailyRewardUI::Initialize() {
  // Everything is hidden first because a tile may be initialized again with another prize.
  for (const auto& i : imageReward)
    if (eng::Image* image = i.get()) image->gameObject().setActive(false);
  if (eng::Text* t = textDay.get()) t->text = fmt::format("Day {}", day);
  if (eng::Text* t = textReward.get())
    t->text = reward.reward >= 1 ? std::to_string(reward.reward) + (showRewardName ? " " : "") : reward.unit;
  if (day != 7) {
    // Day 3 uses imageReward[2]. A day of 0 wraps to a huge index and fails the bounds test below.
    const size_t at = static_cast<size_t>(day - 1);
    if (at < imageReward.size())
      if (eng::Image* image = imageReward[at].get()) {
        image->gameObject().setActive(true);
        image->sprite = reward.sprite;
      }
    return;
  }
  if (imageReward.empty() || !imageReward[0].get()) return;
  eng::Image& picture = *imageReward[0].get();
  picture.gameObject().setActive(true);
  const eng::Transform& t = picture.transform();
  // Children are matched by position, so their order must follow kDay7Pictures. A unit equal to
  // none of the names leaves these children hidden, and children past the fourth are not touched.
  for (int c = 0; c < static_cast<int>(kDay7Pictures.size()) && c < t.childCount(); ++c)
    t.child(c)->gameObject().setActive(kDay7Pictures[static_cast<size_t>(c)] == reward.unit);
}

void DailyRewardUI::Refresh() {
  switch (state) {
    case DailyRewardState::UNCLAIMED_AVAILABLE:
      show(HandTutorial, day == 1);
      show(claimedFadeCheck, false);
      show(buttonAvailable, true);
      break;
    case DailyRewardState::CLAIMED:
      show(claimedFadeCheck, true);
      show(buttonUnavailable, true);
      show(buttonAvailable, false);
      show(HandTutorial, false);
      break;
    case DailyRewardState::UNCLAIMED_UNAVAILABLE:
      show(claimedFadeCheck, false);
      show(buttonAvailable, false);
      show(buttonUnavailable, false);
      show(HandTutorial, false);
      break;
  }
}

}  // namespace Harrowby
