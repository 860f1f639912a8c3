/*
 * Keeps one process-wide simulated clock, a UTC instant plus a local offset, and converts instants
 * to and from text, tick counts and date parts. The strict, loose and pattern readers all end in
 * parse(), which checks the shape by hand and leaves month lengths and leap years to the date
 * library. Text without an offset is read against the clock's current offset, so its result
 * depends on setLocalOffset(). Failures come back as an error text or an empty optional, and an
 * accepted instant lies between earliest() and latest().
 */
#include "engine/core/Calendar.h"

// GCC 12 at -O3 sees a field of the date library's parser as maybe unread
// before it is set (inside date::from_stream); the library sets it first.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <date/date.h>
#pragma GCC diagnostic pop
#include <fmt/format.h>

#include <cassert>
#include <charconv>
#include <cmath>
#include <sstream>

namespace eng {
namespace {

using namespace std::chrono_literals;
using Duration = Calendar::Duration;
using Instant = Calendar::Instant;

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::chrono::minutes kMaxOffset = 14h;

Instant startInstant() {
  return date::sys_days{date::year{2025} / 3 / 14} + 14h + 30min;
}
constexpr std::chrono::minutes kStartOffset = -5h;

struct Clock {
  Instant utc = startInstant();
  std::chrono::minutes offset = kStartOffset;
  // Frame steps are floats summed as doubles; the remainder below a tick is
  // kept so that a long run does not drift.
  double pendingSeconds = 0;
};

Clock& clock() {
  static Clock c;
  return c;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool digitsAt(std::string_view s, size_t at, size_t n) {
  if (at + n > s.size()) return false;
  for (size_t i = at; i < at + n; ++i)
    if (!isDigit(s[i])) return false;
  return true;
}

Calendar::Parsed failure(std::string_view text, std::string why) {
  Calendar::Parsed p;
  p.error = fmt::format("'{}' is not a date and time: {}", text, why);
  return p;
}

// Reads "yyyy-MM-ddTHH:mm:ss[.f{minFraction..7}][Z|+hh:mm|-hh:mm]". The
// shape is checked here; the values (month lengths, leap years, hour
// ranges) by the date library.
Calendar::Parsed parse(std::string_view text, size_t minFraction, bool offsetRequired) {
  // The longest accepted text has 19 + 1 + 7 + 6 = 33 characters, so the cut at 40 loses no valid
  // input and keeps error messages short.
  if (text.size() > 40) return failure(text.substr(0, 40), "too long");
  // yyyy-MM-ddTHH:mm:ss
  if (!digitsAt(text, 0, 4) || text.size() < 19 || text[4] != '-' || !digitsAt(text, 5, 2) || text[7] != '-' ||
      !digitsAt(text, 8, 2) || text[10] != 'T' || !digitsAt(text, 11, 2) || text[13] != ':' ||
      !digitsAt(text, 14, 2) || text[16] != ':' || !digitsAt(text, 17, 2))
    return failure(text, "expected yyyy-MM-ddTHH:mm:ss");
  size_t end = 19;
  size_t fraction = 0;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && isDigit(text[end])) ++end, ++fraction;
    if (fraction == 0) return failure(text, "a '.' with no fraction digits");
  }
  // With minFraction 7 both bounds meet and exactly seven digits pass; with 0 the fraction may be
  // left out. An eighth digit would be finer than a tick.
  if (fraction < minFraction || fraction > 7)
    return failure(text, minFraction == 7 ? "the round-trip form has exactly 7 fraction digits"
                                          : "at most 7 fraction digits");

  const std::string_view suffix = text.substr(end);
  Calendar::Parsed p;
  if (suffix == "Z") {
    p.hadOffset = true;
  } else if (suffix.size() == 6 && (suffix[0] == '+' || suffix[0] == '-') && digitsAt(suffix, 1, 2) &&
             suffix[3] == ':' && digitsAt(suffix, 4, 2)) {
    const int hours = (suffix[1] - '0') * 10 + (suffix[2] - '0');
    const int minutes = (suffix[4] - '0') * 10 + (suffix[5] - '0');
    const std::chrono::minutes offset{(suffix[0] == '-' ? -1 : 1) * (hours * 60 + minutes)};
    // The minutes need their own test because the total alone would let "+05:75" through as 375
    // minutes. "+14:00" is 840 minutes and passes; "+14:01" is 841 and fails.
    if (minutes > 59 || std::chrono::abs(offset) > kMaxOffset)
      return failure(text, "the offset is not within -14:00 and +14:00");
    p.offset = offset;
    p.hadOffset = true;
  } else if (!suffix.empty()) {
    return failure(text, fmt::format("'{}' is not Z or an offset +hh:mm", suffix));
  } else if (offsetRequired) {
    return failure(text, "no Z or offset +hh:mm says which time zone it is in");
  } else {
    // The offset is read at the moment of parsing, and hadOffset stays false so that a caller can
    // tell an assumed offset from a written one.
    p.offset = Calendar::localOffset();
  }

  // The library reads seconds to the tick with all seven fraction digits.
  std::string stamp(text.substr(0, end));
  // Pads to seven digits: ":00" becomes ":00.0000000" and ".5" becomes ".5000000".
  if (fraction == 0) stamp += '.';
  stamp.append(7 - fraction, '0');
  std::istringstream in{stamp};
  date::local_time<Duration> local;
  in >> date::parse("%Y-%m-%dT%H:%M:%S", local);
  // A failed read means a value out of range, such as February 30; the peek makes sure that the
  // whole stamp was consumed.
  if (in.fail() || in.peek() != std::char_traits<char>::eof())
    return failure(text, "no such day or time of day");
  // Local time minus offset gives UTC: 18:30 at +01:00 is 17:30Z. The range is tested after this
  // shift, so 0001-01-01T00:00:00+01:00 is refused because its UTC instant falls in the year
  // before.
  const Instant utc{local.time_since_epoch() - p.offset};
  if (utc < Calendar::earliest() || utc > Calendar::latest()) return failure(text, "outside years 1 to 9999");
  p.utc = utc;
  return p;
}

std::string formatLocal(Instant utc, std::chrono::minutes offset) {
  const date::local_time<Duration> local{utc.time_since_epoch() + offset};
  return date::format("%Y-%m-%dT%H:%M:%S", local);
}

}  // namespace

Instant Calendar::earliest() { return date::sys_days{date::year{1} / 1 / 1}; }
// One tick before year 10000, that is 9999-12-31T23:59:59.9999999.
Instant Calendar::latest() { return date::sys_days{date::year{10000} / 1 / 1} - Duration{1}; }

Instant Calendar::utcNow() { return clock().utc; }
// The leftover fraction belongs to the old time, so it is dropped to make the clock read exactly
// `now`.
void Calendar::setUtcNow(Instant now) {
  clock().utc = now;
  clock().pendingSeconds = 0;
}

std::chrono::minutes Calendar::localOffset() { return clock().offset; }
void Calendar::setLocalOffset(std::chrono::minutes offset) {
  assert(std::chrono::abs(offset) <= kMaxOffset);
  clock().offset = offset;
}

void Calendar::advance(double seconds) {
  Clock& c = clock();
  c.pendingSeconds += seconds;
  // A step of 1/60 s is 166666.67 ticks: 166666 go to the clock and about 0.67 of a tick stays
  // pending for the next step. Truncation toward zero treats negative steps the same way, leaving
  // a negative remainder.
  const double ticks = std::trunc(c.pendingSeconds * 1e7);
  c.utc += Duration{static_cast<int64_t>(ticks)};
  c.pendingSeconds -= ticks / 1e7;
}

void Calendar::reset() { clock() = Clock{}; }

std::string Calendar::roundTrip(Instant utc) { return formatLocal(utc, std::chrono::minutes{0}) + "Z"; }

std::string Calendar::roundTripLocal(Instant utc, std::chrono::minutes offset) {
  // The sign is printed apart from the digits, since -30 minutes has an hour part of 0 and would
  // otherwise lose it; the result is "-00:30".
  const auto a = std::chrono::abs(offset);
  return fmt::format("{}{}{:02}:{:02}", formatLocal(utc, offset), offset < std::chrono::minutes{0} ? '-' : '+',
                     a.count() / 60, a.count() % 60);
}

Calendar::Parsed Calendar::parseRoundTrip(std::string_view text) { return parse(text, 7, false); }
Calendar::Parsed Calendar::parseIso8601(std::string_view text) { return parse(text, 0, true); }

Calendar::Parsed Calendar::parseExact(std::string_view text, std::string_view format) {
  std::string year, month, day, hour, minute, second, fraction, offset;
  size_t at = 0;
  // Takes `n` digits of the text into `out`; false when they are not there.
  const auto digits = [&](size_t n, std::string& out) {
    if (!digitsAt(text, at, n)) return false;
    out.assign(text.substr(at, n));
    at += n;
    return true;
  };
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    // A field is a run of one repeated character, so "MMdd" splits into two fields. A known letter
    // with another run length, such as "HHH", is refused further down and not taken as literal
    // text.
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    bool ok = true;
    if (c == '\'') {
      const size_t close = format.find('\'', i + 1);
      if (close == std::string_view::npos) return failure(text.substr(0, 60), "the pattern's quote is not closed");
      const std::string_view literal = format.substr(i + 1, close - i - 1);
      // `at` cannot be past the end of the text here, because each mismatch returns before the
      // next round; substr() would throw otherwise.
      ok = text.substr(at).starts_with(literal);
      at += literal.size();
      i = close + 1;
      if (!ok) return failure(text.substr(0, 60), fmt::format("expected '{}' as the pattern {} lays out", literal, format));
      continue;
    }
    if (c == 'y' && run == 4) ok = digits(4, year);
    else if (c == 'M' && run == 2) ok = digits(2, month);
    else if (c == 'd' && run == 2) ok = digits(2, day);
    else if (c == 'H' && run == 2) ok = digits(2, hour);
    else if (c == 'm' && run == 2) ok = digits(2, minute);
    else if (c == 's' && run == 2) ok = digits(2, second);
    else if (c == 'f' && run <= 7) ok = digits(run, fraction);
    else if (c == 'z' && run == 3) {
      // The length test must come first, as it guards the direct reads of text[at] and text[at +
      // 3].
      ok = at + 6 <= text.size() && (text[at] == '+' || text[at] == '-') && digitsAt(text, at + 1, 2) &&
           text[at + 3] == ':' && digitsAt(text, at + 4, 2);
      if (ok) offset.assign(text.substr(at, 6)), at += 6;
    } else if (std::string_view("yMdHmsfz").find(c) != std::string_view::npos) {
      return failure(text.substr(0, 60), fmt::format("the pattern {} uses '{}' as this reader does not know it", format,
                                       std::string(run, c)));
    } else {
      ok = at + run <= text.size() && text.substr(at, run) == std::string(run, c);
      at += run;
    }
    if (!ok) return failure(text.substr(0, 60), fmt::format("it does not fit the pattern {}", format));
    i += run;
  }
  if (at != text.size()) return failure(text.substr(0, 60), fmt::format("more than the pattern {} lays out", format));
  // Time fields may be missing and become 00, but a date has no such default.
  if (year.empty() || month.empty() || day.empty())
    return failure(text.substr(0, 60), fmt::format("the pattern {} names no whole date", format));
  // Fraction digits count from the left, so zeros go on the right: "5" becomes "5000000", half a
  // second.
  fraction.resize(7, '0');
  const auto two = [](const std::string& s) { return s.empty() ? std::string("00") : s; };
  // Rebuilds the fields in round-trip order so that the value checks stay in parse(). With the
  // pattern "dd.MM.yyyy HH:mm", "27.12.2026 18:30" becomes "2026-12-27T18:30:00.0000000", read as
  // local time since no offset was captured. An error from here quotes the rebuilt text, not the
  // caller's.
  return parseRoundTrip(fmt::format("{}-{}-{}T{}:{}:{}.{}{}", year, month, day, two(hour), two(minute),
                                    two(second), fraction, offset));
}

int64_t Calendar::toTicks(Instant utc) { return utc.time_since_epoch().count() + kTicksAtUnixEpoch; }

std::optional<Instant> Calendar::fromTicks(int64_t ticks) {
  // The range is checked before the subtraction below, which could overflow for a count near the
  // lowest int64_t. The lower bound works out to 0.
  if (ticks < toTicks(earliest()) || ticks > toTicks(latest())) return std::nullopt;
  return Instant{Duration{ticks - kTicksAtUnixEpoch}};
}

std::optional<Instant> Calendar::parseTicks(std::string_view text) {
  int64_t ticks = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
  // from_chars stops at the first character that does not fit, so `ptr` must reach the end or
  // "12x" would pass as 12. It takes no leading space or plus sign; a negative number does parse,
  // but fromTicks() then refuses it.
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return fromTicks(ticks);
}

Calendar::DateParts Calendar::parts(Instant utc, std::chrono::minutes offset) {
  const date::local_time<Duration> local{utc.time_since_epoch() + offset};
  // Floor, unlike a cast, rounds down before 1970 too, so the time of day left over is never
  // negative.
  const auto day = date::floor<date::days>(local);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<Duration> time{local - day};
  DateParts p;
  p.year = static_cast<int>(ymd.year());
  p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  p.hour = static_cast<int>(time.hours().count());
  p.minute = static_cast<int>(time.minutes().count());
  p.second = static_cast<int>(time.seconds().count());
  p.dayOfWeek = static_cast<int>(date::weekday{day}.c_encoding());
  // January 1 is day 1, hence the added one: March 14, 2025 is 72 days later and gives 73.
  p.dayOfYear = static_cast<int>((day - date::local_days{ymd.year() / 1 / 1}).count()) + 1;
  return p;
}

int64_t Calendar::wholeDaysBetween(Instant from, Instant to) {
  // Counts elapsed time, not dates: 23:59 to 00:01 gives 0, and 36 hours backwards gives -1.
  return std::chrono::duration_cast<date::days>(to - from).count();
}

int64_t Calendar::calendarDaysBetween(Instant from, Instant to, std::chrono::minutes offset) {
  const auto dayOf = [offset](Instant t) {
    // Both instants are shifted to local time before flooring, so the day changes at local
    // midnight. At -05:00, 04:59Z and 05:01Z on one UTC date are one day apart.
    return date::floor<date::days>(date::local_time<Duration>{t.time_since_epoch() + offset});
  };
  return (dayOf(to) - dayOf(from)).count();
}

}  // namespace eng
