#include "game/menus/SocialNetworks.h"

#include "engine/core/Platform.h"

void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
  pluginClass = std::string(kShareClass);
  jObject = pluginClass + ".instance()";
  const std::string text = title + "\n" + url;
  // "ShareOnClick" with the text as its only argument.
  eng::Platform::shareText(text);
}
