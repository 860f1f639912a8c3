#pragma once
// The prize wheel: pieces built from a template, a weighted choice of the
// piece a spin lands on, the spin's turn with a tick per piece passed, the
// 24-hour rule of the free spin with its countdown, and the crediting of
// held prizes into the stored stocks their pieces name.
//
// Named methods: "Spin", "addADay", "SetWheel" (index); routine
// "timeTickDisplay".

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Image;
class Text;
class Transform;
}  // namespace eng

enum class RewardType { Grenades, Coins, HealthKits, Tags, Gems };

/// One piece of the wheel.
struct WheelPiece {
  RewardType rewardType = RewardType::Coins;
  std::string Icon;
  /// The stored int the prize adds to; also the label drawn on the piece.
  std::string ItemPlayerPref;
  int Amount = 0;
  /// Relative weight; 0 is never chosen.
  float Chance = 1.0f;
  /// Set at start.
  int Index = 0;
  double _weight = 0;
};

/// A slot of the row of held prizes.
struct EarnedRwards {
  eng::Handle<eng::Image> parentImage;
  int rewardIndex = 0;
  eng::Handle<eng::Image> rewardIcon;
  eng::Handle<eng::Text> rewardAmount;
  eng::Handle<eng::GameObject> particleEffect;
};

class PickerWheel : public eng::Behaviour {
 public:
  /// 24 hours in ticks (100 ns).
  static constexpr int64_t kDayTicks = 864'000'000'000;

  eng::Handle<eng::Text> remainingTimeText;
  eng::Handle<eng::Transform> PickerWheelTransform;
  /// The rotating disc.
  eng::Handle<eng::Transform> wheelCircle;
  /// Template name of one piece: children 0 icon, 1 key label, 2 amount.
  std::string wheelPiecePrefab;
  eng::Handle<eng::Transform> wheelPiecesParent;
  eng::Handle<eng::AudioSource> audioSource;
  eng::AudioClip tickAudioClip;
  float volume = 0.5f;
  float pitch = 1.0f;
  /// Seconds.
  int spinDuration = 8;
  float wheelSize = 1.0f;
  std::string earnedRewardHighlighter = "Earned Reward Highlighter";
  std::string emptyRewardHighlighter = "Empty Reward Highlighter";
  /// The row of held-prize slots on the wheel screen (six).
  std::vector<EarnedRwards> rewardsEarned;
  std::vector<WheelPiece> wheelPieces;
  std::function<void()> onSpinStartEvent;
  std::function<void(const WheelPiece&)> onSpinEndEvent;
  eng::Vec2 pieceMinSize{81, 146};
  eng::Vec2 pieceMaxSize{144, 213};
  int piecesMin = 2;
  int piecesMax = 12;

  PickerWheel();
  void start() override;
  void onEnable() override;

  bool GetIsSpinWheelAvailable() const;
  /// Stamps the local time now as the last free spin.
  void SetLastSpinWheel();
  void Spin();
  void OnSpinStart(std::function<void()> action) { onSpinStartEvent = std::move(action); }
  void OnSpinEnd(std::function<void(const WheelPiece&)> action) { onSpinEndEvent = std::move(action); }
  /// Credits the held prizes 0 to `lastIndex`, all in one store batch.
  void ClaimEarnedRewards(int lastIndex);
  eng::Routine timeTickDisplay();
  /// "hh:mm:ss" of the span's hour, minute and second components.
  static std::string TicksToTimeString(int64_t ticks);
  void addADay();
  void SetWheel(int index);
  bool IsSpinning() const { return _isSpinning; }

  /// The piece a draw of `r` in [0, 1) chooses (the weighted rule).
  int choose(double r, int fallbackDraw) const;
  /// Sum of the chances (set at start).
  double accumulatedWeight = 0;
  /// Decimal ticks of the local time now.
  static int64_t localTicksNow();
  /// The stored stamp of the last free spin ("0" when none or unreadable).
  static int64_t lastSpinTicks();

 private:
  void build();
  void weigh();
  bool _isSpinning = false;
  float pieceAngle = 0;
  float halfPieceAngle = 0;
  float halfPieceAngleWithPaddings = 0;
  std::vector<int> nonZeroChancesIndices;
  bool built_ = false;
};
