// The room screen's track settings with simulated clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/Localization.h"
#include "engine/objects/Objects.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/RoomStory.h"
#include "multiplayer/ui/TrackSettingWaitRoom.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;

namespace {

/// Three chapters; chapter 0 holds a 1.4 km race at index 4.
class ThreeChapters final : public IRoomStory {
public:
    int currentChapter = 0;
    std::vector<std::string> calls;
    std::vector<RoomStoryChapter> chapters{
        {1, {{"A0", 4000, true}, {"A1", 4000, true}, {"A2", 4000, true}, {"A3", 4000, true}, {"A4", 1400, true}, {"A5", 1800, true}}},
        {2, {{"B0", 1500, false}, {"B1", 3500, true}, {"B2", 5000, true}}},
        {3, {{"C0", 4000, true}, {"C1", 4000, true}, {"C2", 4000, true}}},
    };
    std::vector<RoomStoryChapter> Chapters() override { return chapters; }
    int GetCurrentChapterIndex() override { return currentChapter; }
    void ShowTrack(int chapter, int race) override { calls.push_back("ShowTrack " + std::to_string(chapter) + " " + std::to_string(race)); }
    void AssignTarget(int tutorial, int step, Engine::GameObject* target) override {
        calls.push_back("AssignTarget " + std::to_string(tutorial) + " " + std::to_string(step) + " " + (target ? target->Name() : "none"));
    }
};

class TrackSettingTest : public EngineTest {
protected:
    TrackSettingTest() {
        Engine::Log::SetTerminalOutput(false);
        story = std::make_shared<ThreeChapters>();
        IRoomStory::Install(story);
        portal = &Engine::GameObject::Create("NetworkManager").AddComponent<GameNetPortal>();
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Localization::SetLanguageFile(Vexor::Lib::TextAsset{"table", "key,en\nkey_CHAPTER,Chapter\n"});
        Localization::SetLanguage("en");
        view = &TrackSettingWaitRoom::Build(Engine::GameObject::Create("WaitRoomPanel"));
        view->Start();
    }
    ~TrackSettingTest() override {
        IRoomStory::Install(nullptr);
        Engine::Log::SetTerminalOutput(true);
    }
    void SetPlayers(int players, int spectators = 0) {
        portal->dicUserClient.Clear();
        for (int i = 0; i < players + spectators; ++i) {
            DataGameNetwork record;
            record.isSpectator = i >= players;
            portal->dicUserClient.Set(static_cast<std::uint64_t>(i + 1), record);
        }
    }
    void Receive(int chapter, int race, int laps = 1, int size = 4) {
        TrackDataNetwork data;
        data.chapterIndex = chapter;
        data.raceIndex = race;
        data.loopCount = laps;
        data.totalPlayer = size;
        view->HandleNetworkTrackSetting(data);
    }
    const TrackDataNetwork& Working() const { return *view->settingTrackData; }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text->GetText(); }
    static bool Shown(const Engine::Ref<Engine::Button>& button) { return button->GetGameObject().ActiveSelf(); }

    std::shared_ptr<ThreeChapters> story;
    GameNetPortal* portal = nullptr;
    TrackSettingWaitRoom* view = nullptr;
};

TEST_F(TrackSettingTest, ARaceTooShortForTheLapsIsPassedOverBothWays) {
    struct Case {
        int laps;
        int nextFrom3;
        int previousFrom5;
    };
    // 1.4 km x 2 laps = 2.8 km is skipped; x 3 laps = 4.2 km can be chosen.
    for (const Case& c : {Case{2, 5, 3}, Case{3, 4, 4}}) {
        SCOPED_TRACE(c.laps);
        Receive(0, 3, c.laps);
        view->btnNext->Press();
        EXPECT_EQ(Working().raceIndex, c.nextFrom3);
        Receive(0, 5, c.laps);
        view->btnPrevious->Press();
        EXPECT_EQ(Working().raceIndex, c.previousFrom5);
    }
}

TEST_F(TrackSettingTest, TheRaceButtonsFollowTheChapterLimits) {
    Receive(0, 4, 3);
    ASSERT_TRUE(Shown(view->btnPrevious));
    view->btnPrevious->Press();
    EXPECT_EQ(Working().raceIndex, 3);
    EXPECT_FALSE(Shown(view->btnPrevious));
    view->btnPrevious->Press();  // hidden buttons do not click; the call itself stops as well
    view->OnPreviousClick();
    EXPECT_EQ(Working().raceIndex, 3);

    Receive(1, 0, 2);
    view->btnPrevious->Press();
    EXPECT_EQ(Working().chapterIndex, 0);
    EXPECT_EQ(Working().raceIndex, 5);

    Receive(0, 5, 1);  // the chapter's last race leads to the next chapter, passing the short first race
    view->btnNext->Press();
    EXPECT_EQ(Working().chapterIndex, 1);
    EXPECT_EQ(Working().raceIndex, 1);

    Receive(2, 1);
    EXPECT_TRUE(Shown(view->btnNext));
    view->btnNext->Press();
    EXPECT_EQ(Working().raceIndex, 2);
    EXPECT_FALSE(Shown(view->btnNext));
}

TEST_F(TrackSettingTest, LapsModesAndSizeCycle) {
    SetPlayers(3, 1);
    Receive(0, 0, 1, 6);
    std::vector<int> laps;
    for (int i = 0; i < 3; ++i) view->btnNextLoopCount->Press(), laps.push_back(Working().loopCount);
    for (int i = 0; i < 4; ++i) view->btnPrevLoopCount->Press(), laps.push_back(Working().loopCount);
    EXPECT_EQ(laps, (std::vector<int>{2, 3, 1, 3, 2, 1, 3}));
    EXPECT_EQ(TextOf(view->txtTrackLoop), "3");

    std::vector<std::string> modes;
    view->btnNextGameMode->Press(), modes.push_back(TextOf(view->txtTrackGameMode));
    view->btnPrevGameMode->Press(), modes.push_back(TextOf(view->txtTrackGameMode));
    view->btnNextGameMode->Press(), modes.push_back(TextOf(view->txtTrackGameMode));
    EXPECT_EQ(modes, (std::vector<std::string>{"Knockout", "Normal", "Knockout"}));

    std::vector<int> sizes;
    for (int i = 0; i < 4; ++i) view->btnPrevPlayers->Press(), sizes.push_back(Working().totalPlayer);
    view->btnNextPlayers->Press(), sizes.push_back(Working().totalPlayer);
    EXPECT_EQ(sizes, (std::vector<int>{5, 4, 3, 8, 3}));
    EXPECT_EQ(TextOf(view->txtPlayers), "3/3");
    SetPlayers(1);
    Receive(0, 0, 1, 8);
    view->btnNextPlayers->Press();
    EXPECT_EQ(Working().totalPlayer, 2);
}

TEST_F(TrackSettingTest, TheRedrawWritesChapterLengthNameAndPlayers) {
    SetPlayers(2, 2);
    Receive(0, 5, 3, 4);
    EXPECT_EQ(TextOf(view->txtChapter), "Chapter 01");
    EXPECT_EQ(TextOf(view->txtTrackLength), "5.4 km");
    EXPECT_EQ(TextOf(view->txtInfoLength), "5.4 km");
    EXPECT_EQ(TextOf(view->txtName), "A5");
    EXPECT_EQ(TextOf(view->txtInfoRaceName), "A5");
    EXPECT_EQ(TextOf(view->txtPlayers), "2/4");
    EXPECT_TRUE(view->loopContainer->ActiveSelf());
    Receive(1, 0, 2);
    EXPECT_EQ(TextOf(view->txtTrackLength), "3 km");
    EXPECT_EQ(TextOf(view->txtChapter), "Chapter 02");
    EXPECT_FALSE(view->loopContainer->ActiveSelf());
    EXPECT_EQ(story->calls.back(), "ShowTrack 1 0");
    EXPECT_EQ(story->calls[0], "AssignTarget 104 1 SelectMapButtons");
    EXPECT_EQ(story->calls[1], "AssignTarget 104 2 ModeAndPlayers");
}

TEST_F(TrackSettingTest, AConfirmSendsACopyThatLaterPressesDoNotChange) {
    Receive(2, 0, 1, 4);
    view->btnNextLoopCount->Press();
    view->btnOke->Press();
    EXPECT_EQ(portal->trackData.loopCount, 2);
    EXPECT_EQ(view->trackData->loopCount, 2);
    view->btnNextLoopCount->Press();
    view->btnNext->Press();
    EXPECT_EQ(portal->trackData.loopCount, 2);
    EXPECT_EQ(portal->trackData.raceIndex, 0);
    EXPECT_EQ(view->trackData->loopCount, 2);
    EXPECT_EQ(Working().loopCount, 3);
}

TEST_F(TrackSettingTest, InitStartsFromTheCurrentChapterPastAShortFirstRaceAndSends) {
    story->currentChapter = 1;
    portal->totalPlayer = 5;
    view->Init();
    const TrackDataNetwork expected{1, 1, RacingTrackMode::Normal, 1, 5};
    EXPECT_EQ(*view->trackData, expected);
    EXPECT_EQ(Working(), expected);
    EXPECT_EQ(portal->trackData, expected);
    EXPECT_EQ(TextOf(view->txtName), "B1");
}

TEST_F(TrackSettingTest, SettingsForARaceTheStoryLacksAreLoggedAndThePreviousOnesKept) {
    Receive(0, 2, 2, 4);
    for (auto [chapter, race] : {std::pair{3, 0}, std::pair{1, 3}, std::pair{-1, 0}, std::pair{0, -1}}) {
        Engine::LogCapture log;
        Receive(chapter, race, 3, 6);
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "does not hold"));
        EXPECT_EQ(view->trackData->raceIndex, 2);
        EXPECT_EQ(Working().chapterIndex, 0);
        EXPECT_EQ(TextOf(view->txtName), "A2");
        EXPECT_EQ(TextOf(view->txtTrackLength), "8 km");
    }
}

}  // namespace
