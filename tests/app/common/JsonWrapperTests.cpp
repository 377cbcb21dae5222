// The save files' JSON form, deep copies and the profile ids.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "app/account/SaveDataManager.h"
#include "app/account/UserCarCustomize.h"
#include "app/common/JsonWrapper.h"
#include "app/common/ObjectCopier.h"
#include "engine/platform/DataFiles.h"
#include "tests/support/TempDataFolder.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Vexor::Drivora2::JsonFieldError;
using Vexor::Utilities::JsonFileError;
using Vexor::Utilities::JsonWrapper;

namespace {

// Written as its number, so High becomes 2, but read back from either a number or a member's name
// such as "Off". Sample starts at Low rather than the zero value, so a kept default can be told
// from a zeroed field.
enum class Mode : std::int32_t { Off = 0, Low = 1, High = 2 };

// The non-zero start value lets a test tell an `n` that was absent from one that was read as 0.
struct Inner {
    std::int32_t n = 5;
    static void Fields(auto& self, auto&& field) { field("n", self.n); }
};

/// One member of every kind the save files hold, declared out of alphabetical order.
struct Sample {
    std::int64_t big = 0;
    bool flag = false;
    float ratio = 0.8f;
    std::optional<std::string> name;
    Mode mode = Mode::Low;
    DateTime when;
    std::vector<std::uint8_t> bytes;
    std::vector<Inner> list;
    Inner inner;
    std::string text = "kept";

    // Writing and reading both walk this one list, and `self` is deduced so that a const record
    // can be written through it too. The order of the calls is the order of the keys in the
    // output, which the exact-text test fixes. `text` has to stay last and `ratio` must not be,
    // because other tests search for the closing brace or the comma that follows them.
    static void Fields(auto& self, auto&& field) {
        field("big", self.big);
        field("flag", self.flag);
        field("ratio", self.ratio);
        field("name", self.name);
        field("mode", self.mode);
        field("when", self.when);
        field("bytes", self.bytes);
        field("list", self.list);
        field("inner", self.inner);
        field("text", self.text);
    }
};

}  // namespace

TEST(JsonWrapper, WritesCompactlyInDeclaredOrderWithEveryKindInItsForm) {
    Sample sample;
    sample.big = 9007199254740993LL;  // beyond a double's exact integers
    sample.flag = true;
    sample.mode = Mode::High;
    // The 250 milliseconds come out as ".25": trailing zeros of the fraction are dropped, and the
    // Utc kind adds the "Z".
    sample.when = DateTime(2025, 1, 15, 9, 30, 0, 250, DateTimeKind::Utc);
    // Four bytes make one full base64 group and one padded group: 0, 1, 2 give "AAEC" and 255
    // alone gives "/w==".
    sample.bytes = {0, 1, 2, 255};
    sample.list = {Inner{1}, Inner{2}};
    EXPECT_EQ(JsonWrapper::SerializeObject(sample),
              R"({"big":9007199254740993,"flag":true,"ratio":0.8,"name":null,"mode":2,"when":"2025-01-15T09:30:00.25Z","bytes":"AAEC/w==",)"
              R"("list":[{"n":1},{"n":2}],"inner":{"n":5},"text":"kept"})");
    // Reading the text back covers what the text alone can't show, such as `big` passing through
    // without being rounded to a double.
    const Sample read = JsonWrapper::DeserializeObject<Sample>(JsonWrapper::SerializeObject(sample));
    EXPECT_EQ(read.big, sample.big);
    EXPECT_EQ(read.mode, Mode::High);
    EXPECT_EQ(read.when, sample.when);
    EXPECT_EQ(read.when.kind, DateTimeKind::Utc);
    EXPECT_EQ(read.bytes, sample.bytes);
    EXPECT_EQ(read.list.size(), 2u);
    EXPECT_FALSE(read.name.has_value());
}

TEST(JsonWrapper, FloatsAreWrittenInTheirShortestTextAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The last case adds 0.1f and 0.2f, which lands on the same float as 0.3f, so its shortest
    // text is "0.3" and not a longer run of digits. Whole values keep ".0", which marks them as
    // floats in the file.
    for (const Case& c : {Case{0.8f, "0.8"}, Case{1.0f, "1.0"}, Case{0.0f, "0.0"}, Case{0.21f, "0.21"}, Case{1.0f / 3.0f, "0.33333334"},
                          Case{-2.5f, "-2.5"}, Case{1e-7f, "1e-07"}, Case{16777216.0f, "16777216.0"}, Case{0.1f + 0.2f, "0.3"}}) {
        Sample sample;
        sample.ratio = c.value;
        const std::string text = JsonWrapper::SerializeObject(sample);
        // The trailing comma ends the match at the full number; without it "0.3" would also be
        // found at the start of "0.33333334".
        EXPECT_NE(text.find(std::string("\"ratio\":") + c.text + ","), std::string::npos) << text;
        EXPECT_EQ(JsonWrapper::DeserializeObject<Sample>(text).ratio, c.value) << c.text;
    }
}

TEST(JsonWrapper, DateTimesKeepTheirKind) {
    // Fixes the local offset at five hours behind UTC, so the expected "-05:00" doesn't depend on
    // the machine's time zone.
    Engine::DateTime::SetLocalOffsetForTests(Engine::TimeSpan::FromHours(-5));
    struct Case {
        DateTime when;
        const char* text;
    };
    for (const Case& c :
         {Case{DateTime(2025, 3, 1, 0, 0, 0, DateTimeKind::Local), "2025-03-01T00:00:00-05:00"},
          Case{DateTime(2025, 3, 1, 0, 0, 0, DateTimeKind::Utc), "2025-03-01T00:00:00Z"}, Case{DateTime(), "0001-01-01T00:00:00"}}) {
        Sample sample;
        sample.when = c.when;
        const Sample read = JsonWrapper::DeserializeObject<Sample>(JsonWrapper::SerializeObject(sample));
        // The kind lives in the suffix: an offset for Local, "Z" for Utc, and nothing for a
        // default DateTime. Reading has to restore the kind from that alone.
        EXPECT_EQ(Engine::Json::parse(JsonWrapper::SerializeObject(sample))["when"], c.text);
        EXPECT_EQ(read.when.kind, c.when.kind) << c.text;
        EXPECT_EQ(read.when, c.when) << c.text;
    }
    // The offset is static state, so it is cleared for the tests that follow. The checks above are
    // EXPECTs, which don't return early, so a failed one still reaches this line.
    Engine::DateTime::SetLocalOffsetForTests(std::nullopt);
}

TEST(JsonWrapper, AMissingKeyKeepsTheConstructorsValueAndAnUnknownKeyIsIgnored) {
    // The empty `inner` object is present but has no `n`, so the rule for missing keys must hold
    // inside nested records as well.
    const Sample read = JsonWrapper::DeserializeObject<Sample>(R"({"big":7,"later":{"x":1},"inner":{},"mode":"Off"})");
    EXPECT_EQ(read.big, 7);
    EXPECT_EQ(read.ratio, 0.8f);
    EXPECT_EQ(read.text, "kept");
    EXPECT_EQ(read.inner.n, 5);
    EXPECT_EQ(read.mode, Mode::Off);  // a member's name, as other writers give it
}

TEST(JsonWrapper, TextsAreEscapedAsTheEnginesWriterDoesAndReadBack) {
    // The zero character is appended separately because a literal converted to std::string ends at
    // its first zero. "\x02" and "d" are separate literals because a hex escape would take the "d"
    // as another digit.
    for (const std::string& text : std::vector<std::string>{"plain", "quote\" and back\\slash", "\b\f\n\r\t",
                                                            std::string("\x01\x1f\x7f") + '\0', "caf\xC3\xA9 \xE6\xBC\xA2", "/slash",
                                                            "\tat both ends\n", "a\"\"b\\\\c\x02" "d", ""}) {
        Sample sample;
        sample.text = text;
        const std::string written = JsonWrapper::SerializeObject(sample);
        // `text` is the last field, so the closing brace proves that nothing follows the escaped
        // string.
        EXPECT_NE(written.find("\"text\":" + Engine::DumpJson(Engine::Json(text)) + "}"), std::string::npos) << written;
        EXPECT_EQ(JsonWrapper::DeserializeObject<Sample>(written).text, text);
    }
    Sample sample;
    // 0xFF can't occur in UTF-8. The writer puts U+FFFD in its place, which is the bytes EF BF BD.
    sample.text = "bad \xFF byte";
    EXPECT_NE(JsonWrapper::SerializeObject(sample).find("\"bad \xEF\xBF\xBD byte\""), std::string::npos);  // replaced, never thrown
}

TEST(JsonWrapper, UnknownKeysAreSkippedHoweverDeeplyNested) {
    // Skipping this with one call per level would nest 10000 calls deep. `big` comes after it, so
    // the test also shows that reading resumes at the right place.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const Sample read = JsonWrapper::DeserializeObject<Sample>(R"({"later":)" + deep + R"(,"big":4,"more":{"a":[1,{"b":null}],"c":"x"}})");
    EXPECT_EQ(read.big, 4);
}

TEST(JsonWrapper, TextsThatDoNotReadAsTheRecordAreErrors) {
    struct Case {
        const char* text;
        bool fieldError;  // else not JSON at all
    };
    // The two errors divide the work: JsonFileError means the text can't be parsed, and
    // JsonFieldError means it parsed but doesn't fit the record. 5000000000 belongs to the second
    // kind because it exceeds the 32 bits beneath Mode.
    const Case cases[] = {{"", false},
                          {R"({"big":7,"flag":tr)", false},
                          {"{\"text\":\"caf\xC3\x28\"}", false},  // invalid UTF-8
                          {R"({"big":"seven"})", true},
                          {R"({"big":1.5})", true},
                          {R"({"flag":1})", true},
                          {R"({"ratio":"0.8"})", true},
                          {R"({"mode":"Medium"})", true},
                          {R"({"mode":5000000000})", true},
                          {R"({"when":"yesterday"})", true},
                          {R"({"bytes":"not base64!"})", true},
                          {R"({"list":{"n":1}})", true},
                          {R"({"inner":[1]})", true},
                          {"[1,2]", true},
                          {"null", true}};
    for (const Case& c : cases) {
        if (c.fieldError)
            EXPECT_THROW(JsonWrapper::DeserializeObject<Sample>(c.text), JsonFieldError) << c.text;
        else
            EXPECT_THROW(JsonWrapper::DeserializeObject<Sample>(c.text), JsonFileError) << c.text;
    }
}

class JsonWrapperFileTest : public Engine::Testing::DataFolderTest {};

TEST_F(JsonWrapperFileTest, FilesRoundTripAndErrorsPropagate) {
    const std::filesystem::path path = dataPath / "sample.json";
    EXPECT_THROW(JsonWrapper::LoadJson<Sample>(path), JsonFileError);  // no file
    Sample sample;
    sample.big = 3;
    JsonWrapper::SaveJson(sample, path);
    EXPECT_EQ(JsonWrapper::LoadJson<Sample>(path).big, 3);
    EXPECT_EQ(Engine::DataFiles::ReadText("/sample.json")->front(), '{');  // no byte-order mark

    {
        // The fault lasts as long as this object, so the inner block ends it before the file is
        // loaded again below.
        const Engine::Testing::FailingDataFiles failing("write");
        sample.big = 4;
        EXPECT_THROW(JsonWrapper::SaveJson(sample, path), JsonFileError);
    }
    EXPECT_EQ(JsonWrapper::LoadJson<Sample>(path).big, 3);  // the old file stays whole
}

TEST(ObjectCopier, ClonesAreDeepAndComparedByTheirJson) {
    Vexor::Drivora2::UserCarCustomize look;
    look.rimId = 9;
    look.decal = "[{\"id\":1}]";
    // The clone is a separate object owned by the returned pointer; a null source gives a null
    // clone.
    const std::unique_ptr<Vexor::Drivora2::UserCarCustomize> copy = ObjectCopier::Clone(&look);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &look);
    EXPECT_EQ(copy->rimId, 9);
    EXPECT_EQ(copy->decal, look.decal);
    EXPECT_EQ(ObjectCopier::Clone<Vexor::Drivora2::UserCarCustomize>(nullptr), nullptr);

    Sample a, b;
    a.list = b.list = {Inner{1}};
    EXPECT_TRUE(ObjectCopier::JsonCompare(&a, &b));
    EXPECT_TRUE(ObjectCopier::JsonCompare<Sample>(nullptr, nullptr));
    EXPECT_FALSE(ObjectCopier::JsonCompare<Sample>(&a, nullptr));
    // Each record holds its own vector, so this changes `b` alone and the comparison has to notice
    // a difference inside a list element.
    b.list[0].n = 2;
    EXPECT_FALSE(ObjectCopier::JsonCompare(&a, &b));
}

TEST(SaveDataManager, RandomStringsAreLettersAndDigitsAndFollowTheSeed) {
    Vexor::Drivora2::SaveDataManager::SeedRandom(11);
    const std::string first = Vexor::Drivora2::SaveDataManager::RandomString(16);
    EXPECT_EQ(first.size(), 16u);
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold.
    for (const char c : first) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << first;
    Vexor::Drivora2::SaveDataManager::SeedRandom(11);
    EXPECT_EQ(Vexor::Drivora2::SaveDataManager::RandomString(16), first);
    EXPECT_EQ(Vexor::Drivora2::SaveDataManager::RandomString(0), "");

    // Every character of the 62 turns up, none more than twice as often as another.
    std::map<char, int> counts;
    // 62000 draws over 62 characters average 1000 each, so the floor of 500 leaves wide room for
    // chance. The generator was seeded above, so the counts repeat from run to run.
    for (const char c : Vexor::Drivora2::SaveDataManager::RandomString(62000)) ++counts[c];
    EXPECT_EQ(counts.size(), 62u);
    for (const auto& [c, n] : counts) EXPECT_GT(n, 500) << c;
}
