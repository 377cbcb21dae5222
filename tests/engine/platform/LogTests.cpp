/*
 * Checks that one log call reaches the terminal, a handler and the active captures, and what each
 * of them receives. Captures and handlers get the raw text, while the terminal gets it without
 * rich-text tags. Terminal output and the handler are shared by the whole process, so tests that
 * change them put them back before they end.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

TEST(Log, StripRichTextRemovesOnlyKnownTags) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Only known tag names are removed. Bare angle brackets, an unknown tag and a tag that is
    // never closed stay as they are, so ordinary text with comparisons is not damaged.
    const Case cases[] = {
        {"<color=red>Hot</color>", "Hot"},
        {"<color=#ff0000ff>x</color> y", "x y"},
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"<size=20>Big</size>", "Big"},
        {"<b><color=yellow>Nested</color></b>", "Nested"},
        {"speed < 10 and > 5", "speed < 10 and > 5"},
        {"<track>name</track>", "<track>name</track>"},
        {"<color=red unclosed", "<color=red unclosed"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::StripRichText(c.input), c.expected) << c.input;
}

TEST(Log, CaptureRecordsRawTextAndLevel) {
    LogCapture capture;
    // Silences the terminal without affecting the capture, which still has to record the three
    // calls below.
    Log::SetTerminalOutput(false);
    Log::Info("plain {0}", 1);
    Log::Warning("<b>{0}</b> laps", 3);
    Log::Error("<color=red>crash</color>");
    Log::SetTerminalOutput(true);

    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Log);
    EXPECT_EQ(capture.Entries()[1].text, "<b>3</b> laps");
    EXPECT_EQ(capture.Entries()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.Entries()[2].text, "<color=red>crash</color>");
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "laps"));
    EXPECT_FALSE(capture.Has(LogLevel::Error, "laps"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(Log, NestedCapturesBothRecordAndAnEndedOneStops) {
    LogCapture outer;
    {
        // Ends with this block, after which only the outer capture records.
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Count(LogLevel::Log, "both"), 1);
    }
    Log::Info("outer only");
    // The outer capture also saw the entry logged while the inner one was active, which makes two.
    EXPECT_EQ(outer.Count(LogLevel::Log), 2);

    outer.Clear();
    EXPECT_TRUE(outer.Entries().empty());
}

TEST(Log, EachSinkAloneStillGetsEveryEntryAndWithNoneTheLogIsUnobserved) {
    Log::SetTerminalOutput(false);
    // Holds only while no capture or handler is left over from elsewhere, since one sink is enough
    // to make the log observed.
    EXPECT_FALSE(Log::Observed());
    {
        LogCapture capture;
        EXPECT_TRUE(Log::Observed());
        Log::Warning("seen {0}", 1);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "seen 1"), 1);
    }
    EXPECT_FALSE(Log::Observed());
    std::vector<LogEntry> handled;
    // The handler refers to a local vector, so it has to be replaced before the test returns. The
    // previous handler is kept for that purpose.
    Log::Handler previous = Log::SetHandler([&](LogLevel level, const std::string& text) { handled.push_back({level, text}); });
    EXPECT_TRUE(Log::Observed());
    Log::Info("to {0}", "handler");
    Log::Error("and {0}", 2);
    Log::SetHandler(std::move(previous));
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].text, "to handler");
    EXPECT_EQ(handled[1].level, LogLevel::Error);
    EXPECT_EQ(handled[1].text, "and 2");
    Log::SetTerminalOutput(true);
    EXPECT_TRUE(Log::Observed());
}

TEST(Log, TerminalShowsStrippedTextWithLevelPrefixes) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Relies on terminal output being on, which is why the tests above switch it back.
    Log::Info("<b>go</b>");
    Log::Warning("<i>low fuel</i>");
    Log::Error("<color=red>engine failure</color>");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "go\n");
    // Plain entries go to standard output without a prefix. Warnings and errors share standard
    // error, in the order they were logged.
    EXPECT_EQ(err, "[W] low fuel\n[E] engine failure\n");
}

}  // namespace
}  // namespace Engine
