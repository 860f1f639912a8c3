#pragma once
// Facts about the device and its connection that the game asks the platform.

namespace eng {

class Platform {
 public:
  /// Whether the device has a network connection.
  static bool networkReachable();
  static void setNetworkReachable(bool on);
};

}  // namespace eng
