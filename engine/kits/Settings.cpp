/*
 * Turns the settings file's JSON into a Settings, or throws at the first thing found wrong.
 * loadSettings() reads the file and passes its text to parseSettings(), which parses it and hands
 * the tree to read(). That walks the sections in order, and the small helpers each fetch one value
 * and check its form, failing through the Record so that the message says where. parseSettings()
 * turns data and JSON errors into SettingsError.
 */
#include "engine/kits/Settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace eng::kits {
namespace {

using data::Json;
using data::Record;
using data::shown;

// The lambda takes unsigned char because isspace is undefined for negative values, which a plain
// char can hold for a non-ASCII byte.
bool hasBlank(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

/// A non-empty single word.
std::string id(const Record& r, std::string_view key) {
  std::string s = r.text(key);
  if (hasBlank(s)) r.fail(key, fmt::format("\"{}\" has blanks in it", s));
  return s;
}

std::string address(const Record& r, std::string_view key) {
  std::string s = id(r, key);
  for (std::string_view scheme : {"https://", "http://", "market://"})
    if (s.starts_with(scheme) && s.size() > scheme.size()) return s;
  r.fail(key, fmt::format("\"{}\" is not an address (https://, http:// or market://)", s));
}

std::string applicationId(const Record& r, std::string_view key) {
  std::string s = id(r, key);
  const bool wordChars =
      std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
  // A dot must stand inside the id: "game" has none, and ".game" and "game." are refused for the
  // one at the edge. The search for a dot comes first, so front() and back() are not reached on an
  // empty string.
  if (!wordChars || s.find('.') == std::string::npos || s.front() == '.' || s.back() == '.')
    r.fail(key, fmt::format("\"{}\" is not an application id (like com.example.game)", s));
  return s;
}

/// A list with at least one entry.
const Json& list(const Record& r, std::string_view key) {
  // The reference points into the parsed tree and is good only while that tree lives.
  const Json& v = r.require(key);
  if (!v.is_array() || v.empty()) r.fail(key, "must be a list with at least one entry, got " + shown(v));
  return v;
}

/// A record nested in `parent` under `key`, named by its path.
Record nested(const Record& parent, std::string_view key, const std::string& name) {
  return Record(parent.file(), name, parent.require(key));
}

std::string deviceHash(const Record& r, const Json& v, const std::string& field) {
  if (!v.is_string()) r.fail(field, "must be a string, got " + shown(v));
  const std::string s = v.get<std::string>();
  const bool hex = s.size() == 32 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
                     return std::isdigit(c) || (c >= 'A' && c <= 'F');
                   });
  if (!hex) r.fail(field, fmt::format("\"{}\" is not 32 upper-case hexadecimal digits", s));
  return s;
}

Settings read(const Json& root, const std::string& file) {
  Settings s;
  s.file = file;
  const Record top(file, "(top level)", root);
  // A new setting needs its key in its section's allow() list as well as the line that reads it.
  top.allow({"authored", "application", "advertising", "addresses", "attribution", "consent", "webTime"});
  // The text is checked but not kept in the Settings.
  if (const Json* authored = top.find("authored"); authored && !authored->is_string())
    top.fail("authored", "must be a string, got " + shown(*authored));

  const Record app = nested(top, "application", "application");
  app.allow({"id"});
  s.applicationId = applicationId(app, "id");

  const Record ads = nested(top, "advertising", "advertising");
  ads.allow({"applicationId", "units"});
  s.adApplicationId = id(ads, "applicationId");
  const Record units = nested(ads, "units", "advertising.units");
  units.allow({"banner", "mediumRectangle", "interstitial", "interstitial2", "rewarded", "native", "appOpen"});
  // The ids fill AdUnitIds by position, so they must stay in the order of its fields. All are
  // strings, so a swapped pair would still compile.
  s.adUnits = {id(units, "banner"),        id(units, "mediumRectangle"), id(units, "interstitial"),
               id(units, "interstitial2"), id(units, "rewarded"),        id(units, "native"),
               id(units, "appOpen")};

  const Record addr = nested(top, "addresses", "addresses");
  addr.allow({"gameStorePageUrl", "developerPageUrl", "crossPromoGame1Url", "crossPromoGame2Url", "storePageUrl",
              "privacyUrl"});
  s.gameStorePageUrl = address(addr, "gameStorePageUrl");
  s.developerPageUrl = address(addr, "developerPageUrl");
  s.crossPromoGame1Url = address(addr, "crossPromoGame1Url");
  s.crossPromoGame2Url = address(addr, "crossPromoGame2Url");
  s.storePageUrl = address(addr, "storePageUrl");
  s.privacyUrl = address(addr, "privacyUrl");

  const Record attribution = nested(top, "attribution", "attribution");
  attribution.allow({"devKey", "appId"});
  s.attributionDevKey = id(attribution, "devKey");
  s.attributionAppId = id(attribution, "appId");

  const Record consent = nested(top, "consent", "consent");
  consent.allow({"testDeviceIds"});
  const Json& devices = list(consent, "testDeviceIds");
  // An entry has no key of its own, so the index goes into the field name: the third id is
  // reported as "testDeviceIds[2]".
  for (size_t i = 0; i < devices.size(); ++i)
    s.consentTestDeviceIds.push_back(deviceHash(consent, devices[i], fmt::format("testDeviceIds[{}]", i)));

  const Json& clocks = list(top, "webTime");
  for (size_t i = 0; i < clocks.size(); ++i) {
    const Record clock(file, fmt::format("webTime[{}]", i), clocks[i]);
    clock.allow({"name", "url", "timeFormat"});
    s.webClocks.push_back({clock.text("name"), address(clock, "url"), clock.text("timeFormat")});
  }
  return s;
}

}  // namespace

Settings parseSettings(std::string_view text, const std::string& file) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {  // syntax, a number out of range, bad UTF-8
    throw SettingsError(fmt::format("{}: (top level): not valid JSON: {}", file, e.what()));
  }
  // SettingsError derives from DataError, so its handler has to come first to let it through
  // unchanged.
  try {
    return read(root, file);
  } catch (const SettingsError&) {
    throw;
  } catch (const data::DataError& e) {
    throw SettingsError(e.what());
  } catch (const Json::exception& e) {
    throw SettingsError(fmt::format("{}: {}", file, e.what()));
  }
}

Settings loadSettings(const std::string& path) {
  // Binary mode keeps the file's bytes as they are, without line-end conversion.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError(fmt::format("{}: cannot be read", path));
  std::ostringstream text;
  // An empty file inserts nothing and sets the fail bit on the stream; the empty text then fails
  // as JSON, so it is reported like a malformed file.
  text << in.rdbuf();
  return parseSettings(text.str(), path);
}

}  // namespace eng::kits
