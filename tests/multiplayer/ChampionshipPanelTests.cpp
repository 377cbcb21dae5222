// The championship screen with simulated presses against the fake backend: the texts, the
// classes, the pager, the reward tiers, the race press with its checks, the start chain and
// the period's re-ask.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "core/text/Localization.h"
#include "engine/time/Time.h"
#include "items/CarConfigSO.h"
#include "items/CarTables.h"
#include "items/CarsSaveData.h"
#include "multiplayer/ui/ChampionshipLobby.h"
#include "multiplayer/ui/ChampionshipPanel.h"
#include "multiplayer/ui/RoomStory.h"
#include "multiplayer/ui/WS_ShadowRace.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::Json;
using Vexor::Drivora::ETier;

namespace {

/// Three chapters numbered 1 to 3; the player's story is at `current`.
class Story final : public IRoomStory {
public:
    // The panel compares the chapter on view with this value before a race starts. At 2 the
    // presses at indexes 0 and 1 go through; the unlock test lowers it to 1 so that index 2 is
    // refused.
    int current = 2;
    std::vector<std::string> tracks;
    std::vector<RoomStoryChapter> Chapters() override {
        // Each race is a name, a length in metres and a flag. Combined with the period's race
        // picks {1, 0, 0}, index 0 shows A1 with 2000 m and index 1 shows B0 with 900 m.
        return {
            {1, {{"A0", 1234.56f, false}, {"A1", 2000, false}}}, {2, {{"B0", 900, false}, {"B1", 3100, true}}}, {3, {{"C0", 4000, true}}}};
    }
    int GetCurrentChapterIndex() override { return current; }
    void ShowTrack(int chapter, int race) override { tracks.push_back(std::to_string(chapter) + "/" + std::to_string(race)); }
};

/// Every call, in order; notices are kept with their confirms, the garage starts when asked.
class Lobby final : public IChampionshipLobby {
public:
    struct Notice {
        std::string text, confirmKey;
        Action onConfirm;
    };
    std::vector<std::string> calls;
    std::vector<Notice> notices;
    // One entry for each opening of the garage, holding the classes it was asked to offer.
    std::vector<std::vector<ETier>> garages;
    std::vector<LeaderBoardItem> rows;
    // The callbacks are held instead of run, so a test decides when the garage's choice or the
    // race load completes and can check the state in between.
    Action start, loaded;

    void ShowBtnRace(bool shown) override { calls.push_back(shown ? "race button shown" : "race button hidden"); }
    // The list is replaced, not appended, so rows holds just the board of the chapter shown last.
    void ShowLeaderBoard(const std::vector<LeaderBoardItem>& list) override { rows = list; }
    // The name repeats the index it was given, which lets the location text prove that the panel
    // passes the zero-based index: "Town 1" goes with "Chapter 02".
    std::string ChapterName(int chapterIndex) override { return "Town " + std::to_string(chapterIndex); }
    void ShowNotice(const std::string& text, const std::string& confirmKey, Action onConfirm) override {
        notices.push_back({text, confirmKey, std::move(onConfirm)});
    }
    void LoadChampion(const std::vector<ETier>& classes, Action onStart) override {
        garages.push_back(classes);
        start = std::move(onStart);
    }
    void ApplyRaceConfig(int chapter, int race) override {
        calls.push_back("config " + std::to_string(chapter) + "/" + std::to_string(race));
    }
    void LoadRace(int chapter, int race, Action onLoaded) override {
        calls.push_back("load " + std::to_string(chapter) + "/" + std::to_string(race));
        loaded = std::move(onLoaded);
    }
    void RaceLoaded(int chapter, int race) override { calls.push_back("loaded " + std::to_string(chapter) + "/" + std::to_string(race)); }
};

class ChampionshipPanelTest : public FacadeTest {
protected:
    ChampionshipPanelTest() {
        // The period and chapter are static and outlive a test, so they are cleared both here and
        // in the destructor. The fakes must be installed before the panel is built and shown,
        // because Show already calls the lobby.
        WS_ShadowRace::Reset();
        IRoomStory::Install(story);
        IChampionshipLobby::Install(lobby);
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        // The rows cover the words that the expected texts use. The [number] in key_unlock_car is
        // a placeholder, which the unlock test expects to find replaced. Confirm keys such as
        // key_116 need no row, as the lobby records them untranslated.
        Localization::SetLanguageFile(Vexor::Lib::TextAsset{"table",
                                                            "key,en\n"
                                                            "key_459,Ends in time name\nkey_hour,hour\nkey_hours,hours\n"
                                                            "key_minute,minute\nkey_minutes,minutes\nkey_Class,Class\n"
                                                            "key_CHAPTER,Chapter\nkey_Track_length,Length\nkey_location,Place\n"
                                                            "key_players,Players\nkey_unlock_car,Reach chapter [number] first\n"
                                                            "key_shadow_change_car,Change car\nkey_broken_popup,Broken car\n"});
        Localization::SetLanguage("en");
        game = &Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
        for (ETier tier : {ETier::D, ETier::C, ETier::B, ETier::A, ETier::S}) {
            Vexor::Drivora::CarTierConfig row;
            row.Tier = tier;
            tiers.Array_Tiers.push_back(row);
        }
        // Class B is allowed at index 1 (D, C, B) but not at index 0 (D, C). A test that wants to
        // race at index 0 therefore has to change the class first.
        cars.AddCar(std::make_unique<Vexor::Drivora::SpecificCarSO>(12)).CarsConfig.tier = ETier::B;
        Profile().selectCarId = 12;
        CarsSaveData::Instance().GetCarDatabyID(12);
        // The period is in place before Show, so the screen has data without asking the server.
        // 7500 seconds are 2 hours and 5 minutes exactly.
        WS_ShadowRace::championshiopData = Period(7500);
        panel = &ChampionshipPanel::Build(Engine::GameObject::Create("ChampionshipPanel"));
        panel->Show();
    }
    ~ChampionshipPanelTest() override {
        // Installing null drops the reference held by the static slot, so the next test does not
        // meet this test's fakes.
        IRoomStory::Install(nullptr);
        IChampionshipLobby::Install(nullptr);
        WS_ShadowRace::Reset();
    }
    /// A period of the three chapters with races 1, 0 and 0; chapter 1's board has one row.
    static ChampionshipData Period(std::int64_t remaining) {
        ChampionshipData data;
        data.remaningTime = remaining;
        // Races and boards are both indexed by chapter from zero, so the two lists need one entry
        // for each chapter of the story. The only board row is at index 1.
        data.trackIndexArr = {1, 0, 0};
        data.leaderBoard = {{}, {{1, "g", "Gi", "VN", "10", 2, 61.5f}}, {}};
        return data;
    }
    // The same period as the server would answer it, with empty boards. The keys must keep the
    // spelling of the data's fields, "remaningTime" included.
    static Json PeriodJson(std::int64_t remaining) {
        return {{"remaningTime", remaining},
                {"day", 1},
                {"trackIndexArr", {1, 0, 0}},
                {"leaderBoard", {Json::array(), Json::array(), Json::array()}}};
    }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text->GetText(); }
    std::string TopLabel() { return panel->btnTop->GetGameObject().GetComponentInChildren<Engine::Text>()->GetText(); }
    // Changes the class in the shared car table itself, so the next press of the race button sees
    // it without the car being selected again.
    void SelectedCarTier(ETier tier) { cars.GetCarByID(12)->CarsConfig.tier = tier; }
    // The count runs from the start of the test. To measure a later stretch, take the value first
    // and compare with it.
    int Asks() { return static_cast<int>(server.EventsNamed("championship_getInfo").size()); }

    // Members are initialised before the constructor body runs, so the fakes and tables exist when
    // it installs and fills them. The tests keep their own reference to read the records.
    std::shared_ptr<Story> story = std::make_shared<Story>();
    std::shared_ptr<Lobby> lobby = std::make_shared<Lobby>();
    Vexor::Drivora::CarTierSO tiers;
    Vexor::Drivora::CarConfigSO cars;
    Vexor::Drivora::GameManager* game = nullptr;
    ChampionshipPanel* panel = nullptr;
};

}  // namespace

TEST_F(ChampionshipPanelTest, TimeLeftShowsHoursAndMinutesWithTheirWords) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 3660 seconds are 1 hour and 1 minute, and both words turn singular; zero takes the plural.
    // Seconds are cut off, not rounded, so 59 gives 00 minutes, and a negative time is shown as
    // zero.
    for (const Case& c : {Case{7500, "Ends in   02 HOURS 05 MINUTES"}, Case{3660, "Ends in   01 HOUR 01 MINUTE"},
                          Case{59, "Ends in   00 HOURS 00 MINUTES"}, Case{-3, "Ends in   00 HOURS 00 MINUTES"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChampionshipPanel::TimeLeftText(c.seconds), c.text);
    }
    panel->ShowUI(0);
    EXPECT_EQ(TextOf(panel->txtTimeEnd), "Ends in   02 HOURS 05 MINUTES");
    // The start lies exactly on a minute, so one second less is enough: 7499 seconds are 2 hours,
    // 4 minutes and 59 seconds, shown as 04.
    Frames(61);  // the count runs in game time
    EXPECT_EQ(TextOf(panel->txtTimeEnd), "Ends in   02 HOURS 04 MINUTES");
}

TEST_F(ChampionshipPanelTest, AChapterShowsItsRaceTextsClassesAndBoard) {
    panel->ShowUI(1);
    EXPECT_EQ(panel->curChapterIndex, 1);
    // The race comes from the period, not from the player's progress: the pick at index 1 is 0,
    // hence track "1/0" and mission B0.
    EXPECT_EQ(story->tracks, (std::vector<std::string>{"1/0"}));
    EXPECT_EQ(TextOf(panel->txtClass), "Class:  <color=#00CE6B>D,C,B</color>");
    EXPECT_EQ(TextOf(panel->txtChapter), "Chapter 02");
    EXPECT_EQ(TextOf(panel->txtMission), "B0");
    EXPECT_EQ(TextOf(panel->txtLength), "Length <color=#00CE6B>900.0 m </color>");
    EXPECT_EQ(TextOf(panel->txtLocation), "Place:  <color=#00CE6B>Town 1</color>");
    EXPECT_EQ(TextOf(panel->txtPlayer), "Players:  <color=#00CE6B>8</color>");
    ASSERT_EQ(lobby->rows.size(), 1u);
    EXPECT_EQ(lobby->rows[0].uid, "g");

    panel->ShowUI(0);
    // The pick at index 0 is 1, so this is A1. Its 2000 m also shows the thousands separator,
    // which 900 m cannot.
    EXPECT_EQ(TextOf(panel->txtLength), "Length <color=#00CE6B>2,000.0 m </color>");
    EXPECT_EQ(TextOf(panel->txtClass), "Class:  <color=#00CE6B>D,C</color>");

    panel->ShowUI(3);  // beyond the story: nothing changes
    // Three chapters give the indexes 0 to 2. Index 3 is ignored as a whole, so the chapter and
    // the texts of the last valid call stay.
    EXPECT_EQ(panel->curChapterIndex, 0);
    EXPECT_EQ(TextOf(panel->txtMission), "A1");
}

TEST_F(ChampionshipPanelTest, ClassesFollowTheChapterNumber) {
    // The key is the chapter number counted from 1, so the panel's index 0 uses row 1. Numbers
    // outside 1 to 6 give an empty list, and 5 and 6 share the same classes.
    const std::vector<std::pair<int, std::vector<ETier>>> table = {
        {0, {}},
        {1, {ETier::D, ETier::C}},
        {2, {ETier::D, ETier::C, ETier::B}},
        {3, {ETier::C, ETier::B}},
        {4, {ETier::B, ETier::A}},
        {5, {ETier::A, ETier::S}},
        {6, {ETier::A, ETier::S}},
        {7, {}},
    };
    for (const auto& [chapter, classes] : table) EXPECT_EQ(ChampionshipPanel::getClassRequire(chapter), classes) << chapter;
}

TEST_F(ChampionshipPanelTest, PagingWrapsAtBothEnds) {
    panel->ShowUI(2);
    // With three chapters, next from index 2 wraps to 0 and previous from 0 wraps back to 2.
    // OnBack then steps down to 1, just as previous would.
    panel->btnNext->Press();
    EXPECT_EQ(panel->curChapterIndex, 0);
    panel->btnPrevious->Press();
    EXPECT_EQ(panel->curChapterIndex, 2);
    panel->OnBack();
    EXPECT_EQ(panel->curChapterIndex, 1);
}

TEST_F(ChampionshipPanelTest, TheTierButtonCyclesLabelsAndRewards) {
    panel->ShowUI(0);
    EXPECT_EQ(TopLabel(), "Top 10");
    EXPECT_EQ(TextOf(panel->txtRWCoin), "20000");
    EXPECT_EQ(TextOf(panel->txtRWDiamond), "20");
    // Three presses return to the first tier. Coins fall to 0 only at "Top 20+", while the keys
    // stay at 100 for each tier.
    const std::vector<std::pair<std::string, std::string>> cycle = {{"Top 20", "20000"}, {"Top 20+", "0"}, {"Top 10", "20000"}};
    for (const auto& [label, coins] : cycle) {
        panel->btnTop->Press();
        EXPECT_EQ(TopLabel(), label);
        EXPECT_EQ(TextOf(panel->txtRWCoin), coins);
        EXPECT_EQ(TextOf(panel->txtRWKey), "100");
    }
    // One more press leaves the tier at "Top 20", away from the starting value, so that a reset on
    // reopening would be noticed.
    panel->btnTop->Press();
    panel->Hide();
    panel->Show();
    panel->ShowUI(0);
    EXPECT_EQ(TopLabel(), "Top 20");  // kept when the screen opens again
    // The three entries come from the fixture's Show, then Hide, then the second Show. The lobby's
    // race button is hidden while this screen is open, and ShowUI does not touch it.
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"race button hidden", "race button shown", "race button hidden"}));
}

TEST_F(ChampionshipPanelTest, AChapterBeyondTheStoryAsksToUnlockIt) {
    story->current = 1;
    panel->ShowUI(2);
    panel->btnRace->Press();
    ASSERT_EQ(lobby->notices.size(), 1u);
    EXPECT_EQ(lobby->notices[0].text, "Reach chapter 2 first");
    EXPECT_EQ(lobby->notices[0].confirmKey, "key_116");
    // The chapter check comes before the press changes the game, so a refused press must leave the
    // play mode alone.
    EXPECT_NE(game->ModePlay, Vexor::Drivora::EModePlay::Shadow);
    // Requests travel asynchronously. Without waiting for them to finish, "(not sent)" could pass
    // simply because the check ran too early.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("championship_raceMap"), "(not sent)");
}

TEST_F(ChampionshipPanelTest, ACarOfAnotherClassGoesToTheChampionshipGarage) {
    SelectedCarTier(ETier::A);
    panel->ShowUI(1);
    panel->btnRace->Press();
    // Mode and chapter are set even though the class check then stops the press. The garage opens
    // only once the notice is confirmed.
    EXPECT_EQ(game->ModePlay, Vexor::Drivora::EModePlay::Shadow);
    EXPECT_EQ(game->ChapterIndex, 1);
    ASSERT_EQ(lobby->notices.size(), 1u);
    EXPECT_EQ(lobby->notices[0].text, "Change car");
    EXPECT_TRUE(lobby->garages.empty());
    lobby->notices[0].onConfirm();
    ASSERT_EQ(lobby->garages.size(), 1u);
    EXPECT_EQ(lobby->garages[0], (std::vector<ETier>{ETier::D, ETier::C, ETier::B}));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("championship_raceMap"), "(not sent)");

    SelectedCarTier(ETier::C);  // the garage's choice starts the race
    lobby->start();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("championship_raceMap"), R"(["championship_raceMap",{"uid":"u1","chapterIndex":1,"trackIndex":0}])");
}

TEST_F(ChampionshipPanelTest, ABrokenCarShowsItsNoticeThenTheGarage) {
    // The car is class B, which index 1 accepts, so the zero durability of its parts is the only
    // thing that can stop this press.
    for (auto& part : CarsSaveData::Instance().GetCarDatabyID(12).DataRepair.ArrayItems()) part.Durability = 0.0f;
    panel->ShowUI(1);
    panel->btnRace->Press();
    ASSERT_EQ(lobby->notices.size(), 1u);
    EXPECT_EQ(lobby->notices[0].text, "Broken car");
    lobby->notices[0].onConfirm();
    ASSERT_EQ(lobby->garages.size(), 1u);
    EXPECT_EQ(lobby->garages[0], (std::vector<ETier>{ETier::D, ETier::C, ETier::B}));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("championship_raceMap"), "(not sent)");
}

TEST_F(ChampionshipPanelTest, TheStartChainLoadsTheRaceAndLogsItsStart) {
    Answer("championship_raceMap", {{"listShadow", Json::array()}});
    // Index 0 accepts D and C, so the default class B would end in the change-car notice and the
    // chain would never begin.
    SelectedCarTier(ETier::D);
    panel->ShowUI(0);
    panel->btnRace->Press();
    // The load follows the server's answer to the race map, so it has to be awaited. The race is 1
    // because the period picks it for index 0.
    ASSERT_TRUE(Run([&] { return !lobby->calls.empty() && lobby->calls.back() == "load 0/1"; }));
    EXPECT_EQ(game->RaceTrackIndex, 1);
    EXPECT_EQ(game->CarId, 12);
    EXPECT_EQ(WS_ShadowRace::curChapterIndex, 0);
    // The load ends only when the test says so. RaceLoaded and the start log must come after this
    // call, not before it.
    lobby->loaded();
    EXPECT_EQ(lobby->calls.back(), "loaded 0/1");
    ASSERT_TRUE(Run([&] { return Sent("writeLog").find("Start championship: C0 - M1") != std::string::npos; }));

    // The earlier records are removed so that an empty list proves the refused press neither
    // applied a config nor loaded a race.
    lobby->calls.clear();
    Refuse("championship_raceMap", 500);  // a failed race map ends the press
    panel->btnRace->Press();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(lobby->calls.empty());
}

TEST_F(ChampionshipPanelTest, APeriodAnsweredAsEndedIsAskedAtMostOnceEveryTenSeconds) {
    Answer("championship_getInfo", PeriodJson(0));
    WS_ShadowRace::championshiopData = Period(0);
    panel->ShowUI(0);
    const double until = Engine::Time::UnscaledTime() + 35.0;
    ASSERT_TRUE(Run([&] { return Engine::Time::UnscaledTime() >= until; }, 30.0));
    ASSERT_TRUE(Settle());
    // With ten seconds between asks, 35 seconds hold at most four, at about 0, 10, 20 and 30.
    // Three are accepted in case the first one comes late.
    EXPECT_GE(Asks(), 3);
    EXPECT_LE(Asks(), 4);

    Answer("championship_getInfo", PeriodJson(3660));  // a period with time left stops the asks
    const int asked = Asks();
    const double later = Engine::Time::UnscaledTime() + 25.0;
    ASSERT_TRUE(Run([&] { return Engine::Time::UnscaledTime() >= later; }, 30.0));
    ASSERT_TRUE(Settle());
    // One more ask may be needed to fetch the new answer. After that, 25 further seconds would
    // show at least one extra ask if the repeats had not stopped.
    EXPECT_LE(Asks(), asked + 1);
    // The stored period keeps the answered value; the countdown on the screen does not write back
    // to it.
    EXPECT_EQ(WS_ShadowRace::championshiopData->remaningTime, 3660);
}

TEST_F(ChampionshipPanelTest, AHiddenScreenDoesNotAskWhenThePeriodEnds) {
    WS_ShadowRace::championshiopData = Period(1);
    panel->ShowUI(0);
    panel->btnClose->Press();
    EXPECT_FALSE(panel->Showed());
    // The period has one second left and 180 frames run well past its end, so the count of zero is
    // due to the closed screen and not to time still remaining.
    Frames(180);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Asks(), 0);
}
