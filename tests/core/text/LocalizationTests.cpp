/*
 * Exercises the CSV-backed text lookup end to end: parsing a table, choosing and remembering a
 * language, resolving escapes and placeholders, and pushing the result into labels and pictures.
 * Except where the absent manager is the subject, a test creates a Localization component before
 * it loads a table, because the static calls work through that live object. Loading is when the
 * language is picked, from the stored preference first and from the device language otherwise, so
 * both have to be set up beforehand. Labels and pictures then follow later SetLanguage calls.
 */
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/ContentFolder.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationComponent.h"
#include "core/text/LocalizationTextExtension.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/core/EngineDataTest.h"

using namespace Engine;
using Vexor::Lib::TextAsset;
using Vexor::Utilities::LocalizationImage;
using Vexor::Utilities::LocalizationText;
using Vexor::Utilities::LocalizationTextExtension;
using Vexor::Utilities::TranslateImage;

namespace {

// Each row covers one case: the doubled backslashes put a literal backslash and n into the cell,
// so key_lines stays a single CSV line; key_bad holds an escape that cannot be resolved;
// key_number has empty vn and fr cells and the same placeholder twice; the last row repeats key_1
// to show which duplicate is kept.
const std::string kTable =
    "key,vn,en,fr\n"
    "key_1,Xin chào,Hello,Bonjour\n"
    "key_lines,Một\\nHai,One\\nTwo,Un\\nDeux\n"
    "key_bad,x,bad \\q escape,y\n"
    "key_number,,Wait [number] s or [number] more,\n"
    "key_1,dup,Duplicate,dup\n";

// The text as one quoted CSV cell.
std::string Quoted(const std::string& text) {
    // Inner quotes are doubled as CSV requires, so a"b becomes "a""b". The outer quotes keep
    // commas in the text from splitting the cell.
    std::string cell = "\"";
    for (char c : text) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
    return cell + "\"";
}

// Starts each test with an English device and an empty picture list. The list is static and
// outlives a test, so it is emptied on both sides. Tests that set neither a preference nor a
// device language therefore end up with "en" when the table has that column.
class LocalizationTest : public EngineDataTest {
protected:
    void SetUp() override {
        EngineDataTest::SetUp();
        Application::SetSystemLanguage(SystemLanguage::English);
        LocalizationImage::images.clear();
    }
    void TearDown() override {
        LocalizationImage::images.clear();
        EngineDataTest::TearDown();
    }
    // The component is reached through static calls afterwards, so callers may drop the returned
    // reference.
    static Localization& Manager() { return GameObject::Create("Localization").AddComponent<Localization>(); }
    static void Load(const std::string& table) { Localization::SetLanguageFile(TextAsset{"table", table}); }
    LogCapture log;
};

TEST_F(LocalizationTest, FirstStartPicksTheDeviceLanguageAndRemembersIt) {
    struct Case {
        SystemLanguage device;
        const char* code;
    };
    const Case cases[] = {{SystemLanguage::French, "fr"},   {SystemLanguage::German, "de"},     {SystemLanguage::Portuguese, "pt"},
                          {SystemLanguage::Spanish, "es"},  {SystemLanguage::Vietnamese, "vn"}, {SystemLanguage::Thai, "en"},
                          {SystemLanguage::Japanese, "en"}, {SystemLanguage::English, "en"}};
    Manager();
    for (const Case& c : cases) {
        // Every Load below stores the code it picked. Without this deletion the second case would
        // find "fr" remembered from the first one and ignore the German device.
        Preferences::DeleteKey(Localization::languagePref);
        Application::SetSystemLanguage(c.device);
        // The table does have a th column, yet a Thai device is expected to give "en". The
        // fallback thus comes from how device languages map to codes, not from a column that is
        // absent.
        Load("key,vn,en,fr,de,es,pt,th\nk,1,2,3,4,5,6,7\n");
        EXPECT_EQ(Localization::GetCurrentLanguage(), c.code) << static_cast<int>(c.device);
        EXPECT_EQ(Preferences::GetString(Localization::languagePref), c.code);
    }
}

TEST_F(LocalizationTest, RememberedLanguageWinsOverTheDevice) {
    Manager();
    Application::SetSystemLanguage(SystemLanguage::French);
    // Has to be stored before Load, since that is where the language is chosen.
    Preferences::SetString(Localization::languagePref, "vn");
    Load(kTable);
    EXPECT_EQ(Localization::GetCurrentLanguage(), "vn");
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "Xin chào");
}

TEST_F(LocalizationTest, LooksUpTextsAndKeepsTheFirstRowOfAKey) {
    Manager();
    Load(kTable);
    EXPECT_EQ(Localization::GetLanguageList(), (std::vector<std::string>{"vn", "en", "fr"}));
    // The index counts language columns without the key column: vn is 0, en is 1 and fr is 2.
    EXPECT_EQ(Localization::GetCurrentLanguageIndex(), 1);
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "Hello");
    // Naming a language reads its column directly; the current language is still "en" here.
    EXPECT_EQ(Localization::GetContentOfKey("fr", "key_1", true), "Bonjour");
    EXPECT_EQ(Localization::GetContentOfKey("missing"), "");
    EXPECT_EQ(Localization::GetContentOfKey(""), "");
    // A code without a column, an unknown key and an empty cell, as on the next line, all give the
    // same empty string, so a caller cannot tell them apart by the result.
    EXPECT_EQ(Localization::GetContentOfKey("th", "key_1", true), "");
    EXPECT_EQ(Localization::GetContentOfKey("vn", "key_number", true), "");
}

TEST_F(LocalizationTest, ResolvesEscapesOnlyWhenAskedAndMalformedEscapesGiveEmpty) {
    Manager();
    Load(kTable);
    EXPECT_EQ(Localization::GetContentOfKey("key_lines", true), "One\nTwo");
    EXPECT_EQ(Localization::GetContentOfKey("key_lines", false), "One\\nTwo");
    // One bad escape empties the whole text; the readable part around it is not returned. With
    // escapes off, the same cell comes back unchanged.
    EXPECT_EQ(Localization::GetContentOfKey("key_bad", true), "");
    EXPECT_EQ(Localization::GetContentOfKey("key_bad", false), "bad \\q escape");
}

// Stores each raw sequence in a one-row table and reads it back with escapes resolved. Malformed
// or incomplete sequences give an empty text, except a lone backslash at the end, which is just
// dropped.
TEST_F(LocalizationTest, EscapeSequencesFollowPatternRules) {
    struct Case {
        const char* stored;
        // A std::string rather than a char pointer, because some results contain a zero byte,
        // which would end a C string early. Those rows pass an explicit length, such as 4 for A,
        // NUL, bell and x.
        std::string shown;
    };
    // Octal 101 is 65, the letter A. For \1234 the first three digits give octal 123, which is 83
    // or S, and the 4 stays as text. Control escapes ignore case: \cA gives 1, \cz gives 26 and
    // \c[ gives 27.
    const Case cases[] = {
        {"a\\tb\\rc\\fd\\ve", "a\tb\rc\fd\ve"},
        {"\\a\\b\\e", std::string("\a\b\x1B")},
        {"\\x41\\u00e9\\u4E2D", "Aé中"},
        {"\\101\\0\\7x", std::string("A\0\ax", 4)},
        {"\\400", std::string("\0", 1)},  // the low 8 bits of 0o400
        {"\\1234", "S4"},                 // three octal digits at most
        {"\\cA\\cz\\c[", "\x01\x1A\x1B"},
        {"\\\\ \\\" \\, \\.", "\\ \" , ."},
        {"end\\", "end"},
        {"\\x4", ""},
        {"\\x4g", ""},
        {"\\u12", ""},
        {"\\c1", ""},
        {"\\c", ""},
        {"\\8", ""},
        {"\\_", ""},
        {"\\Q", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        // One manager serves all the cases; each Load replaces the table, so the key k can be
        // reused.
        if (!Localization::Instance()) Manager();
        // Quoting is needed because one case contains both a quote and a comma.
        Load("key,en\nk," + Quoted(c.stored) + "\n");
        EXPECT_EQ(Localization::GetContentOfKey("k", true), c.shown) << c.stored;
    }
}

// Placeholders are applied one after another to the whole text. In the second check [number] first
// becomes [unit] in both places, then [unit] becomes 3. Listed the other way round, [unit] would
// find nothing to replace and remain in the result.
TEST_F(LocalizationTest, FillsEveryOccurrenceOfEachPlaceholderInOrder) {
    Manager();
    Load(kTable);
    EXPECT_EQ(Localization::GetContentOfKey("key_number", Localization::Placeholders{{"[number]", "5"}}), "Wait 5 s or 5 more");
    // A value holding a later placeholder's name is filled too.
    EXPECT_EQ(LocalizationTextExtension::Translate("key_number", {{"[number]", "[unit]"}, {"[unit]", "3"}}), "Wait 3 s or 3 more");
}

TEST_F(LocalizationTest, ReselectingTheCurrentLanguageWritesNoPreferenceAndFiresNoCallback) {
    Manager();
    Load(kTable);
    std::vector<std::string> heard;
    Localization::AddOnLanguageChange([&](const std::string& code) { heard.push_back(code); });
    // Load has already stored "en". Removing it makes a write by the next two calls visible, as
    // the key would then exist again.
    Preferences::DeleteKey(Localization::languagePref);

    EXPECT_TRUE(Localization::SetLanguage("en"));
    // Index 1 is the en column, so this selects the current language a second time, by number.
    EXPECT_TRUE(Localization::SetLanguage(1));
    EXPECT_FALSE(Preferences::HasKey(Localization::languagePref));
    EXPECT_TRUE(heard.empty());

    EXPECT_TRUE(Localization::SetLanguage("fr"));
    EXPECT_EQ(Preferences::GetString(Localization::languagePref), "fr");
    EXPECT_EQ(heard, (std::vector<std::string>{"fr"}));
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "Bonjour");
}

TEST_F(LocalizationTest, RefusesUnknownCodesAndIndexesOutsideTheTable) {
    Manager();
    Load(kTable);
    EXPECT_FALSE(Localization::SetLanguage("th"));
    EXPECT_FALSE(Localization::SetLanguage(-1));
    // Three languages give the indexes 0 to 2, so 3 is the first one past the end. A refused call
    // leaves both the current language and the stored preference as they were.
    EXPECT_FALSE(Localization::SetLanguage(3));
    EXPECT_EQ(Localization::GetCurrentLanguage(), "en");
    EXPECT_EQ(Preferences::GetString(Localization::languagePref), "en");
}

TEST_F(LocalizationTest, RememberedCodeMissingFromTheTableSelectsNothingAndLabelsKeepTheirText) {
    Manager();
    // A remembered code is not replaced by the device language when the table lacks it: the index
    // stays at -1 and lookups give empty, even though the device is English and an en column
    // exists.
    Preferences::SetString(Localization::languagePref, "th");
    Load(kTable);
    EXPECT_EQ(Localization::GetCurrentLanguageIndex(), -1);
    EXPECT_EQ(Localization::GetCurrentLanguage(), "");
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "");

    GameObject& label = GameObject::Create("Label");
    label.AddComponent<Text>().SetText("Authored");
    // The lookup yields an empty text here, and the component then leaves the label alone instead
    // of blanking it.
    label.AddComponent<LocalizationText>().SetKey("key_1");
    EXPECT_EQ(label.GetComponent<Text>()->GetText(), "Authored");
}

TEST_F(LocalizationTest, HeaderCodesAreTrimmedAndTheFirstEmptyLineEndsTheTable) {
    Manager();
    // The text begins with a UTF-8 byte order mark, which must not become part of the first header
    // cell. Header codes and keys lose surrounding spaces and tabs, but values keep theirs, hence
    // " Hello " below. The k ends the last hex escape; a letter from a to f in its place would be
    // read as part of it.
    Load("\xEF\xBB\xBFkey , en ,\tfr\n key_1 , Hello ,Salut\n\nkey_2,Late,Tard\n");
    EXPECT_EQ(Localization::GetLanguageList(), (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), " Hello ");
    EXPECT_EQ(Localization::GetContentOfKey("fr", "key_1", true), "Salut");
    EXPECT_EQ(Localization::GetContentOfKey("key_2"), "");
}

TEST_F(LocalizationTest, MalformedRowIsSkippedWithAWarningAndTheOthersLoad) {
    Manager();
    // The key_2 row has four cells under a three-column header. Rows are counted from 1 with the
    // header included, which makes it row 3 in the warning.
    Load("key,en,fr\nkey_1,One,Un\nkey_2,Two,Deux,Zwei\nkey_3,Three,Trois\n");
    EXPECT_EQ(log.Count(LogLevel::Warning, "key_2"), 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "row 3"));
    EXPECT_EQ(Localization::GetCurrentLanguage(), "en");
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "One");
    EXPECT_EQ(Localization::GetContentOfKey("key_2"), "");
    EXPECT_EQ(Localization::GetContentOfKey("key_3"), "Three");
}

TEST_F(LocalizationTest, OverrideFileReplacesTheBuiltInTableHeaderIncluded) {
    Manager();
    // The first header cell is named differently and the columns are swapped, showing that the
    // first column holds the keys whatever its name and that the file brings its own language
    // order.
    ASSERT_TRUE(DataFiles::WriteText(Localization::overrideFileName, "id,fr,en\nkey_1,Salut,Hi\n"));
    Load(kTable);
    EXPECT_EQ(Localization::GetLanguageList(), (std::vector<std::string>{"fr", "en"}));
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "Hi");
    // The built-in rows are not merged in: a key that the override lacks is simply absent.
    EXPECT_EQ(Localization::GetContentOfKey("key_lines"), "");

    ASSERT_TRUE(DataFiles::Delete(Localization::overrideFileName));
    Load(kTable);
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "Hello");
}

TEST_F(LocalizationTest, MergedTableOverwritesAndReloadingDropsIt) {
    Manager();
    Load(kTable);
    // The added text has no header, so its cells follow the loaded column order: key, vn, en. The
    // fr cell is left out, and key_1 keeps "Bonjour" there. Unlike a duplicate within one table, a
    // merged row replaces the earlier values.
    Localization::AddLanguageFile(TextAsset{"gift", "key_1,Chào,Hey\ngift_1,Quà,Gift\n"});
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "Hey");
    EXPECT_EQ(Localization::GetContentOfKey("gift_1"), "Gift");
    EXPECT_EQ(Localization::GetContentOfKey("fr", "key_1", true), "Bonjour");

    Load(kTable);
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "Hello");
    EXPECT_EQ(Localization::GetContentOfKey("gift_1"), "");
}

TEST_F(LocalizationTest, WithoutAManagerLookupsLogAndGiveEmpty) {
    EXPECT_EQ(Localization::GetContentOfKey("key_1"), "");
    EXPECT_FALSE(Localization::SetLanguage("en"));
    // 0 stands for no registration. The three calls above each report the absent manager, one as
    // an error and two as plain log entries, which gives the counts below.
    EXPECT_EQ(Localization::AddOnLanguageChange([](const std::string&) {}), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Localization did not init"), 1);
    EXPECT_EQ(log.Count(LogLevel::Log, "Localization did not init"), 2);
}

TEST_F(LocalizationTest, TextComponentFollowsLanguageChangesWhileEnabled) {
    Manager();
    Load(kTable);
    GameObject& label = GameObject::Create("Label");
    Text& text = label.AddComponent<Text>();
    text.SetText("Authored");
    LocalizationText& localized = label.AddComponent<LocalizationText>();
    std::vector<std::string> written;
    // Set before the key, so that the first text, written by SetKey itself, is recorded too.
    localized.OnChangeLanguageCallBack = [&](const std::string& t) { written.push_back(t); };
    localized.SetKey("key_lines");
    EXPECT_EQ(text.GetText(), "One\nTwo");

    Localization::SetLanguage("fr");
    EXPECT_EQ(text.GetText(), "Un\nDeux");
    EXPECT_EQ(written, (std::vector<std::string>{"One\nTwo", "Un\nDeux"}));

    // While disabled the label misses the change to vn and keeps the French text; enabling it
    // again fetches the text of the language now current.
    localized.SetEnabled(false);
    Localization::SetLanguage("vn");
    EXPECT_EQ(text.GetText(), "Un\nDeux");
    localized.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "Một\nHai");

    // The flag is followed by two SetKey calls: the unknown key leaves the label as it stands, and
    // the known one writes the cell with its backslash and n unresolved.
    localized.RegexEscape = false;
    localized.SetKey("missing");
    EXPECT_EQ(text.GetText(), "Một\nHai");
    localized.SetKey("key_lines");
    EXPECT_EQ(text.GetText(), "Một\\nHai");
}

TEST_F(LocalizationTest, AddLocalizationComponentReusesTheLabelsComponent) {
    Manager();
    Load(kTable);
    GameObject& label = GameObject::Create("Label");
    Text& text = label.AddComponent<Text>();
    LocalizationTextExtension::AddLocalizationComponent(text, "key_1");
    LocalizationTextExtension::AddLocalizationComponent(text, "key_lines");
    // The second call finds the component added by the first and changes its key. Two components
    // on one label would both write to the same text.
    EXPECT_EQ(label.GetComponents<LocalizationText>().size(), 1u);
    EXPECT_EQ(text.GetText(), "One\nTwo");
}

TEST_F(LocalizationTest, ImageComponentShowsThePictureOfTheLanguageColumn) {
    const Sprite vn = Sprite::Create("vn", 4, 4), en = Sprite::Create("en", 4, 4), fr = Sprite::Create("fr", 4, 4);
    // One entry per language column, in header order, each holding that language's pictures by
    // key. The pictures are in place before the component is added, which shows the en one at once
    // with no SetKey call, so the key starts at 0.
    LocalizationImage::SetImage({TranslateImage{{vn}}, TranslateImage{{en}}, TranslateImage{{fr}}});
    Manager();
    Load(kTable);
    GameObject& picture = GameObject::Create("Picture");
    Image& image = picture.AddComponent<Image>();
    LocalizationImage& localized = picture.AddComponent<LocalizationImage>();
    EXPECT_EQ(image.GetSprite(), en);

    Localization::SetLanguage("fr");
    EXPECT_EQ(image.GetSprite(), fr);
    localized.SetKey(1);  // no second picture: left as it is
    EXPECT_EQ(image.GetSprite(), fr);
}

TEST_F(LocalizationTest, BuiltInTableHoldsEveryLanguageAndTheGamesKeys) {
    Manager();
    ASSERT_TRUE(Localization::LoadBuiltInTable());
    EXPECT_EQ(Localization::GetLanguageList(), (std::vector<std::string>{"vn", "en", "fr", "de", "es", "pt", "th"}));
    for (const char* key : {"key_30", "key_56", "key_115", "key_116", "key_212", "key_213", "key_327", "key_event_notification",
                            "key_force_update", "key_server_maintenance", "key_server_maintenance_reason", "key_serverEvent_error"})
        for (const std::string& lang : Localization::GetLanguageList())
            EXPECT_NE(Localization::GetContentOfKey(lang, key, true), "") << lang << " " << key;
    // Rows that do not fit the header are skipped with a warning, so a count of zero means that
    // none was dropped from the shipped table.
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Localization]"), 0);
}

TEST_F(LocalizationTest, ContentFolderCanBeMovedByTheEnvironment) {
    std::filesystem::create_directories(root.path / "content/strings");
    ASSERT_TRUE(DataFiles::WriteFileAtomic(root.path / "content" / Localization::builtInTablePath, "key,en\nkey_116,Okay\n"));
    ::setenv("DRIVORA_CONTENT_DIR", (root.path / "content").c_str(), 1);
    Manager();
    // The result is kept and checked after the variable is cleared. ASSERT leaves the function on
    // failure, and the changed folder would otherwise carry over into later tests of the same
    // process.
    const bool loaded = Localization::LoadBuiltInTable();
    ::unsetenv("DRIVORA_CONTENT_DIR");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Localization::GetContentOfKey("key_116"), "Okay");

    ::setenv("DRIVORA_CONTENT_DIR", (root.path / "nowhere").c_str(), 1);
    // EXPECT lets the test go on after a failure, so the variable is still cleared.
    EXPECT_FALSE(Localization::LoadBuiltInTable());
    ::unsetenv("DRIVORA_CONTENT_DIR");
    EXPECT_TRUE(log.Has(LogLevel::Error, "[Content]"));
    // The failed load also drops the table read before; "Okay" is not kept as a fallback.
    EXPECT_EQ(Localization::GetContentOfKey("key_116"), "");
}

}  // namespace
