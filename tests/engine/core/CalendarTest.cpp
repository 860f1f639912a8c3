// The calendar clock: round-trip texts and ticks, the clock set, set back and
// advanced with the frames, and texts that are not times.

#include "engine/core/Calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/SimHarness.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

// Reads a fixture time for the tests below. A text that fails to parse records a failure with the
// parser's own message, then yields a default instant so the caller can carry on; the fatal ASSERT
// form would not compile in a function that returns a value.
Calendar::Instant at(std::string_view text) {
  const Calendar::Parsed p = Calendar::parseIso8601(text);
  EXPECT_TRUE(p) << p.error;
  return p.utc.value_or(Calendar::Instant{});
}

// The clock and the local offset are static state shared by the whole process, so each test resets
// them on both sides: an offset of 2h set in one test must not shift the local times of the next.
class CalendarTest : public ::testing::Test {
 protected:
  CalendarTest() { Calendar::reset(); }
  ~CalendarTest() override { Calendar::reset(); }
};

TEST_F(CalendarTest, round_trip_texts_read_back_to_the_same_instant_and_text) {
  // The samples hold the first and the last representable tick, a leap day, and offsets on either
  // side of UTC, one of them with a half hour.
  const char* texts[] = {
      "2026-12-27T18:30:00.0000000Z",          "0001-01-01T00:00:00.0000000Z",
      "9999-12-31T23:59:59.9999999Z",          "2024-02-29T12:00:00.1234567Z",
      "2026-12-27T13:30:00.0000001-05:00",     "2026-06-01T00:00:00.5000000+05:30",
  };
  for (const char* text : texts) {
    const Calendar::Parsed p = Calendar::parseRoundTrip(text);
    ASSERT_TRUE(p) << text << ": " << p.error;
    // A zero offset can be spelt Z or +00:00, so the ending of the text also decides which writer
    // must give it back. Only then can the comparison be exact, character by character.
    const std::string back = p.offset == 0min && std::string_view(text).ends_with('Z')
                                 ? Calendar::roundTrip(*p.utc)
                                 : Calendar::roundTripLocal(*p.utc, p.offset);
    EXPECT_EQ(back, text);
  }
  // An offset names the same instant as its UTC form.
  EXPECT_EQ(*Calendar::parseRoundTrip("2026-12-27T13:30:00.0000000-05:00").utc,
            *Calendar::parseRoundTrip("2026-12-27T18:30:00.0000000Z").utc);
}

TEST_F(CalendarTest, a_round_trip_text_without_offset_is_local_time) {
  // With local time two hours ahead of UTC, 20:30 without an offset must come out as 18:30Z.
  // hadOffset tells the caller that the offset was assumed and not read.
  Calendar::setLocalOffset(2h);
  const Calendar::Parsed p = Calendar::parseRoundTrip("2026-12-27T20:30:00.0000000");
  ASSERT_TRUE(p) << p.error;
  EXPECT_FALSE(p.hadOffset);
  EXPECT_EQ(Calendar::roundTrip(*p.utc), "2026-12-27T18:30:00.0000000Z");
}

TEST_F(CalendarTest, ticks_count_hundred_nanoseconds_from_year_one) {
  EXPECT_EQ(Calendar::toTicks(Calendar::earliest()), 0);
  EXPECT_EQ(Calendar::toTicks(at("1970-01-01T00:00:00Z")), 621355968000000000);
  // The last tick before year 10000. Adding one gives 3155378976000000000, which fromTicks must
  // refuse further down, just as it refuses -1 below the first tick.
  EXPECT_EQ(Calendar::toTicks(Calendar::latest()), 3155378975999999999);
  EXPECT_EQ(Calendar::toTicks(at("2026-12-27T18:30:00.0000001Z")), 639339930000000001);
  for (int64_t ticks : {int64_t{0}, int64_t{639339930000000001}, int64_t{3155378975999999999}}) {
    const auto instant = Calendar::fromTicks(ticks);
    ASSERT_TRUE(instant) << ticks;
    EXPECT_EQ(Calendar::toTicks(*instant), ticks);
    // The decimal text of a tick count must lead to the same instant as the number itself, at both
    // ends of the range as well as inside it.
    EXPECT_EQ(Calendar::parseTicks(std::to_string(ticks)), instant);
  }
  EXPECT_FALSE(Calendar::fromTicks(-1));
  EXPECT_FALSE(Calendar::fromTicks(3155378976000000000));
}

TEST_F(CalendarTest, texts_that_are_not_times_are_errors_not_zeros) {
  const char* bad[] = {
      "",
      "yesterday",
      "2026-12-27",
      "2026-12-27T18:30:00Z",                // the round-trip form has 7 fraction digits
      "2026-12-27T18:30:00.000000Z",         // 6
      "2026-12-27T18:30:00.00000000Z",       // 8
      "2026-02-30T18:30:00.0000000Z",        // no such day
      "2026-12-27T24:30:00.0000000Z",        // no such hour
      "2026-12-27T18:60:00.0000000Z",
      "2026-12-27T18:30:00.0000000+15:00",   // no such offset
      "2026-12-27T18:30:00.0000000+01:60",
      "2026-12-27T18:30:00.0000000 Z",
      "2026-12-27T18:30:00.0000000Zjunk",
      "0001-01-01T00:00:00.0000000+01:00",   // before year 1
      "\x1b[31m2026-12-27T18:30:00.0000000Z",
  };
  for (const char* text : bad) {
    const Calendar::Parsed p = Calendar::parseRoundTrip(text);
    EXPECT_FALSE(p) << '"' << text << "\" parsed";
    EXPECT_FALSE(p.error.empty()) << text;
  }
  // The two readers differ here: parseRoundTrip takes a missing offset as local time, while
  // parseIso8601 refuses it. In return parseIso8601 accepts a fraction of another length, or none.
  EXPECT_FALSE(Calendar::parseIso8601("2026-12-27T18:30:00"));  // which zone?
  EXPECT_TRUE(Calendar::parseIso8601("2026-12-27T18:30:00Z"));
  EXPECT_TRUE(Calendar::parseIso8601("2026-12-27T18:30:00.25+01:00"));
  // The whole text must be a plain count: no sign, exponent, leading space or trailing letter. The
  // row of twenty nines is too large for 64 bits and must be refused, not wrapped.
  for (const char* ticks : {"", "12x", "-5", "1e9", "99999999999999999999", " 5"})
    EXPECT_FALSE(Calendar::parseTicks(ticks)) << ticks;
}

TEST_F(CalendarTest, the_clock_advances_with_the_unscaled_frames_and_can_be_set_back) {
  test::SimHarness sim(1, 1.0f / 64);  // a step a float holds exactly
  Calendar::setUtcNow(at("2026-12-27T18:30:00Z"));
  World::current().setTimeScale(0);  // a paused game: the calendar still runs
  // At 1/64 s a frame this is 128 frames with no rounding, so the text can be compared down to the
  // last digit.
  sim.seconds(2);
  EXPECT_EQ(Calendar::roundTrip(Calendar::utcNow()), "2026-12-27T18:30:02.0000000Z");

  Calendar::setUtcNow(at("2026-12-20T09:00:00Z"));  // the player sets the phone back a week
  // The distance is signed, and the part day is dropped towards zero: from the 27th at 18:30:02
  // back to the 20th at 09:00 is about -7.4 days, which gives -7 and not -8.
  EXPECT_EQ(Calendar::wholeDaysBetween(at("2026-12-27T18:30:02Z"), Calendar::utcNow()), -7);
  sim.frames(64);
  EXPECT_EQ(Calendar::roundTrip(Calendar::utcNow()), "2026-12-20T09:00:01.0000000Z");

  // The argument is in seconds, and a negative one moves the clock back, here by one hour.
  Calendar::advance(-3600);
  EXPECT_EQ(Calendar::roundTrip(Calendar::utcNow()), "2026-12-20T08:00:01.0000000Z");
}

TEST_F(CalendarTest, a_long_run_keeps_to_the_unscaled_clock) {
  test::SimHarness sim;
  const Calendar::Instant start = Calendar::utcNow();
  // Rounding each frame to whole ticks would fail here. A step of 1/60 s is about 166666.67 ticks,
  // so dropping the fraction would lose some 24000 ticks over 36000 frames, while the check allows
  // one.
  sim.frames(60 * 600);
  const double unscaled = sim.world().time().unscaledTime;
  EXPECT_NEAR(static_cast<double>((Calendar::utcNow() - start).count()), unscaled * 1e7, 1.0);
}

TEST_F(CalendarTest, local_parts_and_days_follow_the_offset) {
  Calendar::setUtcNow(at("2026-12-31T23:30:00Z"));
  // One hour ahead of UTC, 23:30 on 31 December is already 00:30 on 1 January, so every part from
  // the year down to the hour changes.
  Calendar::setLocalOffset(1h);
  const Calendar::DateParts local = Calendar::localNow();
  EXPECT_EQ(local.year, 2027);
  EXPECT_EQ(local.month, 1);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.hour, 0);
  EXPECT_EQ(local.minute, 30);
  EXPECT_EQ(local.dayOfWeek, 5);  // a Friday
  EXPECT_EQ(local.dayOfYear, 1);
  // The offset passed in is used instead of the local one that was set: five hours behind UTC it
  // is still 18:30 on 31 December, day 365 with days counted from 1.
  EXPECT_EQ(Calendar::parts(Calendar::utcNow(), -5h).dayOfYear, 365);

  // 23:59 to 00:01 is one calendar day but no whole 24 hours.
  EXPECT_EQ(Calendar::calendarDaysBetween(at("2026-12-27T23:59:00Z"), at("2026-12-28T00:01:00Z"), 0min), 1);
  EXPECT_EQ(Calendar::wholeDaysBetween(at("2026-12-27T23:59:00Z"), at("2026-12-28T00:01:00Z")), 0);
  // One second short of seven full days counts as six.
  EXPECT_EQ(Calendar::wholeDaysBetween(at("2026-12-27T18:00:00Z"), at("2027-01-03T17:59:59Z")), 6);
}

TEST_F(CalendarTest, the_clock_starts_at_a_fixed_moment) {
  EXPECT_EQ(Calendar::roundTrip(Calendar::utcNow()), "2025-03-14T14:30:00.0000000Z");
  EXPECT_EQ(Calendar::roundTripLocal(Calendar::utcNow(), Calendar::localOffset()),
            "2025-03-14T09:30:00.0000000-05:00");
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// This is a plain TEST without the fixture, so it has to reset the shared clock and offset itself.
TEST(CalendarParseExact, reads_a_world_time_service_pattern_and_refuses_what_does_not_fit) {
  Calendar::reset();
  // The quoted T stands for itself, ffffff asks for exactly six fraction digits and zzz for a
  // signed offset with a colon.
  const std::string pattern = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";
  const Calendar::Parsed est = Calendar::parseExact("2026-12-27T13:30:00.250000-05:00", pattern);
  ASSERT_TRUE(est) << est.error;
  EXPECT_EQ(Calendar::roundTrip(*est.utc), "2026-12-27T18:30:00.2500000Z");

  // Without an offset in the pattern the time is local.
  Calendar::setLocalOffset(std::chrono::hours(2));
  const Calendar::Parsed local = Calendar::parseExact("27/12/2026 20:30", "dd/MM/yyyy HH:mm");
  ASSERT_TRUE(local) << local.error;
  EXPECT_EQ(Calendar::roundTrip(*local.utc), "2026-12-27T18:30:00.0000000Z");
  Calendar::reset();

  for (const char* bad : {"2026-12-27T13:30:00-05:00",          // fraction missing
                          "2026-12-27T13:30:00.250000",         // offset missing
                          "2026-12-27T13:30:00.250000-05:00Z",  // more than the pattern
                          "2026-02-30T13:30:00.250000-05:00",   // no such day
                          "not a time", ""}) {
    const Calendar::Parsed p = Calendar::parseExact(bad, pattern);
    EXPECT_FALSE(p) << bad;
    EXPECT_FALSE(p.error.empty()) << bad;
  }
}

}  // namespace
}  // namespace eng
