#pragma once
// The in-process advertising kit. How it fills is set by a test or by the
// scenario verb `ads fill|nofill|fail-show`:
//   fill       every load succeeds and every show presents;
//   nofill     every load fails with "No fill." (code 3);
//   fail-show  loads succeed, but a full-screen advert fails to present
//              (banners show as with fill).
// A full-screen advert on screen stays there until closeShowing(), or closes
// by itself after autoCloseSeconds of real time (a rewarded video earning
// its reward first). While it is on screen the application has no focus:
// the world's behaviours get onApplicationFocus(false) when it opens and
// onApplicationFocus(true) when it closes, followed by the kit's foreground
// notice. Every answer arrives through the main thread's post queue.
//
// Trace lines (kind "ad"), for example:
//   initialize · initialized · load banner UNIT top · loaded banner UNIT ·
//   failed-to-load rewarded UNIT 3 No fill. · canShow interstitial UNIT true ·
//   show rewarded UNIT · opened rewarded UNIT · reward-earned rewarded UNIT Reward 1 ·
//   closed rewarded UNIT · failed-to-present interstitial UNIT 1 ... ·
//   hide banner UNIT · destroy banner UNIT · clicked banner UNIT ·
//   app-state foreground · fill nofill

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/kits/Advertising.h"

namespace eng::kits {

enum class AdFill { Fill, NoFill, FailShow };
/// "fill", "nofill", "fail-show"; none for anything else.
std::optional<AdFill> parseAdFill(std::string_view text);
std::string_view toString(AdFill fill);

class FakeAdvertising final : public Advertising {
 public:
  void initialize(std::function<void()> done) override;
  bool initialized() const override { return initialized_; }
  std::shared_ptr<Ad> load(AdFormat format, std::string_view unitId, LoadDone done = {},
                           AdPosition position = AdPosition::Top) override;
  int subscribeAppState(std::function<void(AppState)> listener) override;
  void unsubscribeAppState(int id) override;
  /// The kit's standard sizes in density-independent points (a banner
  /// 320 x 50, a medium rectangle 300 x 250; 160 points an inch), on the
  /// screen's size and density, centred along the edge or in the corner its
  /// position names.
  std::optional<ScreenArea> bannerArea(AdFormat format, AdPosition position) const override;
  std::string testUnitId(AdFormat format) const override;
  std::string testApplicationId() const override;

  // --- behaviour a test or scenario sets ----------------------------------
  /// For every format (clears per-format settings).
  void setFill(AdFill fill);
  void setFill(AdFormat format, AdFill fill);
  AdFill fill(AdFormat format) const;
  void setReward(AdReward reward) { reward_ = std::move(reward); }
  /// 0: a full-screen advert stays on screen until closeShowing().
  void setAutoCloseSeconds(double seconds) { autoClose_ = seconds; }
  double autoCloseSeconds() const { return autoClose_; }
  /// Whether a full-screen advert takes the application's focus.
  bool takesFocus = true;

  // --- commands -----------------------------------------------------------
  /// The player closes the full-screen advert on screen; a rewarded video
  /// earns its reward first when `earned`. False when none is on screen.
  bool closeShowing(bool earned = true);
  /// The player taps the visible banner of that format; false when none.
  bool clickBanner(AdFormat format);
  /// The application goes to the background or comes back.
  void changeAppState(AppState state);

  // --- what happened ------------------------------------------------------
  /// The full-screen advert on screen, or null.
  Ad* showing() const;
  /// Visible banners of that format.
  int visibleBanners(AdFormat format) const;
  int loadCount(AdFormat format) const;

  /// Closes an advert whose time on screen is up (the kit system, each frame).
  void tick(double now);

 private:
  class FakeAd;
  friend class FakeAd;

  void present(const std::shared_ptr<FakeAd>& ad);

  bool initialized_ = false;
  AdFill fill_ = AdFill::Fill;
  std::map<AdFormat, AdFill> fillByFormat_;
  AdReward reward_{"Reward", 1};
  double autoClose_ = 2.0;
  std::vector<std::weak_ptr<FakeAd>> ads_;
  std::weak_ptr<FakeAd> showing_;
  double closeAt_ = 0;
  std::map<AdFormat, int> loads_;
  std::map<int, std::function<void(AppState)>> appStateListeners_;
  int nextListener_ = 1;
  int nextResponse_ = 1;
};

}  // namespace eng::kits
