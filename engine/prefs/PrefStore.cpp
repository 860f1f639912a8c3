#include "engine/prefs/PrefStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// What makes a file ours: this exact table and these header marks. Anything
// else in the file means it is not a preference store of this game.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
constexpr int kApplicationId = 0x514D5046;  // "QMPF"
constexpr int kSchemaVersion = 1;

// A second copy of the game holding the file briefly must not freeze a frame
// for long; past this the store runs in memory instead.
constexpr int kBusyTimeoutMs = 250;

const char* kindName(const PrefValue& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// Floats compare by their bits, so that -0 after 0 (or a NaN) is still written.
bool sameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// sqlite3_bind_text with a null pointer binds NULL; an empty key is "" here.
int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

/// Runs `sql` and hands each result row to `row`. Returns the SQLite code.
template <class Row>
int query(sqlite3* db, std::string_view sql, Row&& row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, std::string_view sql, int& out) {
  return query(db, sql, [&](sqlite3_stmt* s) { out = sqlite3_column_int(s, 0); });
}

bool pathExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(fs::path p, std::string_view suffix) {
  p += std::string(suffix);
  return p;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

/// Moves a damaged file and its log companions to the first free
/// "<file>.damaged-N". Returns the new name, or empty with `error` set.
fs::path moveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n <= 9999; ++n) {
    const fs::path target = withSuffix(file, ".damaged-" + std::to_string(n));
    bool taken = pathExists(target);
    for (std::string_view c : kCompanions) taken = taken || pathExists(withSuffix(target, c));
    if (taken) continue;

    std::error_code ec;
    // Companions go first: a stale log left beside the fresh file would be
    // replayed into it.
    for (std::string_view c : kCompanions) {
      const fs::path from = withSuffix(file, c);
      if (!pathExists(from)) continue;
      fs::rename(from, withSuffix(target, c), ec);
      if (ec) {
        error = ec.message();
        return {};
      }
    }
    fs::rename(file, target, ec);
    if (ec) {
      error = ec.message();
      return {};
    }
    return target;
  }
  error = "no free name to move it to";
  return {};
}

}  // namespace

struct PrefStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* clear = nullptr;

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() {
    sqlite3_finalize(put);
    sqlite3_finalize(erase);
    sqlite3_finalize(clear);
    sqlite3_close(handle);
  }

  int prepare(std::string_view sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(handle, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  }

  /// Steps a bound statement to completion; returns an error text or empty.
  std::string run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    std::string error = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(handle));
    sqlite3_reset(stmt);
    return error;
  }
};

std::string quoteText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      default: out += isControl(c) ? escapeControls(std::string_view(&c, 1)) : std::string(1, c);
    }
  }
  out += '"';
  return out;
}

std::string formatValue(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return fmt::format("int {}", *i);
  if (const float* f = std::get_if<float>(&value)) return fmt::format("float {}", *f);
  return "string " + quoteText(std::get<std::string>(value));
}

PrefStore::PrefStore() = default;
PrefStore::~PrefStore() = default;

std::unique_ptr<PrefStore> PrefStore::openInMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& file) {
  auto store = openInMemory();
  const std::string name = file.string();
  const auto inMemory = [&](std::string_view what) {
    Log::error(fmt::format("Preference store {} {}; settings are kept in memory for this run only",
                           name, what));
    return std::move(store);
  };

  if (file.empty()) {
    Log::error("Preference store has no file name; settings are kept in memory for this run only");
    return store;
  }
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return inMemory(fmt::format("could not be created ({})", ec.message()));

  std::string reason;
  Attach result = store->attach(file, reason);
  if (result == Attach::Damaged) {
    std::string moveError;
    const fs::path aside = moveAside(file, moveError);
    if (aside.empty())
      return inMemory(
          fmt::format("is damaged ({}) and could not be moved aside ({})", reason, moveError));
    Log::error(fmt::format(
        "Preference store {} was damaged ({}); moved it to {} and started with default settings",
        name, reason, aside.string()));
    result = store->attach(file, reason);
  }
  if (result != Attach::Ok) return inMemory(fmt::format("could not be opened ({})", reason));
  return store;
}

PrefStore::Attach PrefStore::attach(const fs::path& file, std::string& reason) {
  const bool existed = pathExists(file);
  const bool hadLog = pathExists(withSuffix(file, "-wal"));
  auto db = std::make_unique<Db>();

  // A file that was there and fails to read as ours is damaged; anything that
  // says "not now" (locked, no memory, disk full) or a file we were only
  // creating is not the file's fault and must not cost the player the file.
  const auto fail = [&](int code, std::string why) {
    reason = std::move(why);
    // A log that was there stays exactly as found, for whoever looks at it.
    if (db->handle && hadLog)
      sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int primary = code & 0xff;
    const bool notNow = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ||
                        primary == SQLITE_NOMEM || primary == SQLITE_FULL ||
                        primary == SQLITE_INTERRUPT;
    return existed && !notNow ? Attach::Damaged : Attach::Unavailable;
  };
  const auto failSql = [&](int code) { return fail(code, sqlite3_errmsg(db->handle)); };

  int rc = sqlite3_open_v2(file.c_str(), &db->handle,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (!db->handle) return fail(rc, sqlite3_errstr(rc));
  if (rc != SQLITE_OK) return failSql(rc);
  sqlite3_extended_result_codes(db->handle, 1);
  sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db->handle, "main") == 1) return fail(SQLITE_READONLY, "file is read-only");

  // Checked before anything is written, so a file that is not ours is moved
  // aside as it was found.
  std::vector<std::string> problems;
  rc = query(db->handle, "PRAGMA quick_check",
             [&](sqlite3_stmt* s) { problems.push_back(columnText(s, 0)); });
  if (rc != SQLITE_OK) return failSql(rc);
  if (problems.size() != 1 || problems[0] != "ok")
    return fail(SQLITE_CORRUPT, "integrity check: " + (problems.empty() ? "no answer" : problems[0]));

  struct SchemaRow {
    std::string type, name, sql;
  };
  std::vector<SchemaRow> schema;
  rc = query(db->handle, "SELECT type, name, sql FROM sqlite_schema", [&](sqlite3_stmt* s) {
    schema.push_back({columnText(s, 0), columnText(s, 1), columnText(s, 2)});
  });
  if (rc != SQLITE_OK) return failSql(rc);
  if (!schema.empty()) {
    int appId = 0, version = 0;
    if ((rc = queryInt(db->handle, "PRAGMA application_id", appId))) return failSql(rc);
    if ((rc = queryInt(db->handle, "PRAGMA user_version", version))) return failSql(rc);
    const bool ours = schema.size() == 1 && schema[0].type == "table" &&
                      schema[0].name == "prefs" && schema[0].sql == kCreateTable &&
                      appId == kApplicationId;
    if (!ours) return fail(SQLITE_ERROR, "not a preference store of this game");
    if (version != kSchemaVersion)
      return fail(SQLITE_ERROR, fmt::format("unsupported layout version {}", version));
  }

  std::string mode;
  rc = query(db->handle, "PRAGMA journal_mode=WAL",
             [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
  if (rc != SQLITE_OK) return failSql(rc);
  if (mode != "wal") return fail(SQLITE_CANTOPEN, "write-ahead log unavailable");
  if ((rc = sqlite3_exec(db->handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)))
    return failSql(rc);

  if (schema.empty()) {
    const std::string create = fmt::format(
        "BEGIN IMMEDIATE; {}; PRAGMA application_id={}; PRAGMA user_version={}; COMMIT",
        kCreateTable, kApplicationId, kSchemaVersion);
    if ((rc = sqlite3_exec(db->handle, create.c_str(), nullptr, nullptr, nullptr))) {
      const Attach result = failSql(rc);
      sqlite3_exec(db->handle, "ROLLBACK", nullptr, nullptr, nullptr);
      return result;
    }
  }

  // The file is outside input: every row's kind and range is checked, and a
  // row that fails is left out (its readers get their defaults).
  decltype(values_) loaded;
  std::vector<std::string> badKeys;
  rc = query(db->handle, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* s) {
    std::string key = columnText(s, 0);
    const std::string kind = columnText(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        loaded.emplace(std::move(key), static_cast<int>(v));
        return;
      }
    } else if (kind == "float" && type == SQLITE_NULL) {
      // SQLite keeps no NaN; a NaN float is written as NULL.
      loaded.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      return;
    } else if (kind == "float" && type == SQLITE_FLOAT) {
      const double v = sqlite3_column_double(s, 2);
      if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
        loaded.emplace(std::move(key), static_cast<float>(v));
        return;
      }
    } else if (kind == "string" && type == SQLITE_TEXT) {
      loaded.emplace(std::move(key), columnText(s, 2));
      return;
    }
    badKeys.push_back(std::move(key));
  });
  if (rc != SQLITE_OK) return failSql(rc);

  if ((rc = db->prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                        &db->put)) ||
      (rc = db->prepare("DELETE FROM prefs WHERE key = ?1", &db->erase)) ||
      (rc = db->prepare("DELETE FROM prefs", &db->clear)))
    return failSql(rc);

  for (const std::string& key : badKeys)
    Log::warning(fmt::format("Preference store {}: ignored the bad stored value of {}",
                             file.string(), quoteText(key)));
  db_ = std::move(db);
  values_ = std::move(loaded);
  path_ = file;
  return Attach::Ok;
}

int PrefStore::getInt(std::string_view key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float PrefStore::getFloat(std::string_view key, float def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PrefStore::getString(std::string_view key, std::string def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::setInt(std::string_view key, int value) { put(key, value); }
void PrefStore::setFloat(std::string_view key, float value) { put(key, value); }
void PrefStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

void PrefStore::put(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  // Rewriting the value already stored costs a file write for nothing.
  if (db_ && (it == values_.end() || !sameValue(it->second, value))) {
    sqlite3_stmt* stmt = db_->put;
    bindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, kindName(value), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      if (std::isnan(*f))
        sqlite3_bind_null(stmt, 3);
      else
        sqlite3_bind_double(stmt, 3, *f);
    } else {
      bindText(stmt, 3, std::get<std::string>(value));
    }
    const std::string error = db_->run(stmt);
    if (!error.empty())
      Log::error(fmt::format("Preference store {} could not write {} ({})", path_.string(),
                             quoteText(key), error));
  }

  std::string line = fmt::format("set {} {}", quoteText(key), formatValue(value));
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  Trace::emit("pref", line);
}

void PrefStore::deleteKey(std::string_view key) {
  if (db_) {
    bindText(db_->erase, 1, key);
    const std::string error = db_->run(db_->erase);
    if (!error.empty())
      Log::error(fmt::format("Preference store {} could not delete {} ({})", path_.string(),
                             quoteText(key), error));
  }
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
  Trace::emit("pref", "delete " + quoteText(key));
}

void PrefStore::deleteAll() {
  if (db_) {
    const std::string error = db_->run(db_->clear);
    if (!error.empty())
      Log::error(fmt::format("Preference store {} could not delete all ({})", path_.string(), error));
  }
  values_.clear();
  Trace::emit("pref", "deleteall");
}

void PrefStore::save() {
  if (!db_) return;
  // With synchronous=NORMAL a checkpoint syncs the log before copying it and
  // the main file after.
  const int rc =
      sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
    Log::error(fmt::format("Preference store {} could not be saved ({})", path_.string(),
                           sqlite3_errmsg(db_->handle)));
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::entries() const {
  std::vector<std::pair<std::string, PrefValue>> out(values_.begin(), values_.end());
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

fs::path PrefStore::defaultPath() {
  const fs::path tail = fs::path("quillmarsh") / "prefs.sqlite";
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / tail;
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / tail;
  return tail;
}

}  // namespace eng
