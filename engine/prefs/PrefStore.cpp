#include "engine/prefs/PrefStore.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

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
// for long; past this a write stays in memory and is tried again later.
constexpr int kBusyTimeoutMs = 250;
// Opening happens once, before the first frame, and may wait longer: another
// copy of the game may be creating the file or writing to it.
constexpr auto kOpenWait = std::chrono::milliseconds(3000);

const char* kindName(const PrefValue& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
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

/// A read-only URI for `file`: the name percent-encoded, so that no byte of
/// it is read as URI syntax.
std::string readOnlyUri(const fs::path& file, bool immutable) {
  std::string uri = "file:";
  for (unsigned char c : file.native()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  uri += "?mode=ro";
  // With no log beside it the main file is the whole store; immutable reads
  // it without making the log and index files a read-only folder cannot hold.
  if (immutable) uri += "&immutable=1";
  return uri;
}

/// Why a file that reads cannot be written, in the player's words.
std::string notWritableReason(const fs::path& file, std::string sqliteReason) {
  if (::access(file.parent_path().c_str(), W_OK) != 0) return "its folder is read-only";
  if (::access(file.c_str(), W_OK) != 0) return "file is read-only";
  return sqliteReason;
}

std::string keyList(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "" : ", ") + quoteText(key);
  return out;
}

}  // namespace

bool sameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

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

  std::string exec(const char* sql) {
    return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK
               ? std::string()
               : std::string(sqlite3_errmsg(handle));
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

PrefStore::~PrefStore() {
  assert(batches_.empty() && "a batch outlives its store");
  if (!db_ || !pending()) return;
  sqlite3_busy_timeout(db_->handle, kBusyTimeoutMs);
  if (flush()) return;
  std::vector<std::string> lost(dirty_.begin(), dirty_.end());
  std::sort(lost.begin(), lost.end());
  Log::error(fmt::format("Preference store {} closed with settings it could not save: {}",
                         path_.string(),
                         lost.empty() ? std::string("delete all") : keyList(lost)));
}

std::unique_ptr<PrefStore> PrefStore::openInMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& given) {
  auto store = openInMemory();
  if (given.empty()) {
    Log::error("Preference store has no file name; settings are kept in memory for this run only");
    return store;
  }
  // A relative name is resolved once, here, so the file written is the one
  // reported, and a name like "file:x" is never read as a URI.
  std::error_code ec;
  fs::path file = fs::absolute(given, ec);
  if (ec) file = given;
  const std::string name = file.string();
  const auto inMemory = [&](std::string_view what) {
    Log::error(fmt::format("Preference store {} {}; settings are kept in memory for this run only",
                           name, what));
    return std::move(store);
  };

  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return inMemory(fmt::format("could not be created ({})", ec.message()));
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) return inMemory("is a folder, not a file; it is left as it is");
  if (fs::exists(status) && !fs::is_regular_file(status))
    return inMemory("is not a regular file; it is left as it is");
  const bool existed = fs::exists(status);

  std::string reason;
  const auto deadline = std::chrono::steady_clock::now() + kOpenWait;
  const auto attachWaiting = [&](Access access, bool mayBeDamaged) {
    for (;;) {
      const Attach result = store->attach(file, access, mayBeDamaged, reason);
      if (result != Attach::Busy || std::chrono::steady_clock::now() >= deadline) return result;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };

  Attach result = attachWaiting(Access::Write, true);
  // A file we may read but not write is the player's progress all the same:
  // use it read-only. One the owner made read-only may still be damaged; one
  // whose writes failed for another reason (a full disk, a read-only folder)
  // is never called damaged from what a read-only look at it shows.
  const bool writeFailed = result == Attach::Unavailable && existed;
  if (result == Attach::NotWritable || writeFailed) {
    const std::string writeReason = reason;
    result = attachWaiting(Access::Read, result == Attach::NotWritable);
    if (result == Attach::Ok) {
      Log::error(fmt::format(
          "Preference store {} cannot be written ({}); its settings are used, but progress will "
          "not be saved this run",
          name, notWritableReason(file, writeReason)));
      return store;
    }
    if (result == Attach::Unavailable && writeFailed) reason = writeReason;
  }
  if (result == Attach::Damaged) {
    std::string moveError;
    const fs::path aside = moveAside(file, moveError);
    if (aside.empty())
      return inMemory(
          fmt::format("is damaged ({}) and could not be moved aside ({})", reason, moveError));
    Log::error(fmt::format(
        "Preference store {} was damaged ({}); moved it to {} and started with default settings",
        name, reason, aside.string()));
    result = attachWaiting(Access::Write, false);
  }
  switch (result) {
    case Attach::Ok: return store;
    case Attach::Newer:
      return inMemory(fmt::format(
          "was written by a newer version of the game ({}); it is left as it is", reason));
    case Attach::Busy:
      return inMemory(fmt::format("could not be opened ({}); it is left as it is", reason));
    default:
      return inMemory(existed ? fmt::format("could not be opened ({}); it is left as it is", reason)
                              : fmt::format("could not be opened ({})", reason));
  }
}

PrefStore::Attach PrefStore::attach(const fs::path& file, Access access, bool mayBeDamaged,
                                    std::string& reason) {
  const bool existed = pathExists(file);
  const bool hadLog = pathExists(withSuffix(file, "-wal"));
  // An empty log (left by a run that could not write one) holds nothing.
  std::error_code ec;
  const bool logHoldsWrites = hadLog && fs::file_size(withSuffix(file, "-wal"), ec) > 0 && !ec;
  auto db = std::make_unique<Db>();

  // Only what the file holds makes it damaged: bytes that are not a database,
  // a failed integrity check, a table that is not ours. Anything that says
  // "not now" or "not allowed" (locked, no memory, disk full, no access) is
  // not the file's fault and must not cost the player the file.
  const auto keep = [&] {
    // A log that was there stays exactly as found, for whoever looks at it.
    if (db->handle && hadLog)
      sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  };
  const auto damaged = [&](std::string why) {
    reason = std::move(why);
    keep();
    return mayBeDamaged && existed ? Attach::Damaged : Attach::Unavailable;
  };
  const auto fail = [&](int code, std::string why) {
    const int primary = code & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return damaged(std::move(why));
    reason = std::move(why);
    keep();
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Attach::Busy : Attach::Unavailable;
  };
  const auto failSql = [&](int code) {
    std::string why = sqlite3_errmsg(db->handle);
    if (const int err = sqlite3_system_errno(db->handle); (code & 0xff) == SQLITE_CANTOPEN && err)
      why += fmt::format(": {}", std::strerror(err));
    return fail(code, std::move(why));
  };

  int rc =
      access == Access::Write
          ? sqlite3_open_v2(file.c_str(), &db->handle,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
          : sqlite3_open_v2(readOnlyUri(file, !logHoldsWrites).c_str(), &db->handle,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (!db->handle) return fail(rc, sqlite3_errstr(rc));
  if (rc != SQLITE_OK) return failSql(rc);
  sqlite3_extended_result_codes(db->handle, 1);
  sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
  if (access == Access::Write && sqlite3_db_readonly(db->handle, "main") == 1) {
    reason = "file is read-only";
    return Attach::NotWritable;
  }

  // Checked before anything is written, so a file that is not ours is moved
  // aside as it was found.
  std::vector<std::string> problems;
  rc = query(db->handle, "PRAGMA quick_check",
             [&](sqlite3_stmt* s) { problems.push_back(columnText(s, 0)); });
  if (rc != SQLITE_OK) return failSql(rc);
  if (problems.size() != 1 || problems[0] != "ok")
    return damaged("integrity check: " + (problems.empty() ? "no answer" : problems[0]));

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
    // A later game may lay its store out otherwise; it is the player's
    // progress all the same and is never moved or overwritten.
    if (appId == kApplicationId && version > kSchemaVersion) {
      reason = fmt::format("layout version {}", version);
      keep();
      return Attach::Newer;
    }
    const bool ours = schema.size() == 1 && schema[0].type == "table" &&
                      schema[0].name == "prefs" && schema[0].sql == kCreateTable &&
                      appId == kApplicationId;
    if (!ours) return damaged("not a preference store of this game");
    if (version != kSchemaVersion) return damaged(fmt::format("unsupported layout version {}", version));
  }

  if (access == Access::Write) {
    std::string mode;
    rc = query(db->handle, "PRAGMA journal_mode=WAL",
               [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
    if (rc != SQLITE_OK) return failSql(rc);
    if (mode != "wal") return fail(SQLITE_CANTOPEN, "write-ahead log unavailable");
    if ((rc = sqlite3_exec(db->handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)))
      return failSql(rc);
  }

  if (schema.empty() && access == Access::Write) {
    // Another copy of the game may be creating the same file: the check and
    // the creation are one write transaction, and a table that appeared in
    // between is looked at again from the start as the other copy's store.
    if ((rc = sqlite3_exec(db->handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)))
      return failSql(rc);
    int tables = 0;
    rc = queryInt(db->handle, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc == SQLITE_OK && tables > 0) {
      sqlite3_exec(db->handle, "ROLLBACK", nullptr, nullptr, nullptr);
      reason = "created by another program at the same time";
      return Attach::Busy;
    }
    const std::string create =
        fmt::format("{}; PRAGMA application_id={}; PRAGMA user_version={}; COMMIT", kCreateTable,
                    kApplicationId, kSchemaVersion);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db->handle, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      // Nothing of the player's is in a file being created: never damage.
      const Attach result = failSql(rc);
      sqlite3_exec(db->handle, "ROLLBACK", nullptr, nullptr, nullptr);
      return result == Attach::Busy ? result : Attach::Unavailable;
    }
  }

  // The file is outside input: every row's kind and range is checked, and a
  // row that fails is left out (its readers get their defaults).
  decltype(values_) loaded;
  std::vector<std::string> badKeys;
  rc = schema.empty() ? SQLITE_OK
                      : query(db->handle, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* s) {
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

  if (access == Access::Write &&
      ((rc = db->prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                         &db->put)) ||
       (rc = db->prepare("DELETE FROM prefs WHERE key = ?1", &db->erase)) ||
       (rc = db->prepare("DELETE FROM prefs", &db->clear))))
    return failSql(rc);

  for (const std::string& key : badKeys)
    Log::warning(fmt::format("Preference store {}: ignored the bad stored value of {}",
                             file.string(), quoteText(key)));
  // A read-only store keeps no handle: nothing more is read, and the values
  // it holds are all in memory now.
  db_ = access == Access::Write ? std::move(db) : nullptr;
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

bool PrefStore::isSaved(std::string_view key) const {
  return !path_.empty() && !clearPending_ && dirty_.find(key) == dirty_.end();
}

void PrefStore::setInt(std::string_view key, int value) { put(key, value); }
void PrefStore::setFloat(std::string_view key, float value) { put(key, value); }
void PrefStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

void PrefStore::put(std::string_view key, PrefValue value) {
  ++writes_;
  auto it = values_.find(key);
  std::string line = fmt::format("set {} {}", quoteText(key), formatValue(value));
  // Rewriting the value already stored costs a file write for nothing.
  if (it != values_.end() && sameValue(it->second, value)) {
    if (batches_.empty() && pending()) flush();
  } else {
    if (!batches_.empty())
      undo_.push_back({std::string(key), it == values_.end() ? std::nullopt
                                                             : std::optional<PrefValue>(it->second)});
    if (it == values_.end())
      values_.emplace(std::string(key), std::move(value));
    else
      it->second = std::move(value);
    changed(key);
  }
  Trace::emit("pref", line);
}

void PrefStore::deleteKey(std::string_view key) {
  ++writes_;
  if (const auto it = values_.find(key); it != values_.end()) {
    if (!batches_.empty()) undo_.push_back({std::string(key), std::move(it->second)});
    values_.erase(it);
    changed(key);
  } else if (batches_.empty() && pending()) {
    flush();
  }
  Trace::emit("pref", "delete " + quoteText(key));
}

void PrefStore::deleteAll() {
  ++writes_;
  if (!batches_.empty())
    for (auto& [key, value] : values_) undo_.push_back({key, std::move(value)});
  values_.clear();
  if (!path_.empty()) {
    dirty_.clear();
    clearPending_ = true;
    if (batches_.empty()) flush();
  }
  Trace::emit("pref", "deleteall");
}

// Memory has a new value (or absence) for `key`: bring the file up to it.
void PrefStore::changed(std::string_view key) {
  if (path_.empty()) return;
  dirty_.emplace(key);
  if (db_ && batches_.empty()) flush();
}

std::string PrefStore::writeRow(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    bindText(db_->erase, 1, key);
    return db_->run(db_->erase);
  }
  const PrefValue& value = it->second;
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
  return db_->run(stmt);
}

// Everything waiting, in one transaction: the file goes from one state that
// memory had to the next with nothing in between.
std::string PrefStore::writePending() {
  std::string error = db_->exec("BEGIN IMMEDIATE");
  if (error.empty() && clearPending_) error = db_->run(db_->clear);
  for (auto it = dirty_.begin(); error.empty() && it != dirty_.end(); ++it) error = writeRow(*it);
  if (error.empty()) error = db_->exec("COMMIT");
  if (!error.empty() && !sqlite3_get_autocommit(db_->handle)) db_->exec("ROLLBACK");
  return error;
}

bool PrefStore::flush() {
  if (!db_ || !pending()) return true;
  // The common case, one write with nothing else waiting, is one statement.
  const std::size_t waiting = dirty_.size() + (clearPending_ ? 1 : 0);
  const std::string error = waiting > 1       ? writePending()
                            : clearPending_ ? db_->run(db_->clear)
                                            : writeRow(*dirty_.begin());
  if (!error.empty()) {
    if (!failing_) {
      failing_ = true;
      // While the file stays out of reach, the retries with each write must
      // not wait for it and stall every frame; save() and closing still wait.
      sqlite3_busy_timeout(db_->handle, 0);
      Log::error(fmt::format(
          "Preference store {} could not save {} ({}); kept in memory, it is saved again with the "
          "next write",
          path_.string(),
          waiting > 1 ? fmt::format("{} settings", waiting)
          : clearPending_ ? std::string("delete all")
                          : quoteText(*dirty_.begin()),
          error));
    }
    return false;
  }
  dirty_.clear();
  clearPending_ = false;
  if (failing_) {
    failing_ = false;
    sqlite3_busy_timeout(db_->handle, kBusyTimeoutMs);
    Log::info(
        fmt::format("Preference store {} saved the settings it had kept in memory", path_.string()));
  }
  return true;
}

void PrefStore::save() {
  if (!db_) return;
  if (batches_.empty() && pending()) {
    sqlite3_busy_timeout(db_->handle, kBusyTimeoutMs);
    if (!flush()) sqlite3_busy_timeout(db_->handle, 0);
  }
  // With synchronous=NORMAL a checkpoint syncs the log before copying it and
  // the main file after.
  const int rc =
      sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
    Log::error(fmt::format("Preference store {} could not be saved ({})", path_.string(),
                           sqlite3_errmsg(db_->handle)));
}

PrefEntries PrefStore::entries() const {
  PrefEntries out(values_.begin(), values_.end());
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

void PrefStore::beginBatch() {
  batches_.push_back({undo_.size(), writes_, dirty_, clearPending_});
}

void PrefStore::commitBatch() {
  batches_.pop_back();
  // An inner batch joins the outer one, which may still be undone.
  if (!batches_.empty()) return;
  undo_.clear();
  flush();
}

void PrefStore::undoBatch() {
  BatchMark mark = std::move(batches_.back());
  batches_.pop_back();
  const std::size_t writes = writes_ - mark.writes;
  while (undo_.size() > mark.undoSize) {
    Undo& u = undo_.back();
    if (u.before)
      values_.insert_or_assign(std::move(u.key), std::move(*u.before));
    else
      values_.erase(u.key);
    undo_.pop_back();
  }
  // Nothing of the batch reached the file: what was waiting before it is
  // exactly what waits now.
  dirty_ = std::move(mark.dirty);
  clearPending_ = mark.clearPending;
  Log::error(fmt::format(
      "Preference store {}: a batch of {} was not committed; none of them was kept",
      path_.empty() ? std::string("in memory") : path_.string(),
      writes == 1 ? std::string("1 write") : fmt::format("{} writes", writes)));
}

PrefBatch::PrefBatch(PrefStore& store) : store_(&store) { store.beginBatch(); }

PrefBatch::~PrefBatch() {
  if (store_) store_->undoBatch();
}

void PrefBatch::commit() {
  if (!store_) return;
  PrefStore* store = store_;
  store_ = nullptr;
  store->commitBatch();
}

fs::path PrefStore::defaultPath() {
  const fs::path tail = fs::path("quillmarsh") / "prefs.sqlite";
  // The XDG rules ignore a relative XDG_DATA_HOME; a relative HOME is no
  // better, it would put the store wherever the game was started from.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / tail;
  if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
    return fs::path(home) / ".local" / "share" / tail;
  if (const passwd* account = ::getpwuid(::getuid());
      account && account->pw_dir && fs::path(account->pw_dir).is_absolute())
    return fs::path(account->pw_dir) / ".local" / "share" / tail;
  return {};
}

}  // namespace eng
