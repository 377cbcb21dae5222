/*
 * Checks the stored preferences through their file: values with their types, damaged files,
 * deletions, a change of data folder and a failed save. Most tests set values, drop the loaded
 * state with ReloadForTests and read again, so the answer has to come from disk. Others write the
 * file first and let the first read load it. The base fixture supplies the data folder in which
 * the file lives.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DataFiles.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public Testing::DataFolderTest {
protected:
    fs::path PrefsFile() const { return dataPath / "prefs" / "preferences.json"; }

    // Puts chosen text in place before the first access, so the test decides what gets loaded.
    // Binary mode keeps line ends as given, which matters when the file is compared byte for byte
    // later.
    void WritePrefsFile(const std::string& text) const {
        fs::create_directories(PrefsFile().parent_path());
        std::ofstream(PrefsFile(), std::ios::binary) << text;
    }

    // The marker makes a missing file show up in a comparison as something other than an empty
    // one.
    std::string ReadPrefsFile() const { return DataFiles::ReadFile(PrefsFile()).value_or("<missing>"); }
};

TEST_F(PreferencesTest, ValuesSurviveAReload) {
    Preferences::SetInt("coins", 1250);
    Preferences::SetFloat("volume", 0.35f);
    Preferences::SetString("driver", "Lê Văn An");

    // No Save call comes before this, so the setters alone must be enough for the values to last.
    // The driver's name also checks that non-ASCII text survives.
    Preferences::ReloadForTests();

    EXPECT_EQ(Preferences::GetInt("coins"), 1250);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.35f);
    EXPECT_EQ(Preferences::GetString("driver"), "Lê Văn An");
}

TEST_F(PreferencesTest, FloatsSurviveAReloadExactly) {
    // JSON has no number for infinity or NaN, so these need a form of their own in the file. The
    // comparison is exact, so the finite values must be written with enough digits.
    const float values[] = {0.1f,
                            -3.5f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        Preferences::SetFloat("f", v);
        Preferences::ReloadForTests();
        EXPECT_EQ(Preferences::GetFloat("f"), v);
    }
    Preferences::SetFloat("f", std::nanf(""));
    Preferences::ReloadForTests();
    // NaN is not equal to itself, so it needs isnan. The default of 1.0 makes a lost key fail here
    // instead of passing by chance.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("f", 1.0f)));
}

TEST_F(PreferencesTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(Preferences::GetInt("none", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("none", "d"), "d");
    EXPECT_FALSE(Preferences::HasKey("none"));
}

TEST_F(PreferencesTest, ReadingWithAnotherTypeGivesTheDefault) {
    Preferences::SetInt("int", 5);
    Preferences::SetFloat("float", 2.5f);
    Preferences::SetString("text", "7");
    // The first pass reads the values as they were set, the second as they were loaded from the
    // file, so the type has to be stored too. Even an int is not given out as a float.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(Preferences::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(Preferences::GetString("int", "d"), "d");
        EXPECT_EQ(Preferences::GetInt("float", -1), -1);
        EXPECT_EQ(Preferences::GetString("float", "d"), "d");
        EXPECT_EQ(Preferences::GetInt("text", -1), -1);
        EXPECT_EQ(Preferences::GetFloat("text", -1.0f), -1.0f);
        Preferences::ReloadForTests();
    }
}

TEST_F(PreferencesTest, StoredInPrefsSubFolderWithTypes) {
    Preferences::SetInt("coins", 5);
    Preferences::SetString("name", "Mai");

    // The preferences file sits in a subfolder so that it does not turn up among the ordinary data
    // files.
    EXPECT_TRUE(DataFiles::ListFiles().empty());
    const auto doc = ParseJson(ReadPrefsFile(), "preferences");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["coins"], Json::parse(R"({"t":"int","v":5})"));
    EXPECT_EQ((*doc)["name"], Json::parse(R"({"t":"string","v":"Mai"})"));
    // No temporary file may remain once the save is done.
    EXPECT_FALSE(fs::exists(PrefsFile().string() + ".tmp"));
}

TEST_F(PreferencesTest, CorruptFileStartsEmptyAndIsKeptUntilTheNextSet) {
    // The closing brace of the outer object is missing, so the text as a whole cannot be parsed.
    const std::string corrupt = R"({"coins": {"t":"int","v":5)";
    WritePrefsFile(corrupt);
    // Created before the first read, because that read loads the file and logs the error.
    LogCapture log;

    EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "preferences.json"));
    // Loading must not overwrite the damaged file. A copy is kept beside it as well, because the
    // next set replaces the original.
    EXPECT_EQ(ReadPrefsFile(), corrupt);
    EXPECT_EQ(DataFiles::ReadFile(PrefsFile().string() + ".bad"), corrupt);

    Preferences::SetInt("gems", 3);
    Preferences::ReloadForTests();
    EXPECT_EQ(Preferences::GetInt("gems"), 3);
    EXPECT_EQ(DataFiles::ReadFile(PrefsFile().string() + ".bad"), corrupt);
}

TEST_F(PreferencesTest, MalformedEntriesAreSkippedAndTheRestKept) {
    // Each bad entry breaks one rule: a text where a number belongs, a value beyond int or float,
    // a fraction for an int, no value, an unknown type, or no type at all. The last one is valid,
    // since a whole number is fine for a float, and it shows that reading goes on after the bad
    // ones.
    WritePrefsFile(R"({
        "good": {"t":"int","v":3},
        "textForInt": {"t":"int","v":"3"},
        "tooBig": {"t":"int","v":10000000000},
        "fractionForInt": {"t":"int","v":1.5},
        "hugeFloat": {"t":"float","v":1e300},
        "noValue": {"t":"string"},
        "unknownType": {"t":"vector","v":[1,2]},
        "bare": 5,
        "alsoGood": {"t":"float","v":2}
    })");
    LogCapture log;

    EXPECT_EQ(Preferences::GetInt("good"), 3);
    EXPECT_EQ(Preferences::GetFloat("alsoGood"), 2.0f);
    for (const char* key : {"textForInt", "tooBig", "fractionForInt", "hugeFloat", "noValue", "unknownType", "bare"}) {
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
        // Each skipped entry is reported with its key, so a lost value can be traced.
        EXPECT_TRUE(log.Has(LogLevel::Error, key)) << key;
    }
}

TEST_F(PreferencesTest, NonObjectFileStartsEmpty) {
    // This is valid JSON, but an array has no keys. It must be treated as a bad file, not read by
    // index.
    WritePrefsFile("[1,2,3]");
    LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("0"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "preferences.json"));
    EXPECT_EQ(ReadPrefsFile(), "[1,2,3]");
}

TEST_F(PreferencesTest, DeletionsSurviveAReload) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    Preferences::ReloadForTests();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));

    // Removing everything has to reach the file too, or the reload would bring "b" back.
    Preferences::DeleteAll();
    Preferences::ReloadForTests();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, ChangingTheDataFolderReadsThatFolder) {
    Preferences::SetInt("coins", 10);
    // The loaded values belong to one folder, so changing the path must drop them and read from
    // the new place. Otherwise coins would still be 10 here, and the 20 set below could end up in
    // the wrong file.
    Application::SetPersistentDataPath(root.path / "other");
    EXPECT_FALSE(Preferences::HasKey("coins"));
    Preferences::SetInt("coins", 20);

    Application::SetPersistentDataPath(dataPath);
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
}

TEST_F(PreferencesTest, FailedSaveKeepsTheFileOnDiskAndReportsIt) {
    Preferences::SetInt("coins", 10);
    {
        // Makes the rename step fail for as long as this object lives. The block ends before the
        // reload, so only the saves inside it are affected.
        const Testing::FailingDataFiles failing("rename");
        LogCapture log;
        Preferences::SetInt("coins", 99);
        EXPECT_FALSE(Preferences::Save());
        EXPECT_TRUE(log.Has(LogLevel::Error, "preferences.json"));
    }
    Preferences::ReloadForTests();
    // The value 99 never reached the disk, and the earlier file must still be whole and readable.
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
}

}  // namespace
}  // namespace Engine
