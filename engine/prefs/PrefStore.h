#pragma once
// The preference store: the game's whole save state, int, float and string
// values under string keys, kept in one SQLite file.
//
// Reads come from an in-memory copy of the table; every write goes straight
// to the file and is committed before the call returns (write-ahead log,
// synchronous=NORMAL): killing the process loses nothing already written, a
// power cut may lose the last writes but never leaves a damaged file. A file
// that is damaged or not ours is moved aside with a clear log line and the
// game starts on defaults. The store belongs to the main thread.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

static_assert(sizeof(int) == 4, "stored ints are 32-bit");

using PrefValue = std::variant<int, float, std::string>;

/// Text in double quotes with \" \\ and \n escaped, and every other control byte
/// as escapeControls writes it (\x1b), as traces and dumps print it.
std::string quoteText(std::string_view text);

/// "int 5", "float 0.5", "string \"Purchased\"".
std::string formatValue(const PrefValue& value);

class PrefStore {
 public:
  /// Opens or creates the store at `file` (creating its folders). Never fails:
  /// a damaged file is moved aside and a fresh store started; when no file
  /// can be written at all the store lives in memory for this run.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& file);
  static std::unique_ptr<PrefStore> openInMemory();

  /// $XDG_DATA_HOME/quillmarsh/prefs.sqlite, else
  /// $HOME/.local/share/quillmarsh/prefs.sqlite.
  static std::filesystem::path defaultPath();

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

  /// Writes are already committed; this also checkpoints the log into the
  /// main file with a sync, so everything so far survives a power cut.
  void save();

  /// Every entry, sorted by key (byte order).
  std::vector<std::pair<std::string, PrefValue>> entries() const;

  /// The file behind the store; empty when it lives in memory.
  const std::filesystem::path& path() const { return path_; }

 private:
  struct Db;
  enum class Attach { Ok, Damaged, Unavailable };

  PrefStore();
  Attach attach(const std::filesystem::path& file, std::string& reason);
  void detach();
  void put(std::string_view key, PrefValue value);

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
  std::unique_ptr<Db> db_;  ///< null when the store lives in memory
  std::filesystem::path path_;
};

}  // namespace eng
