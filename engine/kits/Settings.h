#pragma once
// The build's settings: advert unit ids, store, developer, cross-promotion
// and privacy addresses, application ids, the consent test devices and the
// world-time services. They live in a settings file (content/settings.json),
// never in code; the loader reads it with the data files' record checks and
// stops with a message that names the file, the record and the field
// ("content/settings.json: advertising.units: field "banner": missing").

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataRecord.h"

namespace eng::kits {

/// A settings file that cannot be used: a data error of the settings file.
class SettingsError : public data::DataError {
 public:
  using data::DataError::DataError;
};

struct AdUnitIds {
  std::string banner;
  std::string mediumRectangle;
  std::string interstitial;
  std::string interstitial2;
  std::string rewarded;
  std::string native;
  std::string appOpen;
};

/// A world-time service: its name, address and the format of its time.
struct WebClock {
  std::string name;
  std::string url;
  std::string timeFormat;
};

struct Settings {
  std::string file;  ///< where they were read from

  /// This application's id in the store ("com.example.game").
  std::string applicationId;

  std::string adApplicationId;
  AdUnitIds adUnits;

  std::string gameStorePageUrl;
  std::string developerPageUrl;
  std::string crossPromoGame1Url;
  std::string crossPromoGame2Url;
  /// The store-page address that an application id completes.
  std::string storePageUrl;
  std::string privacyUrl;

  std::string attributionDevKey;
  std::string attributionAppId;

  /// Hashed device ids (32 upper-case hexadecimal digits) that see the
  /// consent kit's debug behaviour.
  std::vector<std::string> consentTestDeviceIds;

  /// Tried in order.
  std::vector<WebClock> webClocks;
};

/// Reads and checks a settings file; throws SettingsError.
Settings loadSettings(const std::string& path);
/// The same for text already read; `file` names it in messages.
Settings parseSettings(std::string_view text, const std::string& file);

}  // namespace eng::kits
