/*
 * Checks the level, bad-word and text rules of UserDefaultSO, the name generator of GameConfig,
 * and how DataManager fills and queries the configuration root. The plain cases build their data
 * by hand, while the ConfigRootTest cases load animation controllers and string tables through a
 * store made of small bundles. That loading is a routine, so a case starts IEInitAsync, steps
 * frames until a counter or pointer changes, then runs some extra frames to expose a late or
 * repeated callback. The user data, string tables and preferences are reached through process-wide
 * access, so what a case changes there has to be put back. The last case reads the content folder
 * instead of a test store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/account/UserDataManager.h"
#include "app/common/GameConfig.h"
#include "app/content/AddressableLoader.h"
#include "app/content/DataManager.h"
#include "app/time/CoroutineController.h"
#include "core/text/Localization.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Utf8.h"
#include "tests/engine/content/StoreFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Drivora::DataManager;
using Vexor::Drivora::GameConfig;
using Vexor::Drivora::UserDefaultSO;
using Vexor::Drivora2::CharacterConfigSO;
using Vexor::Drivora2::CharacterModelSO;
using Vexor::Drivora2::EGender;
using Vexor::Drivora2::ItemStack;

namespace {

// Builds a table from rows of level, total experience and level-up reward; maxEarnXP is the step
// added for each level past the last row.
UserDefaultSO TableOf(std::vector<Vexor::Drivora::UserLevelXP> rows, std::int64_t maxEarnXP) {
    UserDefaultSO defaults;
    defaults.Array_LevelsXP = std::move(rows);
    defaults.maxEarnXP = maxEarnXP;
    return defaults;
}

// Writes to the profile of the shared UserDataManager, so the value outlives the calling test
// unless it is reset.
void SetLocation(const std::string& location) { Vexor::Drivora2::UserDataManager::Instance().Profile().location = location; }

}  // namespace

TEST(UserDefaultSO, RequiredExperienceFollowsTheTableThenGrowsByMaxEarnXP) {
    const UserDefaultSO defaults = TableOf({{2, 100, {10101, 1000}}, {3, 300, {10102, 20}}}, 500);
    // Level 1 and anything below it cost nothing. Past the table the last row is extended: level 4
    // is 300 + 500 = 800, and level 10 is 300 + 7 * 500 = 3800.
    const std::pair<std::int64_t, std::int64_t> levels[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 100}, {3, 300}, {4, 800}, {10, 3800}};
    for (const auto& [level, xp] : levels) EXPECT_EQ(defaults.GetRequireXP(level), xp) << "level " << level;

    EXPECT_EQ(defaults.GetUserLevelUpReward(1), std::nullopt);
    EXPECT_EQ(defaults.GetUserLevelUpReward(2), (ItemStack{10101, 1000}));
    EXPECT_EQ(defaults.GetUserLevelUpReward(3), (ItemStack{10102, 20}));
    EXPECT_EQ(defaults.GetUserLevelUpReward(7), (ItemStack{10102, 20}));  // beyond the table: the last row's
}

TEST(UserDefaultSO, AnEmptyExperienceTableLogsAnErrorAndGivesNothing) {
    const UserDefaultSO defaults = TableOf({}, 500);
    LogCapture log;
    EXPECT_EQ(defaults.GetRequireXP(1), 0);
    EXPECT_EQ(defaults.GetUserLevelUpReward(1), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // level 1 needs no table
    EXPECT_EQ(defaults.GetRequireXP(5), 0);
    EXPECT_EQ(defaults.GetUserLevelUpReward(5), std::nullopt);
    // The capture counts over its whole life, so the zero check has to come before the level 5
    // calls. Each of those two calls logs one error, which makes 2.
    EXPECT_EQ(log.Count(LogLevel::Error, "experience table is empty"), 2);
}

TEST(UserDefaultSO, TheBadWordFilterActsOnlyForVietnam) {
    UserDefaultSO defaults;
    defaults.BadWordAsset = {"BadWords", "worseword,badword\ntệhại\n"};
    defaults.LoadBadWordAsset();
    // Commas and line breaks both separate words, the trailing break adds no empty word, and the
    // list comes out sorted.
    EXPECT_EQ(defaults.badWords, (std::vector<std::string>{"badword", "tệhại", "worseword"}));
    // An empty string is contained in every text, so a bare substring search would flag even "a
    // fine name". It goes in front so that it is met before the real words.
    defaults.badWords.insert(defaults.badWords.begin(), "");  // an empty cell matches nothing

    const char* texts[] = {"badword", "  my badword!  ", "BADWORD", "TỆHẠI", "a fine name", ""};
    // The location has to equal "Vietnam" exactly: another case, an inner space or a trailing
    // space leaves the filter off, even for listed words.
    for (const char* location : {"", "vietnam", "Viet Nam", "USA", "Vietnam "}) {
        SetLocation(location);
        for (const char* text : texts) EXPECT_FALSE(defaults.HaveBadWord(text)) << "'" << location << "': " << text;
    }

    SetLocation("Vietnam");
    // A listed word counts anywhere inside the text, as in "xtệhạix", but a dot or space within it
    // breaks the match. "TỆHẠI" needs case folding beyond ASCII.
    const std::pair<const char*, bool> cases[] = {
        {"badword", true},   {"  my badword!  ", true}, {"BadWord", true},  // matched whatever the case
        {"BADWORD", true},   {"TỆHẠI", true},           {"xtệhạix", true}, {"b.adword", false},
        {"bad word", false}, {"a fine name", false},    {"", false},
    };
    for (const auto& [text, bad] : cases) EXPECT_EQ(defaults.HaveBadWord(text), bad) << text;
    // EXPECT failures do not leave the test, so this reset is still reached after a mismatch
    // above.
    SetLocation("");
}

TEST(UserDefaultSO, SpecialCharactersGoAndVietnameseLettersStay) {
    // The hyphen, the symbols and the non-Vietnamese ñ are dropped; underscore, dot, space, digits
    // and Ố stay.
    EXPECT_EQ(UserDefaultSO::RemoveSpecialCharacters("a-b_c.d e!@#1Ố€ñ"), "ab_c.d e1Ố");
    // Đ has no Unicode decomposition into D and a mark, so stripping combining marks alone would
    // not turn it into D.
    EXPECT_EQ(UserDefaultSO::utf8Convert("Đường Phố Ñandú"), "Duong Pho Nandu");
    EXPECT_EQ(UserDefaultSO::utf8Convert("a\xCC\x81"), "a");  // a decomposed mark is dropped too
    EXPECT_EQ(Engine::Utf8::Length(UserDefaultSO::VietnameseSigns), 134);
}

TEST(GameConfig, DefaultNamesAreThePrefixAndFiveDigits) {
    const std::regex guest(R"(^Guest-\d{5}$)"), qid(R"(^QID-\d{5}$)");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string name = GameConfig::GetRandomGuestName();
        EXPECT_TRUE(std::regex_match(name, guest)) << name;
        EXPECT_NE(name, "Guest-99999");
        seen.insert(name);
        EXPECT_TRUE(std::regex_match(GameConfig::GetRandomQIDName(), qid));
    }
    // If the five digits are drawn evenly, 200 draws give about 0.2 repeats on average, so 150
    // leaves ample room yet still catches a generator that cycles through few names.
    EXPECT_GT(seen.size(), 150u);
    EXPECT_EQ(GameConfig::RenderCarSize, Engine::Vector2Int(318, 180));
    // Three times the normal size on both axes: 318 * 3 = 954 and 180 * 3 = 540.
    EXPECT_EQ(GameConfig::HighQualityRenderCarSize, Engine::Vector2Int(954, 540));
}

namespace {

/// A model the player may own.
class OwnableModel : public CharacterModelSO {
public:
    // Lets a case decide ownership directly, without preparing user data.
    bool owned = false;
    bool IsUnlocked() const override { return owned; }
};

/// The configuration root on a store built by the test: two animation controllers and the
/// string tables.
class ConfigRootTest : public StoreTest {
protected:
    ConfigRootTest() {
        Engine::Application::SetPersistentDataPath(root / "data");
        Engine::Preferences::ReloadForTests();
        Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
        DataManager::RegisterReaders();
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Engine::GameObject::Create("AddressableLoader").AddComponent<Vexor::Drivora::AddressableLoader>();
        data = &Engine::GameObject::Create("DataManager").AddComponent<DataManager>();
        // Each key inside a bundle matches the name of an entry added below, and that entry names
        // the bundle holding it.
        AddBundle("characters", R"({"AnimF":{"states":["Idle","Pose07"]},"AnimM":{"states":["Idle"]}})");
        // The first table has a column per language, so with English set above key_116 reads "OK".
        // The second has no header row; its third column, "Code", is the one read in English.
        AddBundle("language", R"({"Language":"key,vn,en\nkey_116,Đồng ý,OK\n","LanguageGC":"key_gc,Mã,Code\n"})");
        AddEntry("AnimF", "data", "characters", {"config"}, {{"type", "AnimatorController"}});
        AddEntry("AnimM", "data", "characters", {"config"}, {{"type", "AnimatorController"}});
        AddEntry("Language", "text", "language", {"config"});
        AddEntry("LanguageGC", "text", "language", {"config"});
        OpenFolder();

        female.Gender = EGender::Female;
        female.RefAnimatorController = "AnimF";
        male.Gender = EGender::Male;
        male.RefAnimatorController = "AnimM";
        defaults.RefLanguage = "Language";
        defaults.RefLanguageGC = "LanguageGC";
        defaults.BadWordAsset = {"BadWords", "badword\n"};
        // Two slots here are what make the init case expect two entries in
        // LocalizationImage::images.
        defaults.translateImages.resize(2);
        data->ConfigCharacters = {&female, &male};
        data->DefaultConfig = &defaults;
    }
    // The body runs while the members still exist. DataManager holds raw pointers to female, male
    // and defaults, and the callbacks refer to the counters, so the loop is reset here, before
    // those members are destroyed.
    ~ConfigRootTest() override {
        Engine::Loop::Reset();
        Vexor::Utilities::LocalizationImage::images.clear();
        Vexor::Drivora2::UserDataManager::Instance().Dispose();
        Engine::Preferences::ReloadForTests();
        Engine::Application::ResetForTests();
    }

    /// Adds a model of a rarity to a configuration.
    OwnableModel& Model(CharacterConfigSO& config, std::int32_t id, std::int32_t rarity, bool owned, bool downloaded) {
        auto model = std::make_unique<OwnableModel>();
        model->config = {id, rarity};
        model->owned = owned;
        model->AaData._wasDownloaded = downloaded;
        // Taken before the move, which leaves the local pointer null. The model stays at its heap
        // address, so the reference remains valid when the list grows.
        OwnableModel& added = *model;
        config.List_ConfigModels.push_back(std::move(model));
        return added;
    }

    DataManager* data = nullptr;
    CharacterConfigSO female, male;
    UserDefaultSO defaults;
    int successes = 0, failures = 0;
};

}  // namespace

TEST_F(ConfigRootTest, TheInitSucceedsOnceAfterBothCharacterConfigurationsAndTheLanguage) {
    // Holds back only the language bundle, so both controllers arrive first and a success reported
    // too early would show in the ten frames that follow.
    faults->stall = [](std::string_view bundle) { return bundle == "language"; };
    Vexor::Drivora2::CoroutineController::Start(data->IEInitAsync([&] { ++successes; }, [&] { ++failures; }));
    FramesUntil([&] { return female.AnimatorController && male.AnimatorController; });
    Frames(10);
    EXPECT_EQ(successes, 0);  // the language is still on its way

    faults->stall = {};
    FramesUntil([&] { return successes > 0; });
    Frames(5);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(female.AnimatorController->states, (std::vector<std::string>{"Idle", "Pose07"}));
    ASSERT_TRUE(defaults.LanguageAsset);
    EXPECT_EQ(Localization::GetContentOfKey("key_116"), "OK");
    EXPECT_EQ(defaults.badWords, std::vector<std::string>{"badword"});
    EXPECT_EQ(Vexor::Utilities::LocalizationImage::images.size(), 2u);

    defaults.LoadGCLanguage();
    // This wait relies on an unknown key reading as empty; a lookup that returned the key itself
    // would end it at once.
    FramesUntil([] { return !Localization::GetContentOfKey("key_gc").empty(); });
    EXPECT_EQ(Localization::GetContentOfKey("key_gc"), "Code");
}

TEST_F(ConfigRootTest, AFailingLoadCallsOnFailOnceAndANewRoutineSucceeds) {
    LogCapture log;
    male.RefAnimatorController = "NoSuchController";
    defaults.RefLanguage = "NoSuchTable";
    const Engine::RoutineHandle first =
        Vexor::Drivora2::CoroutineController::Start(data->IEInitAsync([&] { ++successes; }, [&] { ++failures; }));
    // Also waits for the female controller, which shows that the failures of the other loads do
    // not keep it from arriving.
    FramesUntil([&] { return failures > 0 && female.AnimatorController; });
    Frames(10);
    EXPECT_EQ(failures, 1);  // two loads failed, one report
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(first.IsRunning());

    male.RefAnimatorController = "AnimM";
    defaults.RefLanguage = "Language";
    // Runs on the same DataManager after the names are corrected, so a failed attempt must leave
    // nothing that blocks the next. The counters carry on, hence failures stays at 1.
    Vexor::Drivora2::CoroutineController::Start(data->IEInitAsync([&] { ++successes; }, [&] { ++failures; }));
    FramesUntil([&] { return successes > 0; });
    Frames(5);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
}

TEST_F(ConfigRootTest, WithoutTwoCharacterConfigurationsTheInitFailsAtOnce) {
    LogCapture log;
    data->ConfigCharacters = {&female};
    Vexor::Drivora2::CoroutineController::Start(data->IEInitAsync([&] { ++successes; }, [&] { ++failures; }));
    // No frame is stepped after Start, so the routine has to reach this check and report within
    // the Start call itself.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "two character configurations"));
}

TEST_F(ConfigRootTest, CharacterConfigurationsAreFoundByGenderAndTheSelectedOne) {
    EXPECT_EQ(data->GetConfigCharacter(EGender::Female), &female);
    EXPECT_EQ(data->GetConfigCharacter(EGender::Male), &male);
    EXPECT_EQ(data->GetConfigCharacter(EGender::None), nullptr);
    // The selection lives in the shared user data, which the fixture's destructor disposes of.
    Vexor::Drivora2::UserDataManager::Instance().Character().selectGender = EGender::Male;
    EXPECT_EQ(data->GetSelectedConfigCharacter(), &male);
    Vexor::Drivora2::UserDataManager::Instance().Character().selectGender = EGender::None;
    EXPECT_EQ(data->GetSelectedConfigCharacter(), nullptr);
}

TEST_F(ConfigRootTest, ARandomModelIsDrawnAmongThoseOfTheRarityThatPassTheFilters) {
    constexpr std::int32_t kCommon = 1, kRare = 3;
    Model(female, 1, kCommon, false, true);
    Model(female, 2, kRare, true, true);    // owned
    Model(female, 3, kRare, false, false);  // not on the device
    Model(male, 4, kRare, false, true);
    Model(male, 5, kRare, true, false);  // owned and not on the device
    // The pool spans both configurations. For kRare with both filters, 2 and 5 drop out as owned
    // and 3 as not downloaded, which leaves 4.
    const struct {
        std::int32_t rarity;
        bool requireDownloaded, ignoreOwned;
        std::set<std::int32_t> ids;
    } cases[] = {
        {kRare, false, false, {2, 3, 4, 5}}, {kRare, false, true, {3, 4}}, {kRare, true, false, {2, 4}}, {kRare, true, true, {4}},
        {kCommon, true, true, {1}},          {5, false, false, {}},
    };
    for (const auto& c : cases) {
        std::set<std::int32_t> drawn;
        // With four candidates drawn evenly, the chance of missing a given one in 200 draws is
        // 0.75^200, about 1e-25, so comparing the exact set is stable.
        for (int i = 0; i < 200; ++i) {
            const CharacterModelSO* model = data->RandomConfigCharacter(c.rarity, c.requireDownloaded, c.ignoreOwned);
            if (model)
                drawn.insert(model->config.id);
            else
                drawn.insert(-1);
        }
        // A null result is recorded as -1, so an empty pool has to give null on every draw, and
        // one stray null from a filled pool fails the comparison.
        EXPECT_EQ(drawn, c.ids.empty() ? std::set<std::int32_t>{-1} : c.ids)
            << "rarity " << c.rarity << " " << c.requireDownloaded << c.ignoreOwned;
    }
}

TEST(ConfigRootContent, TheBootSceneFillsTheRootFromTheContentFolder) {
    Engine::Loop::Reset();
    DataManager& data = Engine::GameObject::Create("DataManager").AddComponent<DataManager>();
    LogCapture log;
    // The fields are checked right after the call with no frames stepped, so this load has to
    // finish before it returns.
    ASSERT_TRUE(data.LoadBuiltInAssets());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_NE(data.DefaultConfig, nullptr);
    const UserDefaultSO& defaults = *data.DefaultConfig;
    EXPECT_EQ(defaults.MMR, 1000);
    EXPECT_EQ(defaults.GetRequireXP(4), 800);
    EXPECT_EQ(defaults.RefLanguage, "Language");
    EXPECT_EQ(defaults.RefLanguageGC, "LanguageGC");
    EXPECT_FALSE(defaults.BadWordAsset.bytes.empty());
    ASSERT_EQ(data.ConfigCharacters.size(), 2u);
    EXPECT_EQ(data.GetConfigCharacter(EGender::Female)->RefAnimatorController, "CharacterController_Female");
    EXPECT_EQ(data.GetConfigCharacter(EGender::Male)->Array_DefaultModels.size(), 1u);
    EXPECT_FALSE(data.GetConfigCharacter(EGender::Male)->List_ConfigModels.empty());
    Engine::Loop::Reset();
}
