#pragma once
// What a run changed in the store: two sorted entry lists compared in one
// pass, so a store of any size costs one walk over both.

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace eng {

struct PrefChange {
  std::string key;
  std::optional<PrefValue> before;  ///< absent: the key is new
  std::optional<PrefValue> after;   ///< absent: the key was deleted
};

/// Every key added, changed (kind or value; floats by their bits) or deleted
/// between `before` and `after`, in key order. Both lists are sorted by key,
/// as PrefStore::entries() gives them.
std::vector<PrefChange> changesBetween(const PrefEntries& before, const PrefEntries& after);

}  // namespace eng
