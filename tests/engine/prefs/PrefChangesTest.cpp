/*
 * Checks which differences changesBetween reports between two sets of preferences, and in what
 * order. Each result is flattened to one line of text per change, so a single vector comparison
 * covers keys, kinds, values and order together.
 */
#include "engine/prefs/PrefChanges.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace eng {
namespace {

std::vector<std::string> describe(const std::vector<PrefChange>& changes) {
  std::vector<std::string> out;
  // A side with no value prints as "absent", which tells an added or deleted key from a changed
  // one.
  for (const PrefChange& c : changes)
    out.push_back(c.key + ": " + (c.before ? formatValue(*c.before) : "absent") + " -> " +
                  (c.after ? formatValue(*c.after) : "absent"));
  return out;
}

TEST(PrefChanges, added_changed_and_deleted_keys_come_in_key_order) {
  const PrefEntries before = {{"Coins", 5},        {"Gun1", std::string("Purchased")},
                              {"Level", 3},        {"Sensitivity", 0.5f},
                              {"Zoom", 0.0f}};
  // Coins and Sensitivity match, so neither is listed; Zoom is, though 0.0f == -0.0f holds.
  const PrefEntries after = {{"Armor", 1},         {"Coins", 5},
                             {"Gun1", std::string("Locked")}, {"Gun2", std::string("Purchased")},
                             {"Sensitivity", 0.5f}, {"Zoom", -0.0f}};
  EXPECT_EQ(describe(changesBetween(before, after)),
            (std::vector<std::string>{"Armor: absent -> int 1",
                                      "Gun1: string \"Purchased\" -> string \"Locked\"",
                                      "Gun2: absent -> string \"Purchased\"",
                                      "Level: int 3 -> absent", "Zoom: float 0 -> float -0"}));
}

TEST(PrefChanges, a_key_that_changes_kind_is_a_change_and_a_nan_is_not) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares unequal even to itself, so a plain != on the floats would report B here.
  const PrefEntries before = {{"A", 1}, {"B", nan}};
  const PrefEntries after = {{"A", 1.0f}, {"B", nan}};
  EXPECT_EQ(describe(changesBetween(before, after)),
            (std::vector<std::string>{"A: int 1 -> float 1"}));
  EXPECT_TRUE(changesBetween(after, after).empty());
  EXPECT_TRUE(changesBetween({}, {}).empty());
}

}  // namespace
}  // namespace eng
