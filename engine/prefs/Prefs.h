#pragma once
// The preference store as game code reaches it: static calls on the one
// installed store. The program installs the store of its data folder at
// start-up; until something is installed the first call installs an
// in-memory store, so code run without one never touches the player's file.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/prefs/PrefStore.h"

namespace eng {

class Prefs {
 public:
  static int getInt(std::string_view key, int def = 0);
  static float getFloat(std::string_view key, float def = 0);
  static std::string getString(std::string_view key, std::string def = "");
  static bool hasKey(std::string_view key);

  static void setInt(std::string_view key, int value);
  static void setFloat(std::string_view key, float value);
  static void setString(std::string_view key, std::string_view value);
  static void deleteKey(std::string_view key);
  static void deleteAll();
  static void save();

  /// Runs `writes` (calls on Prefs) as one batch on the installed store:
  /// committed to the file as one transaction, all or none. See PrefBatch.
  template <class Writes>
  static void batch(Writes&& writes) {
    store().batch(std::forward<Writes>(writes));
  }

  /// Replaces the installed store (the old one is closed); null uninstalls.
  static void install(std::unique_ptr<PrefStore> store);
  static PrefStore& store();
};

}  // namespace eng
