/*
 * Checks DateTime and TimeSpan against hand-computed values: tick counts, calendar fields, text
 * forms, zone conversion, clock control and arithmetic at the ends of the range. A DateTime
 * carries ticks and a kind, so many checks look at both, since a right tick count with the wrong
 * kind would be written with another suffix. The DateTime tests share a fixture that pins the
 * local offset at seven hours and clears the static clock settings afterwards. The TimeSpan tests
 * use no such state and run as plain tests.
 */
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr auto Utc = DateTimeKind::Utc;
constexpr auto Local = DateTimeKind::Local;
constexpr auto Unspecified = DateTimeKind::Unspecified;

// Keeps local results the same on machines in different time zones. The settings it touches are
// static, so they outlive a single test unless they are cleared.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { DateTime::SetLocalOffsetForTests(TimeSpan::FromHours(7)); }
    // Runs after a failed assertion too, so a test that sets the clock or another offset need not
    // undo it. An empty optional ends an override, and an empty span means no shift.
    void TearDown() override {
        DateTime::SetLocalOffsetForTests(std::nullopt);
        DateTime::SetUtcNowForTests(std::nullopt);
        DateTime::SetClockOffsetForTests({});
    }
};

TEST_F(DateTimeTest, TicksMatchKnownInstants) {
    // A tick is 100 nanoseconds, counted from the first day of year 1. 730485 days lie before this
    // date, and 730485 * 864000000000 gives the expected number.
    EXPECT_EQ(DateTime(2001, 1, 1, 0, 0, 0, Utc).ticks, 631139040000000000);
    EXPECT_EQ(DateTime::UnixEpoch().ticks, 621355968000000000);
    EXPECT_EQ(DateTime::UnixEpoch().kind, Utc);
    EXPECT_EQ(DateTime(1, 1, 1).ticks, 0);
    // The constructor goes down to milliseconds, which are 10000 ticks each. The last millisecond
    // of 9999 therefore starts 9999 ticks before the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).ticks + 9999, DateTime::MaxTicks);
}

TEST_F(DateTimeTest, ComponentsOfKnownDates) {
    struct Case {
        DateTime date;
        int year, month, day, hour, minute, second, millisecond;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    // The dates sit around leap days. 2000 is a leap year, so its last day is number 366. 2100 is
    // not, so 1 March is day 31 + 28 + 1 = 60, the same number 29 February has in 2024. The last
    // row shows that ticks below a millisecond are cut off, not rounded up into year 10000.
    const Case cases[] = {
        {DateTime(1, 1, 1), 1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {DateTime::UnixEpoch(), 1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {DateTime(2000, 12, 31, 23, 59, 58, 7), 2000, 12, 31, 23, 59, 58, 7, DayOfWeek::Sunday, 366},
        {DateTime(2024, 2, 29, 12, 34, 56, 123), 2024, 2, 29, 12, 34, 56, 123, DayOfWeek::Thursday, 60},
        {DateTime(2100, 3, 1), 2100, 3, 1, 0, 0, 0, 0, DayOfWeek::Monday, 60},
        {DateTime::FromTicks(DateTime::MaxTicks), 9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        // Names the date in a failure message, as the field checks below print bare numbers.
        SCOPED_TRACE(c.date.ToRoundTripString());
        EXPECT_EQ(c.date.Year(), c.year);
        EXPECT_EQ(c.date.Month(), c.month);
        EXPECT_EQ(c.date.Day(), c.day);
        EXPECT_EQ(c.date.Hour(), c.hour);
        EXPECT_EQ(c.date.Minute(), c.minute);
        EXPECT_EQ(c.date.Second(), c.second);
        EXPECT_EQ(c.date.Millisecond(), c.millisecond);
        EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear);
    }
}

TEST_F(DateTimeTest, InvalidFieldsLogAndGiveTheFirstDay) {
    LogCapture log;
    const DateTime bad(2023, 2, 29, 0, 0, 0, Utc);
    // Invalid fields do not throw. The value falls back to tick 0 but keeps the requested kind,
    // and the log shows the fields as they were passed, without zero padding.
    EXPECT_EQ(bad.ticks, 0);
    EXPECT_EQ(bad.kind, Utc);
    EXPECT_TRUE(log.Has(LogLevel::Error, "2023-2-29"));
    // Milliseconds run from 0 to 999, so 1000 is refused instead of carrying into the next second.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 1000).ticks, 0);
}

TEST_F(DateTimeTest, RoundTripStringForms) {
    const DateTime base(2024, 2, 29, 12, 34, 56, Utc);
    struct Case {
        DateTime date;
        const char* expected;
    };
    // The fraction loses its trailing zeros and disappears when it is zero: 500 ms gives ".5",
    // while a single tick needs seven digits. The kind picks the ending: Z for Utc, the offset for
    // Local, nothing for Unspecified.
    const Case cases[] = {
        {DateTime(2024, 2, 29, 12, 34, 56, 123, Utc), "2024-02-29T12:34:56.123Z"},
        {base + TimeSpan::FromTicks(1234567), "2024-02-29T12:34:56.1234567Z"},
        {base + TimeSpan::FromTicks(1), "2024-02-29T12:34:56.0000001Z"},
        {DateTime(2024, 1, 1, 0, 0, 0, Utc), "2024-01-01T00:00:00Z"},
        {DateTime(2024, 1, 1, 0, 0, 0, Utc).ToLocalTime(), "2024-01-01T07:00:00+07:00"},
        {DateTime(2024, 1, 1, 5, 6, 7, 500), "2024-01-01T05:06:07.5"},
        {DateTime(1, 1, 1), "0001-01-01T00:00:00"},
        {DateTime::FromTicks(DateTime::MaxTicks, Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.date.ToRoundTripString(), c.expected);
}

TEST_F(DateTimeTest, NegativeLocalOffsetIsWrittenWithMinus) {
    // 210 minutes is three and a half hours, which tests the minutes of the offset as well as its
    // sign. Midnight UTC moves back to 20:30 on the previous day and year.
    DateTime::SetLocalOffsetForTests(-TimeSpan::FromMinutes(210));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, Utc).ToLocalTime().ToRoundTripString(), "2023-12-31T20:30:00-03:30");
}

TEST_F(DateTimeTest, ParsesEveryWrittenForm) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Text with a numeric offset comes back as Local time in the current zone, even for +00:00.
    // "00:00:00-02:00" is 02:00 UTC, and seven hours more make it 09:00 Local.
    const Case cases[] = {
        {"2024-02-29T12:34:56.123Z", DateTime(2024, 2, 29, 12, 34, 56, 123, Utc)},
        {"2024-02-29T12:34:56.1234567Z", DateTime(2024, 2, 29, 12, 34, 56, Utc) + TimeSpan::FromTicks(1234567)},
        {"2024-02-29T12:34:56.5", DateTime(2024, 2, 29, 12, 34, 56, 500)},
        {"2024-01-01T00:00:00Z", DateTime(2024, 1, 1, 0, 0, 0, Utc)},
        {"2024-01-01T07:00:00+07:00", DateTime(2024, 1, 1, 7, 0, 0, Local)},
        {"2024-01-01T00:00:00-02:00", DateTime(2024, 1, 1, 9, 0, 0, Local)},
        {"2024-01-01T00:00:00+00:00", DateTime(2024, 1, 1, 7, 0, 0, Local)},
        {"0001-01-01T00:00:00", DateTime(1, 1, 1)},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::TryParseRoundTrip(c.text);
        // The assertion stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ticks, c.expected.ticks) << c.text;
        EXPECT_EQ(parsed->kind, c.expected.kind) << c.text;
    }
}

TEST_F(DateTimeTest, WrittenTextParsesBackToTheSameValue) {
    // One value per kind. The Local one survives only because the same offset is in force when it
    // is written and when it is read.
    const DateTime dates[] = {
        DateTime::FromTicks(638000000001234567, Utc),
        DateTime::FromTicks(638000000001234567, Local),
        DateTime::FromTicks(638000000000000000, Unspecified),
        DateTime::FromTicks(DateTime::MaxTicks, Utc),
    };
    for (const DateTime& d : dates) {
        const auto parsed = DateTime::TryParseRoundTrip(d.ToRoundTripString());
        ASSERT_TRUE(parsed) << d.ToRoundTripString();
        EXPECT_EQ(parsed->ticks, d.ticks);
        EXPECT_EQ(parsed->kind, d.kind);
    }
}

TEST_F(DateTimeTest, RejectsMalformedOrOutOfRangeText) {
    // Parsing is strict about digit counts, separators and trailing characters, and the day must
    // exist in its month. The last two texts are well formed, but their offsets push the instant
    // out of range: one hour before tick 0, and about one hour past the maximum.
    const char* texts[] = {
        "",
        "garbage",
        "2024-13-01T00:00:00Z",
        "2024-00-10T00:00:00Z",
        "2024-02-30T00:00:00Z",
        "2023-02-29T00:00:00",
        "2024-04-31T00:00:00",
        "0000-01-01T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T00:60:00",
        "2024-01-01T00:00:60",
        "2024-01-01T00:00:00.",
        "2024-01-01T00:00:00.12345678",
        "2024-01-01T00:00:00+15:00",
        "2024-01-01T00:00:00+01:60",
        "2024-01-01T00:00:00+0100",
        "2024-01-01T00:00:00Z ",
        "2024-01-01 00:00:00",
        "2024-1-01T00:00:00",
        "2024-01-01T00:00",
        "+024-01-01T00:00:00",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59-01:00",
    };
    for (const char* text : texts) EXPECT_EQ(DateTime::TryParseRoundTrip(text), std::nullopt) << text;
}

TEST_F(DateTimeTest, ConvertsBetweenUniversalAndLocal) {
    const DateTime utc(2024, 6, 1, 20, 0, 0, Utc);
    // 20:00 plus seven hours is 03:00 on the next day, so the day has to carry along with the
    // hour.
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.kind, Local);
    EXPECT_EQ(local.Hour(), 3);
    EXPECT_EQ(local.Day(), 2);
    EXPECT_EQ(local.ToUniversalTime().ticks, utc.ticks);
    EXPECT_EQ(local.ToUniversalTime().kind, Utc);
    // Converting to the kind a value already has must not apply the offset a second time.
    EXPECT_EQ(utc.ToUniversalTime().ticks, utc.ticks);
    EXPECT_EQ(local.ToLocalTime().ticks, local.ticks);
}

TEST_F(DateTimeTest, SystemClockIsNearTheUnixClock) {
    // Drops the fixture's offset so that this test runs with the system's own zone.
    DateTime::SetLocalOffsetForTests(std::nullopt);
    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.kind, Utc);
    EXPECT_GT(now.Year(), 2020);
    EXPECT_EQ(DateTime::Now().kind, Local);
    // The clock is read again here, so the two instants differ slightly. Five seconds leaves room
    // for a slow machine.
    EXPECT_LT((DateTime::Now().ToUniversalTime() - now).TotalSeconds(), 5.0);
}

TEST_F(DateTimeTest, TheDeviceClockStandsAtAFixedTimeOrRunsShifted) {
    const DateTime fixed(2023, 11, 14, 22, 13, 20, Utc);
    DateTime::SetUtcNowForTests(fixed);
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    EXPECT_EQ(DateTime::UtcNow().kind, Utc);
    EXPECT_EQ(DateTime::Now(), fixed + TimeSpan::FromHours(7));  // beside the time-zone override
    DateTime::SetClockOffsetForTests(TimeSpan::FromDays(1));
    // The shift is added on top of the fixed time, so the two settings combine instead of
    // replacing one another.
    EXPECT_EQ(DateTime::UtcNow(), fixed + TimeSpan::FromDays(1));

    DateTime::SetUtcNowForTests(std::nullopt);  // the offset stays on the running clock
    // Must be read before the offset is cleared on the next line. The later reading is unshifted,
    // which leaves a difference of about 24 hours; the tolerance of 0.01 hours is 36 seconds.
    const DateTime shifted = DateTime::UtcNow();
    DateTime::SetClockOffsetForTests({});
    EXPECT_NEAR((shifted - DateTime::UtcNow()).TotalHours(), 24.0, 0.01);
}

TEST_F(DateTimeTest, ArithmeticWithSpans) {
    const DateTime start(2024, 2, 28, 23, 0, 0, Utc);
    // 2024 is a leap year, so 23:00 on the 28th plus two hours is 01:00 on the 29th, not 1 March.
    const DateTime later = start + TimeSpan::FromHours(2);
    EXPECT_EQ(later.Month(), 2);
    EXPECT_EQ(later.Day(), 29);
    EXPECT_EQ(later.Hour(), 1);
    EXPECT_EQ(later.kind, Utc);
    EXPECT_EQ((later - start).TotalSeconds(), 7200.0);
    EXPECT_EQ(later - TimeSpan::FromHours(2), start);
    EXPECT_LT(start, later);

    DateTime moving = start;
    moving += TimeSpan::FromDays(1);
    EXPECT_EQ(moving.Day(), 29);
    moving -= TimeSpan::FromDays(2);
    EXPECT_EQ(moving.Day(), 27);
}

TEST_F(DateTimeTest, ArithmeticSaturatesAtTheCalendarEnds) {
    EXPECT_EQ((DateTime(9999, 12, 31) + TimeSpan::FromDays(5)).ticks, DateTime::MaxTicks);
    EXPECT_EQ((DateTime(1, 1, 2) - TimeSpan::FromDays(5)).ticks, 0);
    // The plain sum does not fit in 64 bits, so the limit has to be applied without letting the
    // addition wrap to a negative number.
    EXPECT_EQ((DateTime(2000, 1, 1) + TimeSpan::FromTicks(INT64_MAX)).ticks, DateTime::MaxTicks);
    // INT64_MIN has no positive counterpart, so subtraction cannot simply negate the span and add
    // it. Taking away a huge negative span moves forward, hence the maximum.
    EXPECT_EQ((DateTime(2000, 1, 1) - TimeSpan::FromTicks(INT64_MIN)).ticks, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::FromTicks(-5).ticks, 0);
}

TEST(TimeSpan, ComponentsAndTotals) {
    // 90061.5 seconds is 86400 + 3600 + 60 + 1 + 0.5, which puts a distinct non-zero share in the
    // days, hours, minutes, seconds and milliseconds.
    const TimeSpan span = TimeSpan::FromSeconds(90061.5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_EQ(span.Seconds(), 1);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_EQ(span.TotalSeconds(), 90061.5);
    EXPECT_EQ(span.TotalMilliseconds(), 90061500.0);
    // The parts of a negative span are negative themselves, not counted from the day below.
    EXPECT_EQ((-span).Hours(), -1);
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).ticks, 15000);
    EXPECT_EQ(TimeSpan::FromMinutes(1) + TimeSpan::FromSeconds(30), TimeSpan::FromSeconds(90));
    // Too large a number stops at the limit and NaN becomes zero, as converting either straight to
    // an integer is undefined in C++.
    EXPECT_EQ(TimeSpan::FromDays(1e300).ticks, INT64_MAX);
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).ticks, 0);
}

TEST(TimeSpan, TextForm) {
    struct Case {
        TimeSpan span;
        const char* expected;
    };
    // Days appear only when there are some, and a fraction is written with the full seven digits,
    // unlike in DateTime text. The last row is the one span whose size cannot be held as a
    // positive 64-bit number.
    const Case cases[] = {
        {TimeSpan{}, "00:00:00"},
        {TimeSpan::FromSeconds(3723), "01:02:03"},
        {TimeSpan::FromSeconds(90061.5), "1.01:01:01.5000000"},
        {-TimeSpan::FromMinutes(90), "-01:30:00"},
        {TimeSpan::FromTicks(INT64_MIN), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.ToString(), c.expected);
}

}  // namespace
}  // namespace Engine
