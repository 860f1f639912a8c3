/*
 * Forwards the static preference calls to one process-wide store, reached through a single slot
 * that is filled on first use.
 */
#include "engine/prefs/Prefs.h"

#include <utility>

namespace eng {
namespace {

// Built on the first call, so code running during static initialisation can use it too.
std::unique_ptr<PrefStore>& installed() {
  static std::unique_ptr<PrefStore> store;
  return store;
}

}  // namespace

// Destroying the old store writes out its unsaved values; references obtained earlier from store()
// dangle afterwards.
void Prefs::install(std::unique_ptr<PrefStore> store) { installed() = std::move(store); }

// After a null install the next call lands here and starts an empty in-memory store.
PrefStore& Prefs::store() {
  std::unique_ptr<PrefStore>& s = installed();
  if (!s) s = PrefStore::openInMemory();
  return *s;
}

int Prefs::getInt(std::string_view key, int def) { return store().getInt(key, def); }
float Prefs::getFloat(std::string_view key, float def) { return store().getFloat(key, def); }
std::string Prefs::getString(std::string_view key, std::string def) {
  return store().getString(key, std::move(def));
}
bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }

void Prefs::setInt(std::string_view key, int value) { store().setInt(key, value); }
void Prefs::setFloat(std::string_view key, float value) { store().setFloat(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) {
  store().setString(key, value);
}
void Prefs::deleteKey(std::string_view key) { store().deleteKey(key); }
void Prefs::deleteAll() { store().deleteAll(); }
void Prefs::save() { store().save(); }

}  // namespace eng
