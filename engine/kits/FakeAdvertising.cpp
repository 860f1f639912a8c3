/*
 * Simulates an advert service inside the process, from load request to closing. load() fixes the
 * outcome at once and queues its announcement; show() passes a full-screen advert to present() or
 * queues a failure, and closeShowing(), called directly or by tick(), ends it. Opening and closing
 * change the kit's state during the call, while the matching callbacks run later from the main
 * thread's queue. The kit keeps weak pointers to adverts, so the caller owns them, though a queued
 * answer holds its advert until it has run.
 */
#include "engine/kits/FakeAdvertising.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "engine/kits/KitTasks.h"
#include "engine/render/Screen.h"

namespace eng::kits {
namespace {

// The fake's answers, with the kit's usual error codes.
const AdError kInternal{1, "The advert failed to present."};
const AdError kNoFill{3, "No fill."};
const AdError kNotReady{4, "The advert is not ready or was already shown."};
const AdError kAnotherShowing{5, "Another advert is already on screen."};

void trace(std::string_view text) { Trace::emit("ad", text); }

// Without a world nobody can receive the focus change, so it is dropped.
void giveFocus(bool focused) {
  if (World::exists()) World::current().sendApplicationFocus(focused);
}

}  // namespace

std::optional<AdFill> parseAdFill(std::string_view text) {
  if (text == "fill") return AdFill::Fill;
  if (text == "nofill") return AdFill::NoFill;
  if (text == "fail-show") return AdFill::FailShow;
  return std::nullopt;
}

std::string_view toString(AdFill fill) {
  switch (fill) {
    case AdFill::Fill: return "fill";
    case AdFill::NoFill: return "nofill";
    case AdFill::FailShow: return "fail-show";
  }
  return "?";
}

// --- one advert -----------------------------------------------------------------

class FakeAdvertising::FakeAd final : public Ad, public std::enable_shared_from_this<FakeAd> {
 public:
  // A full-screen advert moves from Loading to Loaded, OnScreen and Used; LoadFailed and Used are
  // final. A banner stays at Loaded, and `shown` decides whether it can be seen.
  enum class Stage { Loading, Loaded, LoadFailed, OnScreen, Used };

  FakeAd(FakeAdvertising& kit, AdFormat format, std::string unitId, AdPosition position)
      : kit_(kit), format_(format), unitId_(std::move(unitId)), position_(position) {}

  AdFormat format() const override { return format_; }
  const std::string& unitId() const override { return unitId_; }
  AdPosition position() const override { return position_; }

  // Stays true while a full-screen advert is on screen, when canShow() is already false. Both
  // queries write a trace line, so calling them changes the trace.
  bool isLoaded() const override {
    const bool loaded = stage == Stage::Loaded || stage == Stage::OnScreen;
    note("isLoaded", loaded ? "true" : "false");
    return loaded;
  }

  bool canShow() const override {
    const bool can = !destroyed && stage == Stage::Loaded;
    note("canShow", can ? "true" : "false");
    return can;
  }

  // Writes no trace line, so the kit can use it for its own searches and counts.
  bool visible() const override {
    if (isFullScreen(format_)) return stage == Stage::OnScreen;
    return !destroyed && stage == Stage::Loaded && shown;
  }

  std::string responseInfo() const override { return response; }

  void show() override {
    note("show");
    // A banner only sets its flag here. If it is still loading, visible() turns true once the load
    // succeeds.
    if (!isFullScreen(format_)) {
      if (!destroyed) shown = true;
      return;
    }
    // This check comes first, so showing the advert that is already on screen reports code 5, not
    // 4. The refused advert keeps its stage and can be shown later.
    if (kit_.showing()) return failToPresent(kAnotherShowing);
    if (destroyed || stage != Stage::Loaded) return failToPresent(kNotReady);
    // The fill is read again at show time, so a change made after loading counts. The failure uses
    // the advert up: a second show() reports code 4.
    if (kit_.fill(format_) == AdFill::FailShow) {
      stage = Stage::Used;
      return failToPresent(kInternal);
    }
    kit_.present(shared_from_this());
  }

  void hide() override {
    note("hide");
    shown = false;
  }

  // Sets the flag and leaves the stage alone. Answers still queued through deliver() are then
  // dropped, and a full-screen advert keeps its place on screen until closeShowing().
  void destroy() override {
    note("destroy");
    destroyed = true;
  }

  /// A trace line about this advert: "VERB FORMAT UNIT[ EXTRA]".
  void note(std::string_view verb, std::string_view extra = {}) const {
    trace(extra.empty() ? fmt::format("{} {} {}", verb, toString(format_), unitId_)
                        : fmt::format("{} {} {} {}", verb, toString(format_), unitId_, extra));
  }

  /// Runs `fn` on the main thread at the next frame's start, unless the
  /// advert has been destroyed by then.
  void deliver(std::function<void(FakeAd&)> fn) {
    // The captured shared pointer keeps the advert alive until the task runs. The flag is tested
    // inside the task, so a destroy() made after posting still silences the answer.
    MainThread::post([self = shared_from_this(), fn = std::move(fn)] {
      if (!self->destroyed) fn(*self);
    });
  }

  Stage stage = Stage::Loading;
  bool shown = true;  ///< a banner shows once loaded unless hidden first
  bool destroyed = false;
  std::string response;

 private:
  void failToPresent(const AdError& error) {
    deliver([error](FakeAd& ad) {
      ad.note("failed-to-present", fmt::format("{} {}", error.code, error.message));
      if (ad.events.failedToPresent) ad.events.failedToPresent(error);
    });
  }

  // A plain reference: the kit must outlive any show() call on its adverts.
  FakeAdvertising& kit_;
  AdFormat format_;
  std::string unitId_;
  AdPosition position_;
};

// --- the kit --------------------------------------------------------------------

void FakeAdvertising::initialize(std::function<void()> done) {
  trace("initialize");
  // The task captures the kit itself, which must still exist when it runs. The flag is set before
  // `done`, so the callback already sees initialized() as true.
  MainThread::post([this, done = std::move(done)] {
    initialized_ = true;
    trace("initialized");
    if (done) done();
  });
}

std::shared_ptr<Ad> FakeAdvertising::load(AdFormat format, std::string_view unitId, LoadDone done,
                                          AdPosition position) {
  auto ad = std::make_shared<FakeAd>(*this, format, std::string(unitId), position);
  // Drops entries whose adverts are gone, so the list doesn't grow with every load. The order of
  // the rest is kept, which clickBanner() relies on.
  std::erase_if(ads_, [](const std::weak_ptr<FakeAd>& w) { return w.expired(); });
  ads_.push_back(ad);
  ++loads_[format];
  ad->note("load", isFullScreen(format) ? std::string_view{} : toString(position));

  // Whether it fills is decided when it is requested.
  const bool fills = fill(format) != AdFill::NoFill;
  // A number is taken even for a load that will fail: if the first request gets no fill and the
  // second succeeds, the second reads "fake response 2".
  const int response = nextResponse_++;
  ad->deliver([fills, response, done = std::move(done)](FakeAd& a) {
    if (!fills) {
      a.stage = FakeAd::Stage::LoadFailed;
      a.note("failed-to-load", fmt::format("{} {}", kNoFill.code, kNoFill.message));
      if (done) done(nullptr, kNoFill);
      if (a.events.failedToLoad) a.events.failedToLoad(kNoFill);
      return;
    }
    // The stage and response are set before any callback, so code in `done` can already show the
    // advert. `done` runs before the advert's own event, on failure as well.
    a.stage = FakeAd::Stage::Loaded;
    a.response = fmt::format("fake response {} ({} {})", response, toString(a.format()), a.unitId());
    a.note("loaded");
    if (done) done(a.shared_from_this(), std::nullopt);
    if (a.events.loaded) a.events.loaded();
  });
  // The caller gets the advert while it is still Loading, which leaves time to attach event
  // handlers before the queued answer runs.
  return ad;
}

void FakeAdvertising::present(const std::shared_ptr<FakeAd>& ad) {
  // Set now and not in the queued task, so a second show() in the same frame is refused with code
  // 5.
  ad->stage = FakeAd::Stage::OnScreen;
  showing_ = ad;
  // With 2 seconds and a clock at 10, the advert is due to close at 12. Zero means no automatic
  // close, and a negative setting gives zero too.
  closeAt_ = autoClose_ > 0 ? Trace::now() + autoClose_ : 0;
  if (closeAt_ > 0) needKitSystem();
  // Copied so that changing takesFocus before the task runs doesn't affect this opening. Closing
  // takes its own copy.
  const bool focus = takesFocus;
  ad->deliver([focus](FakeAd& a) {
    a.note("opened");
    if (focus) giveFocus(false);
    if (a.events.opened) a.events.opened();
    if (a.events.impression) a.events.impression();
    if (a.events.paid) a.events.paid({0, "USD"});
  });
}

bool FakeAdvertising::closeShowing(bool earned) {
  auto ad = showing_.lock();
  if (!ad) return false;
  // Cleared before the callbacks are queued: a repeated close returns false, and another advert
  // can be shown at once, even from the `closed` handler.
  showing_.reset();
  closeAt_ = 0;
  ad->stage = FakeAd::Stage::Used;
  // Other formats never earn, whatever `earned` says. The reward is copied here, so a later
  // setReward() doesn't alter one already due.
  const bool rewarded = earned && ad->format() == AdFormat::Rewarded;
  const AdReward reward = reward_;
  const bool focus = takesFocus;
  // The focus comes back even when the game destroyed the advert meanwhile.
  MainThread::post([this, ad, rewarded, reward, focus] {
    if (!ad->destroyed) {
      if (rewarded) {
        ad->note("reward-earned", fmt::format("{} {}", reward.type, reward.amount));
        if (ad->events.rewardEarned) ad->events.rewardEarned(reward);
      }
      ad->note("closed");
      if (ad->events.closed) ad->events.closed();
    }
    if (!focus) return;
    giveFocus(true);
    trace("app-state foreground");
    // Iterates over a copy because a listener may subscribe or unsubscribe while it runs, which
    // could invalidate the iteration. One removed during the round still gets this notice.
    const auto listeners = appStateListeners_;
    for (const auto& [id, fn] : listeners) fn(AppState::Foreground);
  });
  return true;
}

bool FakeAdvertising::clickBanner(AdFormat format) {
  // Goes from the newest load to the oldest, so with two visible banners of the same format only
  // the later one is clicked.
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
    auto ad = it->lock();
    if (!ad || ad->format() != format || !ad->visible()) continue;
    ad->deliver([](FakeAd& a) {
      a.note("clicked");
      if (a.events.clicked) a.events.clicked();
    });
    return true;
  }
  return false;
}

// Tells the subscribed listeners only; unlike closeShowing() it leaves the world's focus alone.
void FakeAdvertising::changeAppState(AppState state) {
  MainThread::post([this, state] {
    trace(state == AppState::Foreground ? "app-state foreground" : "app-state background");
    const auto listeners = appStateListeners_;
    for (const auto& [id, fn] : listeners) fn(state);
  });
}

int FakeAdvertising::subscribeAppState(std::function<void(AppState)> listener) {
  // Ids count up from 1 and are not reused, so a stale id can't remove someone else's listener.
  const int id = nextListener_++;
  appStateListeners_.emplace(id, std::move(listener));
  return id;
}

void FakeAdvertising::unsubscribeAppState(int id) { appStateListeners_.erase(id); }

std::optional<ScreenArea> FakeAdvertising::bannerArea(AdFormat format, AdPosition position) const {
  if (isFullScreen(format)) return std::nullopt;
  // At 320 dpi a point is 2 pixels, so a banner is 640 x 100. On a 1080 x 1920 screen, Top then
  // gives x = (1080 - 640) / 2 = 220 and y = 1920 - 100 = 1820.
  const float pixelsPerPoint = Screen::dpi() / 160.0f;
  const bool medium = format == AdFormat::MediumRectangle;
  const auto screenW = static_cast<float>(Screen::width());
  const auto screenH = static_cast<float>(Screen::height());
  // Never larger than the screen.
  const float w = std::min((medium ? 300.0f : 320.0f) * pixelsPerPoint, screenW);
  const float h = std::min((medium ? 250.0f : 50.0f) * pixelsPerPoint, screenH);
  float x = (screenW - w) / 2;
  float y = (screenH - h) / 2;
  // Both coordinates start centred and each case replaces only what differs. The y axis points up:
  // 0 is the bottom edge.
  switch (position) {
    case AdPosition::Top: y = screenH - h; break;
    case AdPosition::Bottom: y = 0; break;
    case AdPosition::TopLeft: x = 0; y = screenH - h; break;
    case AdPosition::TopRight: x = screenW - w; y = screenH - h; break;
    case AdPosition::BottomLeft: x = 0; y = 0; break;
    case AdPosition::BottomRight: x = screenW - w; y = 0; break;
    case AdPosition::Center: break;
  }
  return ScreenArea{x, y, w, h};
}

std::string FakeAdvertising::testUnitId(AdFormat format) const { return fmt::format("test-{}", toString(format)); }

std::string FakeAdvertising::testApplicationId() const { return "test-application"; }

void FakeAdvertising::setFill(AdFill fill) {
  trace(fmt::format("fill {}", toString(fill)));
  fill_ = fill;
  // Without this, earlier per-format settings would still win over the new general one in fill().
  fillByFormat_.clear();
}

void FakeAdvertising::setFill(AdFormat format, AdFill fill) {
  trace(fmt::format("fill {} {}", toString(format), toString(fill)));
  fillByFormat_[format] = fill;
}

AdFill FakeAdvertising::fill(AdFormat format) const {
  auto it = fillByFormat_.find(format);
  return it == fillByFormat_.end() ? fill_ : it->second;
}

// The pointer doesn't own the advert; it stays valid only while someone else holds it.
Ad* FakeAdvertising::showing() const { return showing_.lock().get(); }

int FakeAdvertising::visibleBanners(AdFormat format) const {
  int n = 0;
  for (const auto& w : ads_)
    if (auto ad = w.lock(); ad && ad->format() == format && !isFullScreen(format) && ad->visible()) ++n;
  return n;
}

// Counts requests, including those that end without a fill.
int FakeAdvertising::loadCount(AdFormat format) const {
  auto it = loads_.find(format);
  return it == loads_.end() ? 0 : it->second;
}

void FakeAdvertising::tick(double now) {
  // The small tolerance absorbs rounding in the clock sum, so a frame landing a hair before the
  // due time still closes the advert. closeShowing() zeroes closeAt_, so this fires once per
  // advert.
  if (closeAt_ > 0 && now >= closeAt_ - 1e-9) closeShowing(true);
}

}  // namespace eng::kits
