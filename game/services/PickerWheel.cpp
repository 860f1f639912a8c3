/*
 * Runs a weighted prize wheel from layout to payout. Start lays out the pieces and builds running
 * weight sums; a spin draws its piece from those sums first and then turns the disc to an angle
 * inside that piece, so the animation shows a result already decided. The end callback receives
 * the piece, while stocks are credited separately by ClaimEarnedRewards. The free spin rests on
 * one stored local-time stamp, which the availability test and the countdown both read.
 */
#include "game/services/PickerWheel.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Calendar.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/RewardTables.h"
#include "game/services/SpinWheelManager.h"

namespace {

float signedFmod(float a, float b) { return std::fmod(a, b); }  // keeps the sign of a

// The sum is made in 64 bits and clamped, so a very large stock stops at the int limit instead of
// wrapping to a negative number.
int saturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, INT_MAX));
}

}  // namespace

PickerWheel::PickerWheel() {
  method("Spin", [this] { Spin(); });
  method("addADay", [this] { addADay(); });
  method("SetWheel", [this](const eng::Arg& a) { SetWheel(eng::argInt(a)); });
  routine("timeTickDisplay", [this] { return timeTickDisplay(); });
}

// The stored stamp and the time it is compared with must both come from this local clock; mixing
// in UTC would shift the 24-hour wait by the local offset.
int64_t PickerWheel::localTicksNow() {
  return eng::Calendar::toTicks(eng::Calendar::utcNow() + eng::Calendar::localOffset());
}

// A missing stamp, "0" and unreadable text all give 0, which lies so far back that the free spin
// is available.
int64_t PickerWheel::lastSpinTicks() {
  const std::string stored = eng::Prefs::getString(PrefKeys::LastDateSpin, "0");
  if (stored == "0") return 0;
  if (const auto at = eng::Calendar::parseTicks(stored)) return eng::Calendar::toTicks(*at);
  eng::Log::error(fmt::format("Spin wheel: the stored last spin {} is not a tick count; the free spin is offered",
                              eng::quoteText(stored)));
  return 0;
}

// The comparison is strict, so exactly 24 hours after the stamp the spin is not yet available.
bool PickerWheel::GetIsSpinWheelAvailable() const { return localTicksNow() - kDayTicks > lastSpinTicks(); }

void PickerWheel::SetLastSpinWheel() { eng::Prefs::setString(PrefKeys::LastDateSpin, std::to_string(localTicksNow())); }

void PickerWheel::start() {
  build();
  weigh();
  if (eng::AudioSource* source = audioSource.get()) {
    source->setClip(tickAudioClip);
    source->volume = volume;
    source->pitch = pitch;
  }
}

void PickerWheel::onEnable() { startRoutine(timeTickDisplay(), "timeTickDisplay"); }

void PickerWheel::build() {
  // The flag is set before the checks below, so a build that fails for lack of a template or
  // parent is not tried again.
  if (built_) return;
  built_ = true;
  const int count = static_cast<int>(wheelPieces.size());
  if (count == 0) return;
  // Eight pieces give 45 degrees each, a half of 22.5 and a padded half of 16.875.
  pieceAngle = static_cast<float>(360 / count);
  halfPieceAngle = pieceAngle / 2.0f;
  halfPieceAngleWithPaddings = halfPieceAngle - halfPieceAngle / 4.0f;

  eng::Transform* parent = wheelPiecesParent.get();
  if (!parent || !world().hasTemplate(wheelPiecePrefab)) {
    eng::Log::error("Spin wheel: no piece template \"" + wheelPiecePrefab + "\" or no parent for the pieces");
    return;
  }
  // More pieces make each one smaller. With the default limits, 8 pieces give t = 0.6 and s = 0.4,
  // so the size is 106.2 by 172.8. Equal limits would divide by zero and therefore use t = 0, the
  // largest size.
  const float t = piecesMax == piecesMin
                      ? 0.0f
                      : eng::math::clamp01(static_cast<float>(count - piecesMin) / static_cast<float>(piecesMax - piecesMin));
  const float s = eng::math::clamp01(1.0f - t);
  const eng::Vec2 size{pieceMinSize.x + (pieceMaxSize.x - pieceMinSize.x) * s,
                       pieceMinSize.y + (pieceMaxSize.y - pieceMinSize.y) * s};
  for (int i = 0; i < count; ++i) {
    eng::GameObject* copy = world().instantiate(wheelPiecePrefab, parent);
    if (!copy) continue;
    copy->name = fmt::format("Piece {}", i);
    copy->setActive(true);
    const WheelPiece& piece = wheelPieces[static_cast<size_t>(i)];
    if (eng::Transform* body = copy->transform().child(0)) {
      if (auto* rect = body->gameObject().getComponent<eng::RectTransform>()) rect->setSizeDelta(size);
      if (eng::Transform* c = body->child(0))
        if (auto* icon = c->gameObject().getComponent<eng::Image>()) icon->sprite = piece.Icon;
      if (eng::Transform* c = body->child(1))
        if (auto* label = c->gameObject().getComponent<eng::Text>()) label->text = piece.ItemPlayerPref;
      if (eng::Transform* c = body->child(2))
        if (auto* amount = c->gameObject().getComponent<eng::Text>()) amount->text = std::to_string(piece.Amount);
    }
    // Turned about the centre around the backward axis.
    copy->transform().setLocalEulerAngles({0, 0, -pieceAngle * static_cast<float>(i)});
  }
}

void PickerWheel::weigh() {
  // Each piece stores the sum of chances up to and including itself: chances 1, 0, 3 give weights
  // 1, 1, 4. Index is the position in the list, which lets a piece be traced back to its slot on
  // the wheel.
  accumulatedWeight = 0;
  nonZeroChancesIndices.clear();
  for (size_t i = 0; i < wheelPieces.size(); ++i) {
    WheelPiece& p = wheelPieces[i];
    accumulatedWeight += p.Chance;
    p._weight = accumulatedWeight;
    p.Index = static_cast<int>(i);
    if (p.Chance > 0) nonZeroChancesIndices.push_back(static_cast<int>(i));
  }
  if (nonZeroChancesIndices.empty()) eng::Log::error("You can't set all pieces chance to zero");
}

int PickerWheel::choose(double r, int fallbackDraw) const {
  // The first piece whose running sum reaches the target wins. With weights 1, 1, 4, a draw of 0.5
  // gives target 2 and picks index 2; a zero-chance piece shares its predecessor's sum and is
  // passed over.
  const double target = r * accumulatedWeight;
  int index = 0;
  for (size_t i = 0; i < wheelPieces.size(); ++i)
    if (wheelPieces[i]._weight >= target) {
      index = static_cast<int>(i);
      break;
    }
  // A target of 0 is reached by the very first piece even when its chance is 0. The second draw
  // then picks evenly among the pieces that have a chance; if there are none, the index stays.
  if (index < static_cast<int>(wheelPieces.size()) && wheelPieces[static_cast<size_t>(index)].Chance <= 0 &&
      !nonZeroChancesIndices.empty()) {
    const size_t pick = static_cast<size_t>(fallbackDraw) % nonZeroChancesIndices.size();
    index = nonZeroChancesIndices[pick];
  }
  return index;
}

void PickerWheel::Spin() {
  if (_isSpinning || wheelPieces.empty()) return;
  _isSpinning = true;
  if (onSpinStartEvent) onSpinStartEvent();

  // The cap keeps the draw below 1, the range choose expects.
  const double r = std::min(0.999999, static_cast<double>(eng::Random::value()));
  // The upper bound is at least 1, so the range is not empty when no piece has a chance.
  const int index = choose(r, eng::Random::range(0, std::max<int>(1, static_cast<int>(nonZeroChancesIndices.size()))));
  // A copy is kept for the end callback, so changes to wheelPieces during the turn do not alter
  // the prize.
  const WheelPiece piece = wheelPieces[static_cast<size_t>(index)];

  // For index 2 of 8 the centre is -90 and the stop falls between -106.875 and -73.125. The
  // padding keeps it clear of the piece's borders, so the result can be read without doubt.
  const float a = -(pieceAngle * static_cast<float>(index));
  const float lo = signedFmod(a + halfPieceAngleWithPaddings, 360.0f);
  const float hi = signedFmod(a - halfPieceAngleWithPaddings, 360.0f);
  const float angle = eng::Random::range(std::min(lo, hi), std::max(lo, hi));
  // The disc makes two full turns per second of duration: 8 seconds add 5760 degrees. For a centre
  // stop on index 2 the final z is -5670, equal to +90, which cancels the -90 at which that piece
  // was laid out.
  const float target = angle + 2.0f * 360.0f * static_cast<float>(spinDuration);

  eng::Transform* disc = wheelCircle.get();
  // The flag and both callbacks are cleared before the end callback runs, so that callback may
  // register new ones and spin again without having them wiped. Callbacks therefore serve one spin
  // and must be set again for the next.
  const auto finish = [this, piece] {
    _isSpinning = false;
    const auto end = onSpinEndEvent;
    onSpinStartEvent = nullptr;
    onSpinEndEvent = nullptr;
    if (end) end(piece);
  };
  // Without a disc there is nothing to animate, and the prize is delivered at once.
  if (!disc) {
    finish();
    return;
  }
  struct Ticks {
    float previous = 0;
    float current = 0;
    bool onLine = false;
  };
  // The tick state is shared because the update callback goes on using it after Spin has returned.
  auto ticks = std::make_shared<Ticks>();
  ticks->previous = ticks->current = disc->localEulerAngles().z;
  eng::Handle<eng::Transform> discHandle = disc;
  // The backward axis: a positive turn about it is a negative z angle.
  eng::tween::localRotate(*disc, {0, 0, -target}, static_cast<float>(spinDuration))
      .setEase(eng::Ease::InOutQuart)
      .setLink(*this)
      .onUpdate([this, ticks, discHandle] {
        // Each half piece of movement flips onLine, and only every second flip sounds, which gives
        // about one tick per piece. The first flip is silent.
        if (std::abs(ticks->previous - ticks->current) >= halfPieceAngle) {
          if (ticks->onLine)
            if (eng::AudioSource* source = audioSource.get()) source->playOneShot(tickAudioClip);
          ticks->previous = ticks->current;
          ticks->onLine = !ticks->onLine;
        }
        if (eng::Transform* d = discHandle.get()) ticks->current = d->localEulerAngles().z;
      })
      .onComplete(finish);
}

void PickerWheel::ClaimEarnedRewards(int lastIndex) {
  // A negative index means no prize is held, and the stored record is left untouched.
  if (lastIndex < 0) return;
  eng::Prefs::batch([&] {
    // The caller must not pass an index beyond the filled slots: a slot's default rewardIndex is
    // 0, a valid piece, and it would be paid out.
    for (int i = 0; i <= lastIndex && i < static_cast<int>(rewardsEarned.size()); ++i) {
      EarnedRwards& slot = rewardsEarned[static_cast<size_t>(i)];
      if (slot.rewardIndex < 0 || slot.rewardIndex >= static_cast<int>(wheelPieces.size())) continue;
      const WheelPiece& piece = wheelPieces[static_cast<size_t>(slot.rewardIndex)];
      eng::Prefs::setInt(piece.ItemPlayerPref, saturatingAdd(eng::Prefs::getInt(piece.ItemPlayerPref, 0), piece.Amount));
      if (eng::Image* icon = slot.rewardIcon.get()) icon->setEnabled(false);
      if (eng::Text* amount = slot.rewardAmount.get()) amount->text.clear();
      if (eng::Image* background = slot.parentImage.get()) background->sprite = emptyRewardHighlighter;
    }
    // The held prizes are paid: none is held any more.
    eng::Prefs::deleteKey(PrefKeys::SpinWheelHeldPrizes);
  });
  // The top bar is refreshed after the batch, once the new stocks are written.
  if (SpinWheelManager* manager = SpinWheelManager::Instance.get())
    if (UIHandlerV2* menu = manager->uIHandlerV2.get()) menu->updateALLTopBarText();
}

// Ten million ticks make a second. Whole days are dropped, so 25 h 1 min 1 s shows as 01:01:01 and
// exactly 24 hours as 00:00:00; a span of minus 5 seconds shows as -00:00:05.
std::string PickerWheel::TicksToTimeString(int64_t ticks) {
  const int64_t totalSeconds = ticks / 10'000'000;
  const int64_t s = totalSeconds < 0 ? -totalSeconds : totalSeconds;
  return fmt::format("{}{:02}:{:02}:{:02}", totalSeconds < 0 ? "-" : "", (s / 3600) % 24, (s / 60) % 60, s % 60);
}

eng::Routine PickerWheel::timeTickDisplay() {
  co_await eng::nextFrame();
  const int64_t last = lastSpinTicks();
  const auto showRemaining = [this, last] {
    if (eng::Text* t = remainingTimeText.get()) t->text = TicksToTimeString(last + kDayTicks - localTicksNow());
  };
  const auto spinButtonShown = [] {
    SpinWheelManager* m = SpinWheelManager::Instance.get();
    return m && m->uiSpinButton.get() && m->uiSpinButton.get()->gameObject().activeSelf();
  };
  showRemaining();
  // The countdown ends once the spin button is shown and begins again when the component is next
  // enabled.
  if (spinButtonShown()) co_return;
  co_await eng::waitSeconds(1.0f);
  while (true) {
    showRemaining();
    // Availability is checked before the button is tested, so a button shown by that check ends
    // the loop in the same pass.
    if (SpinWheelManager* m = SpinWheelManager::Instance.get()) m->checkAvailabilityOfSpin();
    if (spinButtonShown()) co_return;
    co_await eng::waitSeconds(1.0f);
  }
}

// Moving the stamp back 24 hours makes the free spin due. A stamp of a day or less becomes "0", so
// it cannot turn negative.
void PickerWheel::addADay() {
  const int64_t last = lastSpinTicks();
  eng::Prefs::setString(PrefKeys::LastDateSpin, last > kDayTicks ? std::to_string(last - kDayTicks) : "0");
}

// The fixed 45-degree step fits a wheel of eight pieces: index 3 sets the disc to 135.
void PickerWheel::SetWheel(int index) {
  eng::Log::info(fmt::format("Index: {}\n Pos {}", index, index * 45));
  if (eng::Transform* disc = wheelCircle.get()) disc->setLocalEulerAngles({0, 0, static_cast<float>(index * 45)});
}
