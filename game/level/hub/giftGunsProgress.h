#pragma once
// The gift-gun plan and its progress panel. A stored counter of newly
// cleared classic levels ("clrLvlsCntrForGiftProg") runs from 1 to 10 in four
// stages, each ending in a gift gun; 11 means every gift gun is owned. After
// each win the panel shows the stage's gun, a message and a filling bar.

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Slider;
class Text;
}  // namespace eng

class giftGunsProgress : public eng::Behaviour {
 public:
  /// One stage of the plan: its counter values, its gun, and the gun's index
  /// (stored as "LastSelectedGun" when the gun is granted).
  struct Gift {
    int stage = 0;
    int firstCounter = 0;
    int lastCounter = 0;
    std::string_view gun;
    int gunIndex = 0;
  };
  static const std::array<Gift, 4> kPlan;
  static constexpr int kLastCounter = 10;
  /// Every gift gun is owned: the plan is over.
  static constexpr int kPlanDone = 11;

  /// Played when the bar has filled.
  eng::AudioClip rewardSFXClip;
  /// Levels done in the stage and the stage's length, "1/2".
  eng::Handle<eng::Text> progressText;
  eng::Handle<eng::Text> msgText;
  eng::Handle<eng::Slider> progressSlider;
  /// Seconds the bar takes to fill one step.
  float progressFillingTime = 1.0f;
  /// Level step FillBar shows.
  int playedLevel = 1;
  /// The four gift-gun pictures in stage order; each is named after its gun.
  std::vector<eng::Handle<eng::GameObject>> guns;
  eng::Handle<eng::Text> gunName;
  /// The counter as the panel last showed it (read by the reward claim).
  static inline int clearedLevelsCounter = 0;

  giftGunsProgress();
  /// The panel fills each time it opens.
  void onEnable() override;

  /// The stage of counter 1 to 10; null for any other value.
  static const Gift* stageOf(int counter);
  /// The gift granted at this counter (2, 5, 7 or 10); null otherwise.
  static const Gift* giftGrantedAt(int counter);
  /// Moves the stored counter past stages whose gun is owned already, to the
  /// first counter of the next stage with a missing gun (11 when none).
  static void setClearedLevelsCounter(int counter);
  void checkProgressStatus();
  /// Shows gift-gun picture `currentGun` alone, with its name.
  void ActivateCurrentGun(int currentGun);
  /// Game time: fills the bar from playedLevel - 1 to playedLevel.
  eng::Routine FillBar();
};
