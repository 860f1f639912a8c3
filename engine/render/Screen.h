#pragma once
// The device screen and the frame-rate target, read through the current
// world. Nothing is shown; the values are what the player's phone would have.

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenState {
  int width = 1920;   ///< pixels
  int height = 1080;  ///< pixels
  float dpi = 440;
  int sleepTimeout = -2;  ///< Screen::kSystemSetting
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

struct Screen {
  /// Sleep timeouts: the screen never dims, or the device's own setting.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  static int width();
  static int height();
  /// Changes the size; values below 1 are bad data and become 1.
  static void setResolution(int width, int height);
  static float dpi();
  static int sleepTimeout();
  static void setSleepTimeout(int seconds);
  static ScreenOrientation orientation();
  static void setOrientation(ScreenOrientation o);
};

/// The frame rate the game asks the device for; -1 is the platform default.
struct FrameRate {
  static int target();
  static void setTarget(int fps);
};

}  // namespace eng
