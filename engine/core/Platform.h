#pragma once
// Facts about the device and its connection that the game asks the platform,
// and the things it hands to the platform (an address to open, a text to
// share, a vibration).
//
// Headless runs have no device: the facts are those of a plausible mid-range
// phone until a test or scenario sets others, and what the game hands over is
// recorded in calls() for tests to read. Main thread only, except
// networkReachable().

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Thrown by a platform query that fails (the game catches it and goes on).
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Something the game handed to the platform.
struct PlatformCall {
  enum class Kind { OpenUrl, ShareText, Vibrate };
  Kind kind = Kind::OpenUrl;
  std::string text;      ///< the address or the shared text
  int milliseconds = 0;  ///< vibration length; 0 for the device's default vibration
};

class Platform {
 public:
  /// Whether the device has a network connection.
  static bool networkReachable();
  static void setNetworkReachable(bool on);

  // --- device facts -------------------------------------------------------
  /// Total system memory in MB.
  static int systemMemoryMb();
  static void setSystemMemoryMb(int mb);
  /// Memory available to apps now, in bytes; throws PlatformError while the
  /// query is set to fail.
  static int64_t availableMemoryBytes();
  static void setAvailableMemoryBytes(int64_t bytes);
  static void setAvailableMemoryQueryFails(bool fails);
  /// How many times free memory has been asked for (it is a slow call on a phone).
  static int availableMemoryQueries();

  static std::string deviceModel();
  static void setDeviceModel(std::string model);
  static std::string operatingSystem();
  static void setOperatingSystem(std::string os);
  static std::string graphicsDevice();
  static void setGraphicsDevice(std::string name);
  /// The application's version string.
  static std::string appVersion();
  static void setAppVersion(std::string version);

  // --- handed to the platform ---------------------------------------------
  /// Opens an address in the store application or a browser.
  static void openUrl(std::string_view url);
  /// Opens the share sheet with one text.
  static void shareText(std::string_view text);
  /// The device's default vibration.
  static void vibrate();
  static void vibrate(int milliseconds);

  /// Everything handed over so far, oldest first.
  static const std::vector<PlatformCall>& calls();
  /// The addresses opened so far, oldest first.
  static std::vector<std::string> openedUrls();
  static void clearCalls();

  /// Back to the state at program start: network on, the default device,
  /// no queries counted and nothing handed over (each test harness starts so).
  static void reset();
};

}  // namespace eng
