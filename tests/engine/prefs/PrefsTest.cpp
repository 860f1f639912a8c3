/*
 * Exercises the static preference calls twice, first with no store installed and then over a file
 * store that is closed and reopened, so the final checks read what was really written.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

TEST(Prefs, without_an_installed_store_it_keeps_values_in_memory) {
  Prefs::setInt("Total_HealthKits", 5);
  EXPECT_TRUE(Prefs::store().path().empty());
  EXPECT_EQ(Prefs::getInt("Total_HealthKits"), 5);
  EXPECT_TRUE(Prefs::hasKey("Total_HealthKits"));
  Prefs::deleteAll();
  EXPECT_FALSE(Prefs::hasKey("Total_HealthKits"));
}

TEST(Prefs, calls_reach_the_installed_store) {
  test::TempDir dir;
  Prefs::install(PrefStore::open(dir.file()));
  Prefs::setInt("PlayerCash", 1200);
  Prefs::setFloat("Sensitivity", 0.5f);
  Prefs::setString("Gun1", "Purchased");
  Prefs::setInt("Doomed", 1);
  Prefs::deleteKey("Doomed");
  Prefs::save();
  EXPECT_EQ(Prefs::getString("Gun1"), "Purchased");
  // The key holds a string, so reading it as an int gives the caller's default instead of a
  // converted value.
  EXPECT_EQ(Prefs::getInt("Gun1", -1), -1);
  EXPECT_EQ(Prefs::getFloat("Sensitivity"), 0.5f);
  // This has to come before the reopen below, and it also leaves no installed store behind once
  // dir is removed.
  Prefs::install(nullptr);  // closes the file

  auto reopened = PrefStore::open(dir.file());
  EXPECT_EQ(reopened->getInt("PlayerCash"), 1200);
  EXPECT_EQ(reopened->getFloat("Sensitivity"), 0.5f);
  EXPECT_EQ(reopened->getString("Gun1"), "Purchased");
  EXPECT_FALSE(reopened->hasKey("Doomed"));
}

}  // namespace
}  // namespace eng
