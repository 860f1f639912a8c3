#pragma once
// Reading one record of a data file (a map, a gun table, a level table):
// every field is checked as it is read, and a bad one stops the load with a
// message that names the file, the record and the field.

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng::data {

using Json = nlohmann::json;

/// A data file that cannot be used; what() names the file, record and field.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A value as it stood in the file, cut short for a message. Written without
/// recursion, so any depth of nesting is safe.
std::string shown(const Json& value);

/// The whole text of a data file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

/// Reads and parses a whole data file: one that cannot be read or is not
/// JSON is a DataError naming the file.
Json readDocument(const std::string& path);

/// Writes a failed load's message to the game's log.
void logLoadFailure(const std::string& error);

/// Parses a data file's text. Anything the JSON library refuses (bad syntax,
/// a number out of range, bad UTF-8) is a DataError naming the file.
Json parse(std::string_view text, const std::string& file);

/// Fills a load result (a struct with an `error` string) from a data file's
/// text: `read(doc, out)` reads the parsed document; a DataError or anything
/// the JSON library throws becomes `out.error`, naming the file, so a caller
/// gets a result and never an exception.
template <class Load, class Read>
Load parseTable(std::string_view text, const std::string& file, Read&& read) {
  Load out;
  try {
    read(parse(text, file), out);
  } catch (const DataError& e) {
    out.error = e.what();
  } catch (const Json::exception& e) {
    out.error = file + ": " + e.what();
  }
  return out;
}

/// The same from a file: one that cannot be read is the load's error.
template <class Load, class Parse>
Load loadTable(const std::string& path, Parse&& parseText) {
  const std::optional<std::string> text = readFile(path);
  if (!text) {
    Load out;
    out.error = path + ": cannot be read";
    return out;
  }
  return parseText(*text, path);
}

/// The list under "levels" of a level table: the document must be an object
/// holding only an "about" text and that list, of exactly `count` levels.
const Json& levelList(const Json& doc, const std::string& file, size_t count);

/// The table a load holds; a load that failed is logged and thrown as a
/// DataError, for the tables the game cannot run without.
template <class Load>
auto takeTable(Load&& load) {
  if (!load.table) {
    logLoadFailure(load.error);
    throw DataError(load.error);
  }
  return std::move(*load.table);
}

class Record {
 public:
  /// `file` must outlive the record; `j` must be an object.
  Record(const std::string& file, std::string name, const Json& j);

  [[noreturn]] void fail(std::string_view field, std::string_view what) const;
  void rename(std::string name) { name_ = std::move(name); }
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const Json& json() const { return j_; }

  /// Fails on any field not in `keys`: a misspelt field is a mistake, not a default.
  void allow(std::initializer_list<std::string_view> keys) const;
  const Json* find(std::string_view key) const;
  const Json& require(std::string_view key) const;

  // Required fields.
  std::string text(std::string_view key) const;  ///< non-empty
  std::string oneOf(std::string_view key, std::initializer_list<std::string_view> choices) const;
  float number(std::string_view key, float lo, float hi, bool loOpen = false, bool hiOpen = false) const;
  int integer(std::string_view key, int lo, int hi) const;
  bool flag(std::string_view key) const;
  Vec3 vec3(std::string_view key, bool positive = false) const;

  // Optional fields: the fallback when absent, checked like the above when present.
  std::string textOr(std::string_view key, std::string fallback) const;
  float numberOr(std::string_view key, float fallback, float lo, float hi, bool loOpen = false,
                 bool hiOpen = false) const;
  int integerOr(std::string_view key, int fallback, int lo, int hi) const;
  bool flagOr(std::string_view key, bool fallback) const;
  Vec3 vec3Or(std::string_view key, Vec3 fallback, bool positive = false) const;

  /// Reads a value of this record as three numbers, failing as `field`.
  Vec3 vec3Of(const Json& value, std::string_view field, bool positive) const;

 private:
  std::string textOf(const Json& v, std::string_view key) const;
  float numberOf(const Json& v, std::string_view key, float lo, float hi, bool loOpen, bool hiOpen) const;
  int integerOf(const Json& v, std::string_view key, int lo, int hi) const;
  bool flagOf(const Json& v, std::string_view key) const;

  const std::string& file_;
  std::string name_;
  const Json& j_;
};

}  // namespace eng::data
