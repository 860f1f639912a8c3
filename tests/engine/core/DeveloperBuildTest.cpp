// The developer build: on in the dev and asan presets, off in release, and
// the flag the code sees is the one this build was configured with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DeveloperBuild.h"

namespace eng {
namespace {

// Tests run in the source folder unless ctest says where it is.
std::string sourceDir() {
  const char* v = std::getenv("QM_SOURCE_DIR");
  return v && *v ? v : ".";
}

TEST(DeveloperBuild, is_on_in_the_dev_and_asan_presets_and_off_in_release) {
  std::ifstream in(sourceDir() + "/CMakePresets.json");
  ASSERT_TRUE(in) << "CMakePresets.json not found under " << sourceDir();
  const nlohmann::json presets = nlohmann::json::parse(in);
  int seen = 0;
  for (const auto& p : presets.at("configurePresets")) {
    const std::string name = p.at("name");
    const auto& vars = p.value("cacheVariables", nlohmann::json::object());
    const std::string value = vars.value("QM_DEVELOPER_BUILD", "");
    if (name == "dev" || name == "asan") {
      EXPECT_EQ(value, "ON") << name;
      ++seen;
    } else if (name == "release") {
      EXPECT_EQ(value, "OFF") << name;
      ++seen;
    }
  }
  EXPECT_EQ(seen, 3);
}

TEST(DeveloperBuild, the_code_sees_the_value_this_build_was_configured_with) {
  std::ifstream in(std::string(QM_BINARY_DIR) + "/CMakeCache.txt");
  ASSERT_TRUE(in) << "CMakeCache.txt not found under " << QM_BINARY_DIR;
  std::string line;
  std::string configured;
  while (std::getline(in, line))
    if (line.rfind("QM_DEVELOPER_BUILD:", 0) == 0) configured = line.substr(line.find('=') + 1);
  ASSERT_FALSE(configured.empty()) << "the cache holds no QM_DEVELOPER_BUILD";
  EXPECT_EQ(kDeveloperBuild, configured == "ON") << "configured " << configured;
#if QM_DEVELOPER_BUILD
  EXPECT_TRUE(kDeveloperBuild);
#else
  EXPECT_FALSE(kDeveloperBuild);
#endif
}

TEST(DeveloperBuild, the_test_suite_is_a_developer_build) {
  // Only the dev and asan presets build the tests; developer-only features
  // and their tests exist there.
  EXPECT_TRUE(kDeveloperBuild);
}

}  // namespace
}  // namespace eng
