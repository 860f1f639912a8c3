/*
 * Merges the key-sorted lists with one cursor each, smaller key first: {a, c} against {b, c} gives
 * a deleted, b added, then c compared.
 */
#include "engine/prefs/PrefChanges.h"

namespace eng {

std::vector<PrefChange> changesBetween(const PrefEntries& before, const PrefEntries& after) {
  std::vector<PrefChange> changes;
  auto b = before.begin();
  auto a = after.begin();
  while (b != before.end() || a != after.end()) {
    // The end tests come first because an end iterator must not be dereferenced.
    if (a == after.end() || (b != before.end() && b->first < a->first)) {
      changes.push_back({b->first, b->second, std::nullopt});
      ++b;
    } else if (b == before.end() || a->first < b->first) {
      changes.push_back({a->first, std::nullopt, a->second});
      ++a;
    } else {
      if (!sameValue(b->second, a->second)) changes.push_back({a->first, b->second, a->second});
      ++b;
      ++a;
    }
  }
  return changes;
}

}  // namespace eng
