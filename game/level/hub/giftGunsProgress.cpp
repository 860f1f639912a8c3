/*
 * Turns a saved counter into a stage of the gift plan and draws that stage on the panel. Opening
 * the panel runs checkProgressStatus(), which looks up the stage, shows its gun and texts, and
 * tweens the bar by one level. setClearedLevelsCounter() is the part that writes the counter,
 * skipping stages whose gun is already owned. FillBar() is a separate way to fill the bar, driven
 * by playedLevel.
 */
#include "game/level/hub/giftGunsProgress.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"

// The counter ranges must follow on without gaps, and each stage number must equal its row, since
// it also indexes the next row and the gun pictures.
const std::array<giftGunsProgress::Gift, 4> giftGunsProgress::kPlan{{
    {0, 1, 2, PrefKeys::Kriss_Vector, 4},
    {1, 3, 5, PrefKeys::AK47, 2},
    {2, 6, 7, PrefKeys::M64, 6},
    {3, 8, 10, PrefKeys::MP6, 7},
}};

namespace {

bool owned(std::string_view gun) { return eng::Prefs::getString(gun) == "Purchased"; }

// The longest stages have three levels and one is already done when shown, so the default case
// means two left.
const char* message(int levelsLeft) {
  switch (levelsLeft) {
    case 0: return "Gun Unlocked";
    case 1: return "Complete one more level for new gun";
    default: return "Complete two more levels for new gun";
  }
}

}  // namespace

giftGunsProgress::giftGunsProgress() {
  method("checkProgressStatus", [this] { checkProgressStatus(); });
  method("ActivateCurrentGun", [this](const eng::Arg& a) { ActivateCurrentGun(eng::argInt(a)); });
  routine("FillBar", [this] { return FillBar(); });
}

void giftGunsProgress::onEnable() { checkProgressStatus(); }

const giftGunsProgress::Gift* giftGunsProgress::stageOf(int counter) {
  for (const Gift& gift : kPlan)
    if (counter >= gift.firstCounter && counter <= gift.lastCounter) return &gift;
  return nullptr;
}

const giftGunsProgress::Gift* giftGunsProgress::giftGrantedAt(int counter) {
  const Gift* gift = stageOf(counter);
  return gift && gift->lastCounter == counter ? gift : nullptr;
}

// Does nothing while the stage's own gun is missing. With counter 3, AK47 owned and M64 not, it
// saves 6.
void giftGunsProgress::setClearedLevelsCounter(int counter) {
  const Gift* stage = stageOf(counter);
  if (!stage || !owned(stage->gun)) return;
  for (size_t next = static_cast<size_t>(stage->stage) + 1; next < kPlan.size(); ++next)
    if (!owned(kPlan[next].gun)) {
      PlayerPrefManager::saveClearedLevelsForGiftProg(kPlan[next].firstCounter);
      return;
    }
  PlayerPrefManager::saveClearedLevelsForGiftProg(kPlanDone);
}

void giftGunsProgress::checkProgressStatus() {
  clearedLevelsCounter = PlayerPrefManager::clearedLevelsforGiftProg();
  eng::Log::info("cleared level Counter: " + std::to_string(clearedLevelsCounter));
  const Gift* stage = stageOf(clearedLevelsCounter);
  if (!stage) return;
  // Counter 4 lies in stage 3 to 5: length 3, done 2, so the text reads "2/3", one level is left,
  // and the bar runs from 1 to 2.
  const int length = stage->lastCounter - stage->firstCounter + 1;
  const int done = clearedLevelsCounter - stage->firstCounter + 1;
  ActivateCurrentGun(stage->stage);
  if (eng::Text* t = msgText.get()) t->text = message(length - done);
  if (eng::Text* t = progressText.get()) t->text = std::to_string(done) + "/" + std::to_string(length);
  eng::Slider* bar = progressSlider.get();
  if (!bar) return;
  bar->setMinValue(0.0f);
  bar->setMaxValue(static_cast<float>(length));
  bar->setValueWithoutNotify(static_cast<float>(done - 1));
  // The callback captures a copy of the clip, so it does not need this panel to exist when the
  // tween ends.
  const eng::AudioClip clip = rewardSFXClip;
  eng::tween::value(*bar, static_cast<float>(done), progressFillingTime).onComplete([clip] {
    if (AudioManager* audio = GenericSingletonClass<AudioManager>::instance.get())
      if (eng::AudioSource* s = audio->bulletImpactsAudioSource.get()) s->playOneShot(clip);
  });
}

// Every picture goes off before the range check, so a bad index leaves none shown and the name
// unchanged.
void giftGunsProgress::ActivateCurrentGun(int currentGun) {
  for (const eng::Handle<eng::GameObject>& gun : guns)
    if (eng::GameObject* g = gun.get()) g->setActive(false);
  if (currentGun < 0 || currentGun >= static_cast<int>(guns.size())) return;
  eng::GameObject* shown = guns[static_cast<size_t>(currentGun)].get();
  if (!shown) return;
  shown->setActive(true);
  if (eng::Text* t = gunName.get()) t->text = shown->name;
}

eng::Routine giftGunsProgress::FillBar() {
  co_await eng::waitSeconds(0.3f);
  float elapsed = 0.0f;
  // The pass that exceeds the time is clamped to 1, so the bar ends exactly on playedLevel; a time
  // of 0 fills it in one pass.
  while (elapsed <= progressFillingTime) {
    elapsed += eng::Time::deltaTime();
    const float t = progressFillingTime > 0.0f ? std::clamp(elapsed / progressFillingTime, 0.0f, 1.0f) : 1.0f;
    if (eng::Slider* bar = progressSlider.get()) bar->setValue(static_cast<float>(playedLevel - 1) + t);
    co_await eng::nextFrame();
  }
}
