#include "engine/kits/Settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng::kits {
namespace {

using nlohmann::json;

bool hasBlank(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Reads one settings file, naming the file and the field in every complaint.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    throw SettingsError(fmt::format("{}: {}: {}", file_, field, problem));
  }

  static std::string path(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : fmt::format("{}.{}", parent, key);
  }

  /// `node` must be an object holding only the given keys.
  void onlyKeys(const json& node, const std::string& at, std::initializer_list<std::string_view> keys) const {
    if (!node.is_object()) fail(at.empty() ? "(top level)" : at, "expected an object");
    for (const auto& [key, value] : node.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail(path(at, key), "unknown field");
  }

  const json& member(const json& node, const std::string& at, std::string_view key) const {
    const auto it = node.find(std::string(key));
    if (it == node.end()) fail(path(at, key), "missing");
    return *it;
  }

  /// A non-empty single word.
  std::string id(const json& node, const std::string& at, std::string_view key) const {
    const std::string s = text(node, at, key);
    if (hasBlank(s)) fail(path(at, key), fmt::format("\"{}\" has blanks in it", s));
    return s;
  }

  std::string text(const json& node, const std::string& at, std::string_view key) const {
    const json& v = member(node, at, key);
    if (!v.is_string()) fail(path(at, key), "expected a string");
    std::string s = v.get<std::string>();
    if (s.empty()) fail(path(at, key), "is empty");
    return s;
  }

  std::string address(const json& node, const std::string& at, std::string_view key) const {
    std::string s = id(node, at, key);
    for (std::string_view scheme : {"https://", "http://", "market://"})
      if (s.starts_with(scheme) && s.size() > scheme.size()) return s;
    fail(path(at, key), fmt::format("\"{}\" is not an address (https://, http:// or market://)", s));
  }

  std::string applicationId(const json& node, const std::string& at, std::string_view key) const {
    std::string s = id(node, at, key);
    const bool wordChars = std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
    if (!wordChars || s.find('.') == std::string::npos || s.front() == '.' || s.back() == '.')
      fail(path(at, key), fmt::format("\"{}\" is not an application id (like com.example.game)", s));
    return s;
  }

  const json& list(const json& node, const std::string& at, std::string_view key) const {
    const json& v = member(node, at, key);
    if (!v.is_array()) fail(path(at, key), "expected a list");
    if (v.empty()) fail(path(at, key), "is empty");
    return v;
  }

 private:
  const std::string& file_;
};

std::string deviceHash(const Reader& r, const json& v, const std::string& at) {
  if (!v.is_string()) r.fail(at, "expected a string");
  const std::string s = v.get<std::string>();
  const bool hex = s.size() == 32 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
                     return std::isdigit(c) || (c >= 'A' && c <= 'F');
                   });
  if (!hex) r.fail(at, fmt::format("\"{}\" is not 32 upper-case hexadecimal digits", s));
  return s;
}

}  // namespace

Settings parseSettings(std::string_view text, const std::string& file) {
  const Reader r(file);
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {  // syntax, a number out of range, bad UTF-8
    r.fail("(top level)", fmt::format("not valid JSON: {}", e.what()));
  }

  Settings s;
  s.file = file;
  r.onlyKeys(root, "", {"authored", "application", "advertising", "addresses", "attribution", "consent", "webTime"});
  if (root.contains("authored") && !root["authored"].is_string()) r.fail("authored", "expected a string");

  const json& app = r.member(root, "", "application");
  r.onlyKeys(app, "application", {"id"});
  s.applicationId = r.applicationId(app, "application", "id");

  const json& ads = r.member(root, "", "advertising");
  r.onlyKeys(ads, "advertising", {"applicationId", "units"});
  s.adApplicationId = r.id(ads, "advertising", "applicationId");
  const json& units = r.member(ads, "advertising", "units");
  const std::string at = "advertising.units";
  r.onlyKeys(units, at, {"banner", "mediumRectangle", "interstitial", "interstitial2", "rewarded", "native", "appOpen"});
  s.adUnits = {r.id(units, at, "banner"),   r.id(units, at, "mediumRectangle"), r.id(units, at, "interstitial"),
               r.id(units, at, "interstitial2"), r.id(units, at, "rewarded"), r.id(units, at, "native"),
               r.id(units, at, "appOpen")};

  const json& addr = r.member(root, "", "addresses");
  r.onlyKeys(addr, "addresses",
             {"gameStorePageUrl", "developerPageUrl", "crossPromoGame1Url", "crossPromoGame2Url", "storePageUrl", "privacyUrl"});
  s.gameStorePageUrl = r.address(addr, "addresses", "gameStorePageUrl");
  s.developerPageUrl = r.address(addr, "addresses", "developerPageUrl");
  s.crossPromoGame1Url = r.address(addr, "addresses", "crossPromoGame1Url");
  s.crossPromoGame2Url = r.address(addr, "addresses", "crossPromoGame2Url");
  s.storePageUrl = r.address(addr, "addresses", "storePageUrl");
  s.privacyUrl = r.address(addr, "addresses", "privacyUrl");

  const json& attribution = r.member(root, "", "attribution");
  r.onlyKeys(attribution, "attribution", {"devKey", "appId"});
  s.attributionDevKey = r.id(attribution, "attribution", "devKey");
  s.attributionAppId = r.id(attribution, "attribution", "appId");

  const json& consent = r.member(root, "", "consent");
  r.onlyKeys(consent, "consent", {"testDeviceIds"});
  const json& devices = r.list(consent, "consent", "testDeviceIds");
  for (size_t i = 0; i < devices.size(); ++i)
    s.consentTestDeviceIds.push_back(deviceHash(r, devices[i], fmt::format("consent.testDeviceIds[{}]", i)));

  const json& clocks = r.list(root, "", "webTime");
  for (size_t i = 0; i < clocks.size(); ++i) {
    const std::string clockAt = fmt::format("webTime[{}]", i);
    r.onlyKeys(clocks[i], clockAt, {"name", "url", "timeFormat"});
    s.webClocks.push_back(
        {r.text(clocks[i], clockAt, "name"), r.address(clocks[i], clockAt, "url"), r.text(clocks[i], clockAt, "timeFormat")});
  }
  return s;
}

Settings loadSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError(fmt::format("{}: cannot be read", path));
  std::ostringstream text;
  text << in.rdbuf();
  return parseSettings(text.str(), path);
}

}  // namespace eng::kits
