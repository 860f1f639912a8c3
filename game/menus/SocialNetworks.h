#pragma once
// Sharing the game's store page through the platform's share sheet. Each
// share takes the share helper class "com.myplugin.test.ShareClass" anew,
// asks its static "instance" for the helper object and calls its
// "ShareOnClick" with one text: the title, a line feed, the address. On this
// headless platform the helper is the platform's share call.

#include <string>
#include <string_view>

class SocialNetworks {
 public:
  static constexpr std::string_view kShareClass = "com.myplugin.test.ShareClass";

  /// The helper class of the last share.
  static inline std::string pluginClass;
  /// The helper object its "instance" returned for the last share.
  static inline std::string jObject;

  static void ShareURL(const std::string& title, const std::string& url);
};
