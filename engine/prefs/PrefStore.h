#pragma once
// The preference store: the game's whole save state, int, float and string
// values under string keys, kept in one SQLite file.
//
// Reads come from an in-memory copy of the table; every write goes straight
// to the file and is committed before the call returns (write-ahead log,
// synchronous=NORMAL): killing the process loses nothing already written, a
// power cut may lose the last writes but never leaves a damaged file. Several
// writes that belong together (a purchase: the item and the coins) go in one
// batch, committed as one transaction: the file holds all of them or none.
//
// A file that is damaged or not ours is moved aside with a clear log line and
// the game starts on defaults. A file that is only out of reach is never
// moved: one that can be read but not written is used read-only (writes stay
// in memory), one that cannot be read, or was written by a newer layout, is
// left as it is and the run keeps its settings in memory. A write that cannot
// reach the file (locked by another program, disk full) stays in memory and
// is written again with the next write and when the store closes. The store
// belongs to the main thread.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/StringHash.h"

namespace eng {

static_assert(sizeof(int) == 4, "stored ints are 32-bit");

using PrefValue = std::variant<int, float, std::string>;
using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;

/// Text in double quotes with \" \\ and \n escaped, and every other control byte
/// as escapeControls writes it (\x1b), as traces and dumps print it.
std::string quoteText(std::string_view text);

/// "int 5", "float 0.5", "string \"Purchased\"".
std::string formatValue(const PrefValue& value);

/// The same kind and value; floats compare by their bits (-0 is not 0, a NaN
/// is itself).
bool sameValue(const PrefValue& a, const PrefValue& b);

class PrefStore {
 public:
  /// Opens or creates the store at `file` (made absolute, creating its
  /// folders). Never fails: a damaged file is moved aside and a fresh store
  /// started; when the file cannot be used the store lives in memory.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& file);
  static std::unique_ptr<PrefStore> openInMemory();

  /// $XDG_DATA_HOME/quillmarsh/prefs.sqlite, else
  /// $HOME/.local/share/quillmarsh/prefs.sqlite, else the same under the
  /// account's home folder; empty when there is no home folder at all.
  static std::filesystem::path defaultPath();

  /// Writes what is still unsaved (waiting for a lock) before closing.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A read of an absent key, or of a key stored with another kind, yields `def`.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string def = "") const;
  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  /// Runs `writes` as one batch (see PrefBatch): reads inside see its writes
  /// at once; the file gets all of them in one transaction when it returns,
  /// or none if it throws (then memory is put back as it was too).
  template <class Writes>
  void batch(Writes&& writes);

  /// Writes what is still unsaved, waiting for a lock as a write does, and
  /// checkpoints the log into the main file with a sync, so everything so
  /// far survives a power cut.
  void save();

  /// Every entry, sorted by key (byte order).
  PrefEntries entries() const;

  /// The file behind the store; empty when it lives in memory.
  const std::filesystem::path& path() const { return path_; }
  /// False when writes cannot reach the file this run (in memory, read-only).
  bool writable() const { return db_ != nullptr; }
  /// Whether the file holds the key as memory has it (its value, or its
  /// absence); never for a store in memory.
  bool isSaved(std::string_view key) const;

 private:
  friend class PrefBatch;
  struct Db;
  enum class Access { Write, Read };
  enum class Attach { Ok, Damaged, Busy, NotWritable, Newer, Unavailable };
  struct Undo {
    std::string key;
    std::optional<PrefValue> before;
  };
  using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;
  struct BatchMark {
    std::size_t undoSize;
    std::size_t writes;
    KeySet dirty;
    bool clearPending;
  };

  PrefStore();
  Attach attach(const std::filesystem::path& file, Access access, bool mayBeDamaged,
                std::string& reason);
  void put(std::string_view key, PrefValue value);
  void changed(std::string_view key);
  bool pending() const { return clearPending_ || !dirty_.empty(); }
  std::string writeRow(std::string_view key);
  std::string writePending();
  bool flush();
  void beginBatch();
  void commitBatch();
  void undoBatch();

  std::unordered_map<std::string, PrefValue, StringHash, std::equal_to<>> values_;
  std::unique_ptr<Db> db_;  ///< null when writes cannot reach a file
  std::filesystem::path path_;
  /// Keys whose value (or absence) in memory is not yet in the file.
  KeySet dirty_;
  /// A delete-all not yet in the file.
  bool clearPending_ = false;
  /// A save failed and has not succeeded since; said once per failure.
  bool failing_ = false;
  std::vector<BatchMark> batches_;  ///< the open batches, innermost last
  std::vector<Undo> undo_;          ///< what the open batches changed, in order
  std::size_t writes_ = 0;          ///< write calls so far, for a batch's report
};

/// An open batch of writes on a store. Writes made while it is open go to
/// memory at once (reads see them) and reach the file together, as one
/// transaction, at `commit()`. A batch dropped without `commit()` (its scope
/// left by an exception) puts memory back as it was and writes nothing.
/// Batches nest: an inner one joins the outer, whose commit writes both.
/// When the commit cannot reach the file its writes stay in memory and are
/// retried, still all together, with the next write and when the store closes.
class PrefBatch {
 public:
  explicit PrefBatch(PrefStore& store);
  ~PrefBatch();
  PrefBatch(const PrefBatch&) = delete;
  PrefBatch& operator=(const PrefBatch&) = delete;

  void commit();

 private:
  PrefStore* store_;  ///< null once committed
};

template <class Writes>
void PrefStore::batch(Writes&& writes) {
  PrefBatch batch(*this);
  std::forward<Writes>(writes)();
  batch.commit();
}

}  // namespace eng
