#pragma once
// The advertising kit as the game reaches it: banners (standard and medium
// rectangle), interstitials, rewarded videos and app-open adverts.
//
// An advert is loaded (with an empty request) for a unit id; the kit answers
// later, never inside the call: through the load completion and the advert's
// events, both run on the main thread. A full-screen advert is shown once;
// a banner is shown and hidden until it is destroyed. Every call into the
// kit and every answer it gives is a trace line of kind "ad".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::kits {

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen };
/// "banner", "medium-rectangle", "interstitial", "rewarded", "app-open".
std::string_view toString(AdFormat format);
bool isFullScreen(AdFormat format);

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view toString(AdPosition position);

/// The kit's notice that the application came to the foreground or left it.
enum class AppState { Foreground, Background };

/// A rectangle on the screen: pixels from the bottom-left corner.
struct ScreenArea {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const ScreenArea&) const = default;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

/// What an advert earned when it was seen (the kit's paid notice).
struct AdValue {
  int64_t micros = 0;
  std::string currency;
};

/// The notices of one advert, each run on the main thread. Set them right
/// after the load call: none can arrive before the next frame.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  /// Full-screen content opened (the advert is presented).
  std::function<void()> opened;
  /// Full-screen content closed (dismissed by the player).
  std::function<void()> closed;
  std::function<void(const AdReward&)> rewardEarned;
  std::function<void(const AdError&)> failedToPresent;
  std::function<void()> clicked;
  std::function<void()> impression;
  std::function<void(const AdValue&)> paid;
};

/// One advert of the kit, from its load to its destruction.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual AdFormat format() const = 0;
  virtual const std::string& unitId() const = 0;
  virtual AdPosition position() const = 0;
  virtual bool isLoaded() const = 0;
  /// Whether show() would present it now: loaded, not destroyed, and for a
  /// full-screen advert not shown yet.
  virtual bool canShow() const = 0;
  /// A banner: visible; a full-screen advert: on screen.
  virtual bool visible() const = 0;
  /// The kit's description of the response that filled it.
  virtual std::string responseInfo() const = 0;
  virtual void show() = 0;
  /// Banners only.
  virtual void hide() = 0;
  virtual void destroy() = 0;

  AdEvents events;
};

class Advertising {
 public:
  virtual ~Advertising() = default;

  /// Starts the kit; `done` runs on the main thread once it is ready.
  virtual void initialize(std::function<void()> done) = 0;
  virtual bool initialized() const = 0;

  /// Loads an advert for a unit id with an empty request. `done` (optional)
  /// gets the advert once it is loaded, or none and the error; the advert's
  /// own events fire as well. `position` places banners.
  using LoadDone = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;
  virtual std::shared_ptr<Ad> load(AdFormat format, std::string_view unitId, LoadDone done = {},
                                   AdPosition position = AdPosition::Top) = 0;

  /// The application-state notifier; returns a subscription id.
  virtual int subscribeAppState(std::function<void(AppState)> listener) = 0;
  virtual void unsubscribeAppState(int id) = 0;

  /// Where a banner of `format` shown at `position` sits on the current
  /// screen; nothing for a full-screen format. What the game keeps clear of
  /// its own controls.
  virtual std::optional<ScreenArea> bannerArea(AdFormat format, AdPosition position) const = 0;

  /// The kit's published test unit ids.
  virtual std::string testUnitId(AdFormat format) const = 0;
  virtual std::string testApplicationId() const = 0;
};

}  // namespace eng::kits
