/*
 * Reads JSON files and checks their fields, throwing a DataError that names the file, record and
 * field when a value is unfit. Text goes from readFile through parse into a Json document, which a
 * Record then wraps under a name for use in messages. The accessors look a key up first, then hand
 * the value to an "Of" checker, so required and optional fields obey the same rules. Failed field
 * checks end in Record::fail, and most of them quote the offending value through shown.
 */
#include "engine/data/DataRecord.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace eng::data {

namespace {
// Counted in bytes and including the closing "...", so an excerpt is never longer than this.
constexpr size_t kShownLimit = 40;

// The replace handler matters because the default one throws on invalid UTF-8, which would hide
// the error being reported. Indent -1 keeps the output on one line.
std::string scalarText(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }
}  // namespace

std::string shown(const Json& value) {
  // Writes the value as compact JSON, walking nested lists and objects with
  // an explicit stack and stopping once the excerpt is long enough.
  struct Open {
    const Json* container;
    Json::const_iterator next;
    // True until the first child is written, so that no comma follows the opening bracket.
    bool first;
  };
  std::vector<Open> stack;
  std::string s;
  auto put = [&](const Json& v) {
    if (v.is_object() || v.is_array()) {
      s += v.is_object() ? '{' : '[';
      stack.push_back({&v, v.cbegin(), true});
    } else {
      s += scalarText(v);
    }
  };
  put(value);
  // At exactly 40 bytes the walk goes on, since the value may still end there. A list of thirty 1s
  // reaches 40 bytes after 20 items and 42 after the next, which stops the loop; the cut below
  // then keeps 37 bytes and adds the dots.
  while (!stack.empty() && s.size() <= kShownLimit) {
    Open& top = stack.back();
    if (top.next == top.container->cend()) {
      s += top.container->is_object() ? '}' : ']';
      stack.pop_back();
      continue;
    }
    if (!top.first) s += ',';
    top.first = false;
    const Json& item = *top.next;
    // The key goes through scalarText too, so it comes out quoted and escaped. It must be read
    // before the iterator advances.
    if (top.container->is_object()) s += scalarText(Json(top.next.key())) + ':';
    ++top.next;
    put(item);  // may grow the stack: `top` is not used after this
  }
  if (s.size() > kShownLimit) s = s.substr(0, kShownLimit - 3) + "...";
  return s;
}

// An empty file gives an empty string, not nullopt; parse then rejects it as invalid JSON.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

Json parse(std::string_view text, const std::string& file) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    throw DataError(fmt::format("{}: not valid JSON: {}", file, e.what()));
  }
}

// Requiring an object here is what lets find and allow look up keys without checking the type
// again.
Record::Record(const std::string& file, std::string name, const Json& j) : file_(file), name_(std::move(name)), j_(j) {
  if (!j_.is_object()) throw DataError(fmt::format("{}: {}: must be an object, got {}", file_, name_, shown(j_)));
}

// Always throws, so the code after a failed check in the callers never runs.
void Record::fail(std::string_view field, std::string_view what) const {
  throw DataError(fmt::format("{}: {}: field \"{}\": {}", file_, name_, field, what));
}

Json readDocument(const std::string& path) {
  const std::optional<std::string> text = readFile(path);
  if (!text) throw DataError(path + ": cannot be read");
  return parse(*text, path);
}

void logLoadFailure(const std::string& error) { Log::error(error); }

// The count must match exactly: with count 3, a list of two or four levels is refused. "about" is
// required as well, as non-empty text, though its value is not used here.
const Json& levelList(const Json& doc, const std::string& file, size_t count) {
  if (!doc.is_object()) throw DataError(fmt::format("{}: the table must be an object", file));
  const Record top(file, "table", doc);
  top.allow({"about", "levels"});
  top.text("about");
  const Json& levels = top.require("levels");
  if (!levels.is_array() || levels.size() != count)
    top.fail("levels", fmt::format("must be a list of {} levels, got {}", count, shown(levels)));
  return levels;
}

// Rejects keys outside the list, so a misspelt optional field raises an error instead of silently
// taking its fallback.
void Record::allow(std::initializer_list<std::string_view> keys) const {
  for (const auto& item : j_.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || item.key() == k;
    if (!known) fail(item.key(), "unknown field");
  }
}

// Null means the key is absent. A key present with a JSON null still returns a pointer, so the
// type checkers reject it.
const Json* Record::find(std::string_view key) const {
  auto it = j_.find(key);
  return it == j_.end() ? nullptr : &*it;
}

const Json& Record::require(std::string_view key) const {
  const Json* v = find(key);
  if (!v) fail(key, "missing");
  return *v;
}

std::string Record::textOf(const Json& v, std::string_view key) const {
  if (!v.is_string() || v.get<std::string>().empty()) fail(key, "must be a non-empty string, got " + shown(v));
  return v.get<std::string>();
}

float Record::numberOf(const Json& v, std::string_view key, float lo, float hi, bool loOpen, bool hiOpen) const {
  if (!v.is_number()) fail(key, "must be a number, got " + shown(v));
  const double d = v.get<double>();
  const bool okLo = loOpen ? d > lo : d >= lo;
  const bool okHi = hiOpen ? d < hi : d <= hi;
  // The test runs on the double, before narrowing to float. Open ends show as round brackets:
  // above 0 and up to 1 reads "(0, 1]".
  if (!std::isfinite(d) || !okLo || !okHi)
    fail(key, fmt::format("must lie in {}{}, {}{}, got {}", loOpen ? "(" : "[", lo, hi, hiOpen ? ")" : "]", d));
  return static_cast<float>(d);
}

int Record::integerOf(const Json& v, std::string_view key, int lo, int hi) const {
  // A whole number past the signed 64-bit range arrives unsigned: compare it as such.
  bool inRange = false;
  // Must come before is_number_integer, which is also true for unsigned values.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // The hi >= 0 test keeps a negative limit from turning into a huge unsigned one. Once u <= hi
    // holds, the cast to int64_t cannot overflow.
    inRange = hi >= 0 && u <= static_cast<uint64_t>(hi) && static_cast<int64_t>(u) >= lo;
  } else if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    inRange = i >= lo && i <= hi;
  }
  // Numbers written with a fraction, even 2.0, match neither branch and fail here too.
  if (!inRange) fail(key, fmt::format("must be a whole number in [{}, {}], got {}", lo, hi, shown(v)));
  return static_cast<int>(v.get<int64_t>());
}

bool Record::flagOf(const Json& v, std::string_view key) const {
  if (!v.is_boolean()) fail(key, "must be true or false, got " + shown(v));
  return v.get<bool>();
}

std::string Record::text(std::string_view key) const { return textOf(require(key), key); }

std::string Record::oneOf(std::string_view key, std::initializer_list<std::string_view> choices) const {
  std::string value = text(key);
  std::string list;
  for (std::string_view c : choices) {
    if (value == c) return value;
    // Collects the choices passed so far, giving "a", "b" for the message if none matches.
    list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", c);
  }
  fail(key, fmt::format("must be one of {}, got \"{}\"", list, value));
}

float Record::number(std::string_view key, float lo, float hi, bool loOpen, bool hiOpen) const {
  return numberOf(require(key), key, lo, hi, loOpen, hiOpen);
}

int Record::integer(std::string_view key, int lo, int hi) const { return integerOf(require(key), key, lo, hi); }
bool Record::flag(std::string_view key) const { return flagOf(require(key), key); }
Vec3 Record::vec3(std::string_view key, bool positive) const { return vec3Of(require(key), key, positive); }

// The fallback covers only an absent key; a present but wrong value still fails. The other "Or"
// accessors work alike, and none of them checks the fallback against the limits.
std::string Record::textOr(std::string_view key, std::string fallback) const {
  const Json* v = find(key);
  return v ? textOf(*v, key) : fallback;
}

float Record::numberOr(std::string_view key, float fallback, float lo, float hi, bool loOpen, bool hiOpen) const {
  const Json* v = find(key);
  return v ? numberOf(*v, key, lo, hi, loOpen, hiOpen) : fallback;
}

int Record::integerOr(std::string_view key, int fallback, int lo, int hi) const {
  const Json* v = find(key);
  return v ? integerOf(*v, key, lo, hi) : fallback;
}

bool Record::flagOr(std::string_view key, bool fallback) const {
  const Json* v = find(key);
  return v ? flagOf(*v, key) : fallback;
}

Vec3 Record::vec3Or(std::string_view key, Vec3 fallback, bool positive) const {
  const Json* v = find(key);
  return v ? vec3Of(*v, key, positive) : fallback;
}

Vec3 Record::vec3Of(const Json& v, std::string_view field, bool positive) const {
  const char* what = positive ? "must be three positive numbers" : "must be three numbers";
  if (!v.is_array() || v.size() != 3) fail(field, fmt::format("{}, got {}", what, shown(v)));
  float out[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number()) fail(field, fmt::format("{}, got {}", what, shown(v)));
    const double d = v[i].get<double>();
    // Zero fails when positive is set; otherwise any finite component passes.
    if (!std::isfinite(d) || (positive && !(d > 0))) fail(field, fmt::format("{}, got {}", what, shown(v)));
    out[i] = static_cast<float>(d);
  }
  return {out[0], out[1], out[2]};
}

}  // namespace eng::data
