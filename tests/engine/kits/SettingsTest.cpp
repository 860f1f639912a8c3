/*
 * Checks that the shipped settings file loads with its fields filled, and that spoiled versions of
 * it are refused with a message that starts with the file, the record and the field. Each case in
 * the table parses a fresh copy of the shipped JSON, changes one thing in it, dumps it back to
 * text and hands that to parseSettings under a made-up file name. The cases therefore lean on the
 * shipped file being good, which the first test covers, and on a working directory that holds
 * content/.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/kits/Settings.h"

namespace eng::test {
namespace {

using kits::SettingsError;
using nlohmann::json;

// Tests run in the source folder.
constexpr const char* kFile = "content/settings.json";

// If the file cannot be opened, the stream is empty and json::parse throws, so a wrong working
// directory fails the test instead of feeding it an empty document.
json shipped() {
  std::ifstream in(kFile);
  return json::parse(in);
}

TEST(Settings, the_shipped_file_loads_with_every_field_set) {
  const kits::Settings s = kits::loadSettings(kFile);
  EXPECT_EQ(s.file, kFile);
  for (const std::string* v : {&s.applicationId, &s.adApplicationId, &s.adUnits.banner, &s.adUnits.mediumRectangle,
                               &s.adUnits.interstitial, &s.adUnits.interstitial2, &s.adUnits.rewarded,
                               &s.adUnits.native, &s.adUnits.appOpen, &s.gameStorePageUrl, &s.developerPageUrl,
                               &s.crossPromoGame1Url, &s.crossPromoGame2Url, &s.storePageUrl, &s.privacyUrl,
                               &s.attributionDevKey, &s.attributionAppId})
    EXPECT_FALSE(v->empty());
  ASSERT_EQ(s.consentTestDeviceIds.size(), 1u);
  ASSERT_FALSE(s.webClocks.empty());
  EXPECT_EQ(s.webClocks[0].timeFormat, "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz");
}

struct BadCase {
  const char* record;  // what the message must name
  const char* field;   // "" when the record itself is wrong
  std::function<void(json&)> spoil;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.record << " " << c.field; }

class BadSettings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSettings, are_rejected_naming_the_file_the_record_and_the_field) {
  const BadCase& c = GetParam();
  json j = shipped();
  c.spoil(j);
  // For record "advertising.units" and field "banner" this is `bad.json: advertising.units: field
  // "banner": `. With an empty field the field part is left out, as in `bad.json: addresses: `.
  const std::string named = std::string(c.field).empty()
                                ? fmt::format("bad.json: {}: ", c.record)
                                : fmt::format("bad.json: {}: field \"{}\": ", c.record, c.field);
  try {
    kits::parseSettings(j.dump(), "bad.json");
    FAIL() << "accepted a file with a bad " << c.record << " " << c.field;
  } catch (const SettingsError& e) {
    const std::string message = e.what();
    // rfind with position 0 can match at the start alone, so this is a prefix test; the reason
    // that follows the prefix is left free.
    EXPECT_EQ(message.rfind(named, 0), 0u) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadSettings,
    ::testing::Values(
        BadCase{"advertising.units", "banner", [](json& j) { j["advertising"]["units"].erase("banner"); }},
        BadCase{"advertising.units", "rewarded", [](json& j) { j["advertising"]["units"]["rewarded"] = 5; }},
        BadCase{"advertising.units", "appOpen", [](json& j) { j["advertising"]["units"]["appOpen"] = ""; }},
        BadCase{"advertising", "applicationId", [](json& j) { j["advertising"]["applicationId"] = "two words"; }},
        BadCase{"advertising.units", "bannr", [](json& j) { j["advertising"]["units"]["bannr"] = "x"; }},
        BadCase{"addresses", "privacyUrl", [](json& j) { j["addresses"]["privacyUrl"] = "quillmarsh.example.com"; }},
        BadCase{"addresses", "", [](json& j) { j["addresses"] = json::array(); }},
        BadCase{"application", "id", [](json& j) { j["application"]["id"] = "quillmarsh"; }},
        BadCase{"consent", "testDeviceIds[0]",
                [](json& j) { j["consent"]["testDeviceIds"][0] = "3f66b9c5dba2aca09cf9242407fc6760"; }},
        BadCase{"consent", "testDeviceIds", [](json& j) { j["consent"]["testDeviceIds"] = json::array(); }},
        BadCase{"webTime[0]", "url", [](json& j) { j["webTime"][0].erase("url"); }},
        BadCase{"webTime[0]", "", [](json& j) { j["webTime"][0] = "World time"; }},
        BadCase{"(top level)", "attribution", [](json& j) { j.erase("attribution"); }},
        BadCase{"(top level)", "authored", [](json& j) { j["authored"] = 1; }},
        BadCase{"(top level)", "", [](json& j) { j = json::array(); }}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      // Test names may hold only letters, digits and underscores and must be unique. The last
      // case, "(top level)" with no field, becomes `_top_level___14`; the index keeps names apart
      // that look alike after the replacement.
      std::string name = std::string(info.param.record) + "_" + info.param.field;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name + "_" + std::to_string(info.index);
    });

TEST(Settings, a_settings_error_is_a_data_error) {
  json j = shipped();
  j["addresses"].erase("privacyUrl");
  EXPECT_THROW(kits::parseSettings(j.dump(), "bad.json"), data::DataError);
}

TEST(Settings, text_that_is_not_json_or_a_missing_file_names_the_file) {
  EXPECT_THROW(
      {
        try {
          kits::parseSettings("{ \"application\": ", "broken.json");
        } catch (const SettingsError& e) {
          EXPECT_EQ(std::string(e.what()).rfind("broken.json: (top level): not valid JSON", 0), 0u) << e.what();
          // Thrown on so that the surrounding EXPECT_THROW still sees the exception after its text
          // has been checked.
          throw;
        }
      },
      SettingsError);
  try {
    // 1e999 is well-formed JSON but overflows a double, which the JSON library reports with
    // another exception type than a syntax error. The caller must still get a SettingsError.
    kits::parseSettings("{ \"webTime\": 1e999 }", "huge.json");
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("huge.json: (top level): not valid JSON", 0), 0u) << e.what();
  }
  try {
    kits::loadSettings("content/no-such-settings.json");
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), "content/no-such-settings.json: cannot be read");
  }
}

}  // namespace
}  // namespace eng::test
