/*
 * Checks the texts and conversions shown to players: money, percentages, shortened names,
 * durations, Unix time and named deadlines. Most cases are tables of inputs with exact expected
 * strings, some run first in the default culture and then again under a German one to separate
 * device-dependent formats from fixed English ones. The current culture is shared state, so a
 * change to it is tied to a scope object. The deadline tests pass their own time to Update
 * wherever exact moments matter.
 */
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "core/base/Culture.h"
#include "core/base/FormatSecondsScript.h"
#include "core/base/StringHelper.h"
#include "core/base/TimeAction.h"
#include "core/base/TimeUtils.h"
#include "core/ui/PivraHelper.h"
#include "core/ui/Utils.h"
#include "core/ui/VexorUtil.h"
#include "engine/platform/Log.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::TimeSpan;
using Vexor::Lib::Culture;
using Vexor::Lib::Helper::PivraHelper;
using Vexor::Utilities::VexorUtil;

namespace {

// Built by hand, so the tests do not depend on the locales installed on the machine. The percent
// pattern has a no-break space before the sign.
Culture GermanCulture() {
    Culture c;
    c.name = "de-DE";
    c.groupSeparator = ".";
    c.decimalSeparator = ",";
    c.percentPattern = "{0}\u00A0%";
    return c;
}

/// Runs a test body in another device culture and restores en-US afterwards.
class CultureScope {
public:
    // Needs a named variable, since a temporary would restore the culture at the end of its own
    // statement. The destructor also runs when an ASSERT leaves the test early. It sets en-US and
    // not the previous culture, so scopes should not be nested.
    explicit CultureScope(Culture c) { Culture::SetCurrent(std::move(c)); }
    ~CultureScope() { Culture::SetCurrent(Culture::EnUS()); }
};

}  // namespace

TEST(FormatTest, ShortMoneyKeepsThreeDigitsCutOff) {
    struct Case {
        int value;
        const char* en;
        const char* de;
    };
    // Digits beyond the third are cut, not rounded: 1239 gives 1.23K, and 999999 stays 999K
    // instead of turning into 1M. Trailing zero decimals are left out, so 12000 is 12K. Negative
    // amounts are not shortened. The last row is the largest 32-bit int.
    const Case cases[] = {
        {999, "999", "999"},          {-5000, "-5000", "-5000"},      {0, "0", "0"},
        {1000, "1K", "1K"},           {1239, "1.23K", "1,23K"},       {9999, "9.99K", "9,99K"},
        {12000, "12K", "12K"},        {99999, "99.9K", "99,9K"},      {100000, "100K", "100K"},
        {999999, "999K", "999K"},     {1234500, "1.23M", "1,23M"},    {10000000, "10M", "10M"},
        {99999999, "99.9M", "99,9M"}, {100000000, "100M", "100M"},    {999999999, "999M", "999M"},
        {1000000000, "1B", "1B"},     {2147483647, "2.14B", "2,14B"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringHelper::ToShortCurrencyFormat(c.value), c.en) << c.value;
    CultureScope german(GermanCulture());
    for (const Case& c : cases) EXPECT_EQ(StringHelper::ToShortCurrencyFormat(c.value), c.de) << c.value;
}

TEST(FormatTest, MoneyUsesTheDeviceCulturesGroupSeparator) {
    struct Case {
        std::int64_t value;
        const char* en;
        const char* de;
    };
    // The smallest 64-bit value has no positive counterpart in the same type, so its row would
    // expose a formatter that simply negates its input.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1234567, "1,234,567", "1.234.567"},
        {-1234, "-1,234", "-1.234"},
        {INT64_MAX, "9,223,372,036,854,775,807", "9.223.372.036.854.775.807"},
        {INT64_MIN, "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringHelper::ToCurrencyFormat(c.value), c.en) << c.value;
    CultureScope german(GermanCulture());
    for (const Case& c : cases) EXPECT_EQ(StringHelper::ToCurrencyFormat(c.value), c.de) << c.value;
}

TEST(FormatTest, FixedNumberTextsStayInEnglishWhateverTheDevice) {
    CultureScope german(GermanCulture());
    // These texts round, unlike the short money format: 1234.567 ends in .57. Separators stay
    // English although the German culture is active.
    EXPECT_EQ(VexorUtil::Decimal2Digit(1234.567), "1,234.57");
    EXPECT_EQ(VexorUtil::Decimal2Digit(-0.5), "-0.50");
    EXPECT_EQ(VexorUtil::Decimal2Digit(0.001), "0.00");
    EXPECT_EQ(VexorUtil::Format(2.5f), "2.50");
    EXPECT_EQ(VexorUtil::LongNumberFormater(1234567890123), "1,234,567,890,123");
    EXPECT_EQ(VexorUtil::Format(std::int64_t{-1000}), "-1,000");
}

TEST(FormatTest, PercentFollowsTheDeviceCulture) {
    EXPECT_EQ(VexorUtil::FormatPercent(0.1234, 2), "12.34%");
    EXPECT_EQ(VexorUtil::FormatPercent(0.5, 0), "50%");
    // The input is a fraction and is multiplied by 100, so 12.5 becomes 1,250.0 with the group
    // separator applied as well.
    EXPECT_EQ(VexorUtil::FormatPercent(12.5, 1), "1,250.0%");
    EXPECT_EQ(VexorUtil::FormatPercent(-0.031, 1), "-3.1%");
    CultureScope german(GermanCulture());
    EXPECT_EQ(VexorUtil::FormatPercent(0.1234, 2), "12,34\u00A0%");
}

TEST(FormatTest, BytesBecomeMegabytes) {
    EXPECT_DOUBLE_EQ(VexorUtil::ConvertBytesToMegabytes(1048576), 1.0);
    // A megabyte is 1024 × 1024 = 1048576 bytes here, and 1572864 is one and a half times that.
    EXPECT_DOUBLE_EQ(VexorUtil::ConvertBytesToMegabytes(1572864), 1.5);
    EXPECT_DOUBLE_EQ(VexorUtil::ConvertBytesToMegabytes(0), 0.0);
}

TEST(FormatTest, LimitNameCutsBySixteenBitUnits) {
    struct Case {
        const char* value;
        int limit;
        const char* replace;
        const char* expected;
    };
    // The limit includes the mark: 8 with ".." leaves 6 units of the name. Cutting already starts
    // when the length equals the limit, so Racer123 becomes Racer1.., while with an empty mark a
    // name of exactly 6 units comes out whole. In the last row the mark alone is longer than the
    // limit and is still returned in full.
    const Case cases[] = {
        {"Racer12345", 8, "..", "Racer1.."},
        {"Racer1", 8, "..", "Racer1"},
        {"Racer1", 6, "", "Racer1"},
        {"Racer123", 8, "..", "Racer1.."},
        {"Nguy\u1EC5n V\u0103n An", 9, "..", "Nguy\u1EC5n .."},  // each Vietnamese letter is one unit
        {"Ace\U0001F3CE\U0001F3CE", 5, "", "Ace\U0001F3CE"},     // a car emoji is two units
        {"Ace\U0001F3CE\U0001F3CE", 4, "", "Ace"},               // never half a character
        {"Racer", 1, "..", ".."},                                // a limit below the mark keeps nothing of the name
    };
    for (const Case& c : cases) EXPECT_EQ(VexorUtil::LimitName(c.value, c.limit, c.replace), c.expected) << c.value << " " << c.limit;
    EXPECT_EQ(VexorUtil::Format(std::string_view("Racer12345"), 8, ".."), "Racer1..");
}

TEST(FormatTest, TimeTexts) {
    const double day = 24 * 3600 * 1000.0;
    // The input is in milliseconds. Whole days are dropped, so one day plus 1:01:01 shows the same
    // as 1:01:01 alone, and 25 hours show as one.
    EXPECT_EQ(VexorUtil::ToTimeString(day + 3600000 + 60000 + 1000), "01:01:01");
    EXPECT_EQ(VexorUtil::ToTimeString(25 * 3600000.0), "01:00:00");
    EXPECT_EQ(VexorUtil::ToTimeString(59999), "00:00:59");

    struct Case {
        float elapsed;
        const char* text;
    };
    // Minutes are not carried into hours, so 6000 seconds read 100:00. Hundredths are cut, which
    // keeps 59.999 from showing as a full minute.
    for (const Case& c : {Case{65.432f, "01:05.43"}, Case{6000.0f, "100:00.00"}, Case{0.0f, "00:00.00"}, Case{59.999f, "00:59.99"}})
        EXPECT_EQ(FormatSecondsScript::FormatSeconds(c.elapsed), c.text) << c.elapsed;

    struct RaceCase {
        double seconds;
        const char* text;
    };
    // The last field is tenths of a second padded to two digits: 65.7 seconds are 1 minute, 5
    // seconds and 7 tenths, written 01:05:07.
    for (const RaceCase& c : {RaceCase{65.7, "01:05:07"}, RaceCase{9.5, "00:09:05"}, RaceCase{600, "10:00:00"}, RaceCase{0, "00:00:00"}})
        EXPECT_EQ(Vexor::Drivora2::Utils::formatTime(c.seconds), c.text) << c.seconds;
}

TEST(FormatTest, UnixSecondsConvertBothWaysIn64Bits) {
    EXPECT_EQ(PivraHelper::ConvertToDateTime(0), DateTime::UnixEpoch());
    EXPECT_EQ(PivraHelper::ConvertToDateTime(0).kind, DateTimeKind::Utc);
    EXPECT_EQ(PivraHelper::ConvertToDateTime(1'700'000'000), DateTime(2023, 11, 14, 22, 13, 20, DateTimeKind::Utc));
    // Includes a moment before 1970 and 2147483648, the first value that no longer fits a signed
    // 32-bit integer.
    for (const std::int64_t s :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-86400}, std::int64_t{2'147'483'648}, std::int64_t{4'102'444'800}})
        EXPECT_EQ(PivraHelper::ConvertToTotalSeconds(PivraHelper::ConvertToDateTime(s)), s) << s;
    // The clock value counts as UTC whatever the kind; fractions are cut toward zero.
    EXPECT_EQ(PivraHelper::ConvertToTotalSeconds(DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Local)), 1);
    // -1.5 seconds becomes -1; rounding down would give -2.
    EXPECT_EQ(PivraHelper::ConvertToTotalSeconds(DateTime::UnixEpoch() - TimeSpan::FromMilliseconds(1500)), -1);
    EXPECT_EQ(PivraHelper::ConvertToDateTime(INT64_MAX).Year(), 9999);  // out of the calendar: its last day
    // A lower bound of 1747483647, so the test relies on the machine's clock being set later than
    // that.
    EXPECT_GT(TimeUtils::GetUnixTime(), 2'147'483'647 - 400'000'000);
}

TEST(FormatTest, DeviceDayAndTimeTexts) {
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const int day = TimeUtils::GetCurrentDayNumber();
    // The range is asserted before day is used as an index, because a value outside 0 to 6 would
    // read past the names. Sunday is 0.
    ASSERT_GE(day, 0);
    ASSERT_LE(day, 6);
    EXPECT_EQ(TimeUtils::GetCurrentDayName(), names[day]);
    EXPECT_TRUE(std::regex_match(TimeUtils::GetCurrentTime(), std::regex("([01][0-9]|2[0-3]):[0-5][0-9]"))) << TimeUtils::GetCurrentTime();
}

TEST(FormatTest, ExpiredDeadlinesRunTheirActionsAndLeave) {
    TimeAction table;
    // A fixed moment handed to Update, so the outcome does not depend on the real clock.
    const DateTime now = DateTime(2026, 12, 27, 12, 0, 0, DateTimeKind::Utc);
    std::string trace;
    table.AddNewTimeElement("quest", {now - TimeSpan::FromSeconds(5), {[&] { trace += "q"; }}});
    // Due exactly at the time of the update, which already counts as expired. Its actions are
    // added afterwards and run in the order of adding.
    table.AddNewTimeElement("event", {now, {}});
    table.AddAction("event", [&] { trace += "e1"; });
    table.AddAction("event", [&] {
        trace += "e2";
        table.AddNewTimeElement("late", {now - TimeSpan::FromSeconds(1), {[&] { trace += "L"; }}});
    });
    table.AddNewTimeElement("offer", {now + TimeSpan::FromSeconds(1), {[&] { trace += "o"; }}});
    // No deadline has this name, so the action is dropped; an x would otherwise appear in the
    // trace.
    table.AddAction("missing", [&] { trace += "x"; });

    table.Update(now);
    EXPECT_EQ(trace, "e1e2q");  // names in order; the deadline added meanwhile waits for the next update
    EXPECT_FALSE(table.ContainNameTime("quest"));
    EXPECT_FALSE(table.ContainNameTime("event"));
    EXPECT_TRUE(table.ContainNameTime("offer"));
    table.Update(now);
    EXPECT_EQ(trace, "e1e2qL");
    // Moves the deadline from one second ahead to now, so the next update runs it.
    table.UpdateTimeEnd("offer", now);
    table.Update(now);
    EXPECT_EQ(trace, "e1e2qLo");
}

TEST(FormatTest, DeadlineNamesAreUnique) {
    LogCapture log;
    TimeAction table;
    table.AddNewTimeElement("box", {DateTime::UtcNow() + TimeSpan::FromHours(1), {}});
    // This one is already an hour overdue. Had it replaced the first, the Update below would have
    // run and removed it, and the name would be gone.
    table.AddNewTimeElement("box", {DateTime::UtcNow() - TimeSpan::FromHours(1), {}});
    EXPECT_TRUE(log.Has(LogLevel::Log, "Can't add new TimeElement because exist a TimeElement with same name"));
    table.Update();
    EXPECT_TRUE(table.ContainNameTime("box"));  // the first one, not yet due, was kept
    table.ForceRemoveTimeElement("box");
    // The first call removes the entry; the second finds nothing and just logs that.
    table.ForceRemoveTimeElement("box");
    EXPECT_TRUE(log.Has(LogLevel::Log, "Can't remove TimeElement because don't exist a TimeElement with name: box"));
}
