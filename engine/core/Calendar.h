#pragma once
// The device's calendar clock: the UTC time now and the local offset from
// it, as the game's stored dates need them (the daily rewards, the wheel's
// last spin).
//
// Headless runs have no wall clock: the calendar starts at a fixed instant
// (2025-03-14T14:30:00Z, local offset -05:00, the same moment the fake web
// kit's world-time answer names) and advances with the world's unscaled
// clock, one frame step per frame, so the same run sees the same dates.
// Tests and scenarios set it (`clock set`, `clock offset`, `clock advance`);
// it may be set back as a player may set a phone's clock back.
//
// Conversions: the round-trip text form ("2026-12-27T18:30:00.0000000Z",
// seven fraction digits, then "Z", "+hh:mm" or nothing), ticks (100 ns
// since 0001-01-01T00:00:00, the count the game stores as decimal text),
// local date parts and whole days between two instants. Text or ticks that
// do not name a valid time give an error value, never a crash or a zero.
// Main thread only.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Calendar {
 public:
  /// One tick: 100 ns.
  using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  /// An instant in UTC, to the tick.
  using Instant = std::chrono::time_point<std::chrono::system_clock, Duration>;

  /// Earliest and latest instants the text forms can name (years 1 to 9999).
  static Instant earliest();
  static Instant latest();

  // --- the clock ----------------------------------------------------------
  static Instant utcNow();
  static void setUtcNow(Instant now);
  /// The device's local offset from UTC.
  static std::chrono::minutes localOffset();
  /// `offset` must lie within +-14 h.
  static void setLocalOffset(std::chrono::minutes offset);
  /// Moves the clock by `seconds` (negative: back); the world calls it with
  /// each frame's unscaled step.
  static void advance(double seconds);
  /// The start instant and offset again (tests, the start of a run).
  static void reset();

  // --- conversions --------------------------------------------------------
  /// A parsed text, or why it is not a time.
  struct Parsed {
    std::optional<Instant> utc;  ///< empty when the text does not parse
    /// The offset the text carried ("Z": 0); without one, the local offset
    /// the text was read against.
    std::chrono::minutes offset{0};
    bool hadOffset = false;
    std::string error;  ///< what is wrong, for a message; empty when it parsed
    explicit operator bool() const { return utc.has_value(); }
  };

  /// The round-trip form of an instant in UTC: "2026-12-27T18:30:00.0000000Z".
  static std::string roundTrip(Instant utc);
  /// The round-trip form of the local time at `offset`: "...0000000-05:00".
  static std::string roundTripLocal(Instant utc, std::chrono::minutes offset);
  /// Reads the round-trip form exactly: seven fraction digits, then "Z",
  /// "+hh:mm"/"-hh:mm" or nothing (a time without an offset is a local time
  /// at the clock's current offset).
  static Parsed parseRoundTrip(std::string_view text);
  /// Reads ISO 8601 date-times more loosely: "2026-12-27T18:30:00Z",
  /// "2026-12-27T18:30:00.5+01:00", 0 to 7 fraction digits; an offset or "Z"
  /// is required (scripts name an unambiguous instant).
  static Parsed parseIso8601(std::string_view text);
  /// Reads `text` exactly as `format` lays it out, in the custom date
  /// pattern letters web services document: "yyyy" year, "MM" month, "dd"
  /// day, "HH" hour (00-23), "mm" minute, "ss" second, "f".."fffffff" that
  /// many fraction digits, "zzz" an offset "+hh:mm", 'quoted' or other
  /// characters literally. Without "zzz" the time is local at the clock's
  /// current offset. A text that does not fit the pattern does not parse.
  static Parsed parseExact(std::string_view text, std::string_view format);

  /// Ticks since 0001-01-01T00:00:00 of an instant (taken as UTC).
  static int64_t toTicks(Instant utc);
  /// The instant of a tick count; empty outside years 1 to 9999.
  static std::optional<Instant> fromTicks(int64_t ticks);
  /// A decimal tick count as the game stores it ("638..."); empty when the
  /// text is not entirely a count within years 1 to 9999.
  static std::optional<Instant> parseTicks(std::string_view text);

  struct DateParts {
    int year = 1;
    int month = 1;  ///< 1-12
    int day = 1;    ///< 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0;  ///< 0 Sunday .. 6 Saturday
    int dayOfYear = 1;  ///< 1-366
  };
  /// The date and time of `utc` shifted by `offset`.
  static DateParts parts(Instant utc, std::chrono::minutes offset);
  /// The local date and time now.
  static DateParts localNow() { return parts(utcNow(), localOffset()); }

  /// Whole 24-hour days from `from` to `to`, truncated toward zero
  /// (negative when `to` is earlier).
  static int64_t wholeDaysBetween(Instant from, Instant to);
  /// Calendar days from the local date of `from` to that of `to` at `offset`
  /// (23:59 to 00:01 the next day is one).
  static int64_t calendarDaysBetween(Instant from, Instant to, std::chrono::minutes offset);
};

}  // namespace eng
