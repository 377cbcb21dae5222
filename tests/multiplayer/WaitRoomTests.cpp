// The room screen's track settings with simulated clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/UserDataManager.h"
#include "app/content/DataManager.h"
#include "core/text/Localization.h"
#include "engine/objects/Objects.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/LocalPlayer.h"
#include "multiplayer/ui/ChatBoxes.h"
#include "multiplayer/ui/PlayerSlots.h"
#include "multiplayer/ui/RoomStory.h"
#include "multiplayer/ui/TrackSettingWaitRoom.h"
#include "multiplayer/ui/WaitRoomPanel.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;

namespace {

/// Three chapters; chapter 0 holds a 1.4 km race at index 4.
class ThreeChapters final : public IRoomStory {
public:
    // Counts from 0, while the number stored in a chapter counts from 1: index 1 is shown as
    // "Chapter 02".
    int currentChapter = 0;
    // Keeps the calls in order from the fixture's setup onwards. Nothing clears it, so the first
    // entries are the view's AssignTarget calls and back() is the latest one.
    std::vector<std::string> calls;
    // Each race holds its name, its length in metres and whether it offers laps. A4, A5 and B0 are
    // the short ones the skipping tests depend on, and B0 is the one race without laps. Changing a
    // length can change which race a press lands on.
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

// Builds the settings view alone, without a server or the room panel around it. Tests feed it
// settings through Receive, press its buttons and read back its working copy, its texts and the
// portal.
class TrackSettingTest : public EngineTest {
protected:
    TrackSettingTest() {
        Engine::Log::SetTerminalOutput(false);
        story = std::make_shared<ThreeChapters>();
        // The story goes in before the view is built, because setting up the view already calls
        // it: the AssignTarget lines come from there. The language table is loaded early as well,
        // so that "Chapter" is there for the texts.
        IRoomStory::Install(story);
        portal = &Engine::GameObject::Create("NetworkManager").AddComponent<GameNetPortal>();
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        Localization::SetLanguageFile(Vexor::Lib::TextAsset{"table", "key,en\nkey_CHAPTER,Chapter\n"});
        Localization::SetLanguage("en");
        view = &TrackSettingWaitRoom::Build(Engine::GameObject::Create("WaitRoomPanel"));
        view->Start();
    }
    // The installed story and the log switch outlive the fixture, so both are put back for the
    // tests that follow.
    ~TrackSettingTest() override {
        IRoomStory::Install(nullptr);
        Engine::Log::SetTerminalOutput(true);
    }
    // Replaces the whole user table. The first entries play and the rest watch: SetPlayers(3, 1)
    // gives ids 1 to 3 as players and id 4 as a spectator.
    void SetPlayers(int players, int spectators = 0) {
        portal->dicUserClient.Clear();
        for (int i = 0; i < players + spectators; ++i) {
            DataGameNetwork record;
            record.isSpectator = i >= players;
            portal->dicUserClient.Set(static_cast<std::uint64_t>(i + 1), record);
        }
    }
    // Enters through the handler for settings from the network, so the given race is taken as it
    // is, even one the buttons would pass over. The mode keeps its default.
    void Receive(int chapter, int race, int laps = 1, int size = 4) {
        TrackDataNetwork data;
        data.chapterIndex = chapter;
        data.raceIndex = race;
        data.loopCount = laps;
        data.totalPlayer = size;
        view->HandleNetworkTrackSetting(data);
    }
    // The copy the buttons edit. The view's trackData holds the confirmed settings and changes
    // only on a confirm, an Init or a received setting.
    const TrackDataNetwork& Working() const { return *view->settingTrackData; }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text->GetText(); }
    static bool Shown(const Engine::Ref<Engine::Button>& button) { return button->GetGameObject().ActiveSelf(); }

    std::shared_ptr<ThreeChapters> story;
    GameNetPortal* portal = nullptr;
    TrackSettingWaitRoom* view = nullptr;
};

TEST_F(TrackSettingTest, ARaceTooShortForTheLapsIsPassedOverBothWays) {
    // The expected values are race indices: where "next" lands from race 3 and where "previous"
    // lands from race 5. Race 4 lies between them, so it is either chosen in both directions or in
    // neither.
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
    // Three laps make race 4 long enough to stay in play. Going back in chapter 0 ends at race 3
    // although races 0 to 2 exist, so one press reaches the limit and hides the button.
    Receive(0, 4, 3);
    ASSERT_TRUE(Shown(view->btnPrevious));
    view->btnPrevious->Press();
    EXPECT_EQ(Working().raceIndex, 3);
    EXPECT_FALSE(Shown(view->btnPrevious));
    view->btnPrevious->Press();  // hidden buttons do not click; the call itself stops as well
    view->OnPreviousClick();
    EXPECT_EQ(Working().raceIndex, 3);

    // Going back from the first race of chapter 1 crosses into chapter 0 and lands on its last
    // race. At two laps A5 measures 1.8 x 2 = 3.6 km, long enough to be chosen.
    Receive(1, 0, 2);
    view->btnPrevious->Press();
    EXPECT_EQ(Working().chapterIndex, 0);
    EXPECT_EQ(Working().raceIndex, 5);

    Receive(0, 5, 1);  // the chapter's last race leads to the next chapter, passing the short first race
    view->btnNext->Press();
    EXPECT_EQ(Working().chapterIndex, 1);
    EXPECT_EQ(Working().raceIndex, 1);

    // Chapter 2 is the last one, so its final race, index 2, has no successor and the "next"
    // button disappears there.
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
    // The comma operator finishes the press before the value is read. From 1 lap three steps
    // forward give 2, 3 and 1; four steps back then give 3, 2, 1 and 3, so the count wraps within
    // 1 to 3 both ways.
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
    // The size cannot drop below the number of players present, and the spectator does not count.
    // From 6 the steps give 5, 4 and 3, then wrap to the upper limit 8; one step forward wraps
    // back to 3.
    for (int i = 0; i < 4; ++i) view->btnPrevPlayers->Press(), sizes.push_back(Working().totalPlayer);
    view->btnNextPlayers->Press(), sizes.push_back(Working().totalPlayer);
    EXPECT_EQ(sizes, (std::vector<int>{5, 4, 3, 8, 3}));
    EXPECT_EQ(TextOf(view->txtPlayers), "3/3");
    // With a single player the lower limit is 2 rather than 1, so stepping on from 8 gives 2.
    SetPlayers(1);
    Receive(0, 0, 1, 8);
    view->btnNextPlayers->Press();
    EXPECT_EQ(Working().totalPlayer, 2);
}

TEST_F(TrackSettingTest, TheRedrawWritesChapterLengthNameAndPlayers) {
    SetPlayers(2, 2);
    // The shown length is the race times its laps: 1800 m x 3 = 5.4 km. The later 1500 m x 2 gives
    // "3 km", with no trailing decimal. The two spectators are left out of "2/4".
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
    // B0 offers no laps, so the lap controls are hidden for it, yet the two laps received still
    // count in its length.
    EXPECT_FALSE(view->loopContainer->ActiveSelf());
    EXPECT_EQ(story->calls.back(), "ShowTrack 1 0");
    EXPECT_EQ(story->calls[0], "AssignTarget 104 1 SelectMapButtons");
    EXPECT_EQ(story->calls[1], "AssignTarget 104 2 ModeAndPlayers");
}

TEST_F(TrackSettingTest, AConfirmSendsACopyThatLaterPressesDoNotChange) {
    Receive(2, 0, 1, 4);
    view->btnNextLoopCount->Press();
    view->btnOke->Press();
    // The confirm hands over 2 laps. The later presses move the working copy to 3 laps and another
    // race, and both the portal and the view's confirmed settings must stay at 2 laps. If either
    // shared an object with the working copy, it would change along with it.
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
    // Init takes the room size from the portal and the chapter from the story. At one lap B0 is
    // only 1.5 km and is passed over, so the start is race 1 of chapter 1, with size 5.
    portal->totalPlayer = 5;
    view->Init();
    const TrackDataNetwork expected{1, 1, RacingTrackMode::Normal, 1, 5};
    EXPECT_EQ(*view->trackData, expected);
    EXPECT_EQ(Working(), expected);
    // Init also sends: the portal holds the same settings without a press of the confirm button.
    EXPECT_EQ(portal->trackData, expected);
    EXPECT_EQ(TextOf(view->txtName), "B1");
}

TEST_F(TrackSettingTest, SettingsForARaceTheStoryLacksAreLoggedAndThePreviousOnesKept) {
    Receive(0, 2, 2, 4);
    // The pairs lie just outside the story: chapter 3 is one past the last, race 3 is one past the
    // end of chapter 1, and the other two are negative.
    for (auto [chapter, race] : {std::pair{3, 0}, std::pair{1, 3}, std::pair{-1, 0}, std::pair{0, -1}}) {
        Engine::LogCapture log;
        // Laps and size differ from the kept settings so that a partial update would show. The
        // length must remain 4 km x 2 = 8 km and not become 12 km.
        Receive(chapter, race, 3, 6);
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "does not hold"));
        EXPECT_EQ(view->trackData->raceIndex, 2);
        EXPECT_EQ(Working().chapterIndex, 0);
        EXPECT_EQ(TextOf(view->txtName), "A2");
        EXPECT_EQ(TextOf(view->txtTrackLength), "8 km");
    }
}

}  // namespace

namespace {

/// A local player that counts the chat lines the room session writes (each send asks its name).
class CountingPlayer final : public ILocalPlayer {
public:
    // Tests compare this before and after a press: a difference of 1 means a line was sent, 0 that
    // it was held back.
    int nameAsked = 0;
    std::string ProfileName() override {
        ++nameAsked;
        return "me";
    }
};

// Provides what a chat box needs to send: a local player, a portal and a word list. Sending is
// observed through the player's counter, so no connection is required.
class ChatBoxTest : public EngineTest {
protected:
    ChatBoxTest() {
        Engine::Log::SetTerminalOutput(false);
        player = std::make_shared<CountingPlayer>();
        ILocalPlayer::Install(player);
        Engine::GameObject::Create("NetworkManager").AddComponent<GameNetPortal>();
        auto& data = Engine::GameObject::Create("DataManager").AddComponent<Vexor::Drivora::DataManager>();
        // The list holds a single word and is loaded before the configuration is handed over.
        // DataManager receives a plain pointer to this fixture member, so the fixture has to
        // outlive its use.
        defaults.BadWordAsset = {"BadWords", "badword\n"};
        defaults.LoadBadWordAsset();
        data.DefaultConfig = &defaults;
    }
    ~ChatBoxTest() override {
        // The profile belongs to a shared instance, so a location set by one test would otherwise
        // decide how the word list applies in the next.
        UserDataManager::Instance().Profile().location.clear();
        ILocalPlayer::Install(nullptr);
        Engine::Log::SetTerminalOutput(true);
    }
    // Builds either kind of box through the same builder and calls Start by hand, so the box is
    // ready for clicks when it is returned.
    template <typename T>
    T& Box() {
        T& box = GlobalChatGUI::Build<T>(Engine::GameObject::Create("Screen"));
        box.Start();
        return box;
    }

    std::shared_ptr<CountingPlayer> player;
    Vexor::Drivora::UserDefaultSO defaults;
};

TEST_F(ChatBoxTest, TheRoomBoxSendsUpTo40UnitsAndAlwaysClearsItsInput) {
    RoomChatGUI& box = Box<RoomChatGUI>();
    struct Case {
        std::string text;
        bool sent;
    };
    // The limit counts UTF-16 units, not bytes or characters. The fourth text has 42 bytes and the
    // last 41, so a byte count would refuse both. The fifth has 40 characters but 41 units, so a
    // character count would let it through.
    const Case cases[] = {
        {std::string(40, 'a'), true},
        {std::string(41, 'a'), false},
        {"", false},
        {std::string(20, 'a') + "\xF0\x9F\x98\x80" + std::string(18, 'a'), true},   // 20 + 2 + 18 = 40 units
        {std::string(20, 'a') + "\xF0\x9F\x98\x80" + std::string(19, 'a'), false},  // 41 units
        {"\xC3\xA9" + std::string(39, 'a'), true},                                  // two bytes, one unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int before = player->nameAsked;
        box.ipMessage->SetText(c.text);
        box.btnSend->Press();
        EXPECT_EQ(player->nameAsked - before, c.sent ? 1 : 0);
        // Checked for refused texts too: a line that is too long is dropped, not left for editing.
        EXPECT_EQ(box.ipMessage->GetText(), "");
    }
}

TEST_F(ChatBoxTest, ABadWordIsRefusedOnlyWhereTheListApplies) {
    RoomChatGUI& box = Box<RoomChatGUI>();
    // The second value is the expected number of sends. The same line is refused for one location
    // and sent for the other, and "Bad Word" is logged exactly when it is refused.
    for (auto [location, sent] : {std::pair{"Vietnam", 0}, std::pair{"France", 1}}) {
        UserDataManager::Instance().Profile().location = location;
        const int before = player->nameAsked;
        Engine::LogCapture log;
        box.ipMessage->SetText("my badword");
        box.btnSend->Press();
        EXPECT_EQ(player->nameAsked - before, sent) << location;
        EXPECT_EQ(log.Has(Engine::LogLevel::Log, "Bad Word"), sent == 0) << location;
    }
}

TEST_F(ChatBoxTest, ReceivedLinesStackAndTheRoomLogEmptiesAtEachShowing) {
    RoomChatGUI& box = Box<RoomChatGUI>();
    // Received lines bring their own leading newline, so the box joins them without adding a
    // separator.
    box.OnRoomChat("\n[10:00] <color=#ff0>a</color>: hi");
    box.OnRoomChat("\n[10:01] <color=#ff0>b</color>: yo");
    EXPECT_EQ(box.txtChat->GetText(), "\n[10:00] <color=#ff0>a</color>: hi\n[10:01] <color=#ff0>b</color>: yo");
    // Hiding and showing the box again starts an empty log. The stored string must be cleared
    // along with the visible text, or the old lines would return with the next one received.
    box.GetGameObject().SetActive(false);
    box.GetGameObject().SetActive(true);
    EXPECT_EQ(box.txtChat->GetText(), "");
    EXPECT_EQ(box.stringAllChat, "");
}

TEST_F(ChatBoxTest, TheLobbyBoxClearsAValidLineAndSendsNothing) {
    GlobalChatGUI& box = Box<GlobalChatGUI>();
    EXPECT_FALSE(box.btnSend->Interactable());
    // Any text opens the button, even one that is too long. Pressing it then leaves the 41
    // characters in place, unlike the room box, which clears its input either way. The valid
    // "hello" is cleared, and the empty input locks the button again.
    box.ipMessage->SetText(std::string(41, 'a'));
    EXPECT_TRUE(box.btnSend->Interactable());
    box.btnSend->Press();
    EXPECT_EQ(box.ipMessage->GetText(), std::string(41, 'a'));
    box.ipMessage->SetText("hello");
    box.btnSend->Press();
    EXPECT_EQ(box.ipMessage->GetText(), "");
    EXPECT_FALSE(box.btnSend->Interactable());
    EXPECT_EQ(player->nameAsked, 0);
    box.OnGlobalChat("x");
    EXPECT_TRUE(box.goNoti->ActiveSelf());  // closed: the dot shows
    box.btnOpen->Press();
    EXPECT_TRUE(box.isOpen);
    EXPECT_FALSE(box.goNoti->ActiveSelf());
}

}  // namespace

namespace {

/// A garage that records each paint call as a line.
class RecordedGarage final : public ICarGaragePaint {
public:
    std::vector<std::string> calls;
    void ForceChangePaint(std::int64_t id) override { calls.push_back("Paint " + std::to_string(id)); }
    void ForceChangePattern(std::int64_t id) override { calls.push_back("Pattern " + std::to_string(id)); }
    void ForceChangePaintHood(std::int64_t id) override { calls.push_back("Hood " + std::to_string(id)); }
    void ForceChangePaintRoof(std::int64_t id) override { calls.push_back("Roof " + std::to_string(id)); }
    void ForceChangeRim(std::int64_t car, std::int64_t rim, std::int64_t color) override {
        calls.push_back("Rim " + std::to_string(car) + " " + std::to_string(rim) + " " + std::to_string(color));
    }
    void ForceChangeWing(std::int64_t car, std::int64_t wing) override {
        calls.push_back("Wing " + std::to_string(car) + " " + std::to_string(wing));
    }
    void ApplyCustomizeDecal(const UserCarCustomize&, int instance) override { calls.push_back("Decal " + std::to_string(instance)); }
};

TEST(PlayerSlots, PlacesFallOnTheirPagesAndOthersOnPageZeroWithAWarning) {
    Engine::Log::SetTerminalOutput(false);
    // Pages hold three places: 0 to 2 lie on page 0, 3 to 5 on page 1, and 6 and 7 on page 2.
    // Place 8 and negative places fall outside and return page 0 with a warning.
    const std::pair<int, int> cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {7, 2}};
    for (auto [place, page] : cases) EXPECT_EQ(WaitRoomPages::GetPageNumberByIndex(place), page) << place;
    for (int place : {8, -1}) {
        Engine::LogCapture log;
        EXPECT_EQ(WaitRoomPages::GetPageNumberByIndex(place), 0);
        EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Error cal Page Number!"));
    }
    // This takes a number of players, not a place. Three players fill places 0 to 2 and still need
    // only page 0, whereas place 3 lies on page 1. Seven reach place 6 on page 2, and an empty
    // room gives page 0.
    EXPECT_EQ(WaitRoomPages::LastPageInUse(0), 0);
    EXPECT_EQ(WaitRoomPages::LastPageInUse(3), 0);
    EXPECT_EQ(WaitRoomPages::LastPageInUse(7), 2);
    Engine::Log::SetTerminalOutput(true);
}

TEST(PlayerSlots, TwoCarsOfOneModelKeepDifferentInstanceNumbers) {
    std::vector<SlotCarModel> models;
    // The number is chosen before the entry is added, so a new car does not see itself. Numbers
    // are counted per model, which is why car 9 starts at 0 again.
    models.push_back({5, NextCarInstanceID(models, 5)});
    models.push_back({5, NextCarInstanceID(models, 5)});
    models.push_back({9, NextCarInstanceID(models, 9)});
    EXPECT_EQ(models[0].instanceID, 0);
    EXPECT_EQ(models[1].instanceID, 1);
    EXPECT_EQ(models[2].instanceID, 0);
    // The entry stays in the list but no longer holds its number, so 0 is free again while 1 is
    // still taken. Once a new car takes 0, the next one gets 2.
    models[0].alive = false;  // the first player left
    EXPECT_EQ(NextCarInstanceID(models, 5), 0);
    models.push_back({5, 0});
    EXPECT_EQ(NextCarInstanceID(models, 5), 2);
}

TEST(PlayerSlots, PaintingFollowsItsOrderAndSkipsANegativePattern) {
    UserCarCustomize look;
    look.paintId = 1, look.patternId = 2, look.paintHoodId = 3, look.paintRoofId = 4, look.rimId = 5, look.rimColorId = 6, look.wingId = 7;
    RecordedGarage garage;
    // Distinct ids show which field reaches which call. The car id 42 goes to the rim and the
    // wing, and the last argument comes back in the decal call.
    ApplyCarCustomizeData(garage, 42, look, 1);
    EXPECT_EQ(garage.calls, (std::vector<std::string>{"Paint 1", "Pattern 2", "Hood 3", "Roof 4", "Rim 42 5 6", "Wing 42 7", "Decal 1"}));
    look.patternId = -1;
    garage.calls.clear();
    ApplyCarCustomizeData(garage, 42, look, 0);
    // The rfind with position 0 tests for a prefix. Together with the size check it shows that a
    // pattern of -1 drops that one call and leaves the other six.
    EXPECT_EQ(std::count_if(garage.calls.begin(), garage.calls.end(), [](const std::string& c) { return c.rfind("Pattern", 0) == 0; }), 0);
    EXPECT_EQ(garage.calls.size(), 6u);
}

// Takes over the portal, the language table and the story from the track settings fixture, while
// its tests run under a suite name of their own.
class InfoBoxTest : public TrackSettingTest {};

TEST_F(InfoBoxTest, TheBoxWritesReadyNameAndRatingAndTheOwnersButtons) {
    // Adds to the table the fixture loaded. The box looks its words up by key, so the expected
    // texts depend on these entries.
    Localization::AddLanguageFile(
        Vexor::Lib::TextAsset{"room", "key_host,Host\nkey_Ready,Ready\nkey_2,Waiting\nkey_Rank,Rank\nkey_461,Trophy\n"});
    BoxPlayerInfoScript& box = BoxPlayerInfoScript::Build(Engine::GameObject::Create("Slot"));
    DataGameNetwork data;
    data.userName = "ann";
    data.MMR = 1200;
    data.top = 7;
    box.UpdateUI(false, data);
    EXPECT_EQ(box.textReady->GetText(), "<color=#D2D523>Waiting</color>");
    // Until cup has a value the rank line shows "--"; with 30 it shows "30". The trophy line is
    // filled from top.
    EXPECT_EQ(box.textRank->GetText(), "MMR: 1200\nRank: --\nTrophy: 7\n");
    EXPECT_EQ(box.textUserNameBox->GetText(), "ann");
    EXPECT_FALSE(box.btnKick->GetGameObject().ActiveSelf());  // the local player does not own the room
    data.isReadyJoinGame = true;
    data.cup = 30;
    DataGameNetwork local;
    local.isHost = true;
    // Whether the buttons appear depends on the local player's record in the portal's table, not
    // on the data passed in. With that record marked as host, the same call now shows both
    // buttons.
    portal->dicUserClient.Set(portal->LocalClientId(), local);
    box.UpdateUI(false, data);
    EXPECT_EQ(box.textReady->GetText(), "<color=#00CB6A>Ready</color>");
    EXPECT_EQ(box.textRank->GetText(), "MMR: 1200\nRank: 30\nTrophy: 7\n");
    EXPECT_TRUE(box.btnKick->GetGameObject().ActiveSelf());
    EXPECT_TRUE(box.btnChangeHost->GetGameObject().ActiveSelf());
    // This time the box gets the owner's own record: the ready text becomes "Host", and the kick
    // and change-host buttons go away, since they act on other players.
    box.UpdateUI(true, local);
    EXPECT_EQ(box.textReady->GetText(), "Host");
    EXPECT_FALSE(box.btnKick->GetGameObject().ActiveSelf());
    EXPECT_FALSE(box.btnChangeHost->GetGameObject().ActiveSelf());
}

}  // namespace

namespace {

TEST(RoomCounts, TheOwnersRaceButtonAndTheReadyCounterFollowTheRoom) {
    struct User {
        bool host, ready, spectator;
    };
    struct Case {
        std::vector<User> users;  // the first is the local user
        int size;
        bool canStart;
        const char* counter;
    };
    // An owner who plays counts as ready without the flag; a spectator never counts. So the first
    // row gives 1 + 2 = 3, and the fourth, with a watching owner, gives 2. Starting needs the
    // count to match the size: 3 of 4 fails, 3 of 3 works, and a watching owner may still start at
    // 2 of 2.
    const Case cases[] = {
        {{{true, false, false}, {false, true, false}, {false, true, false}}, 4, false, "3 / 4"},
        {{{true, false, false}, {false, true, false}, {false, true, false}}, 3, true, "3 / 3"},
        {{{true, false, false}, {false, true, false}, {false, false, false}}, 5, false, "2 / 5"},
        {{{true, false, true}, {false, true, false}, {false, true, false}}, 4, false, "2 / 4"},
        {{{true, false, true}, {false, true, false}, {false, true, false}}, 2, true, "2 / 2"},
        {{{false, true, false}, {true, false, false}}, 2, false, "2 / 2"},  // not the owner
        {{{true, false, false}}, 0, false, "1 / 0"},                        // the room's settings not received yet
    };
    for (const Case& c : cases) {
        UserTable users;
        // Ids are handed out from 10 upwards, so the first user of a case gets 10, the id passed
        // to CanOwnerStart as the local user.
        std::uint64_t id = 10;
        for (const User& u : c.users) {
            DataGameNetwork record;
            record.isHost = u.host, record.isReadyJoinGame = u.ready, record.isSpectator = u.spectator;
            users.Set(id++, record);
        }
        SCOPED_TRACE(c.counter);
        EXPECT_EQ(RoomCounts::CanOwnerStart(users, 10, c.size), c.canStart);
        EXPECT_EQ(RoomCounts::ReadyCounterText(users, c.size), c.counter);
    }
}

TEST_F(TrackSettingTest, TheRoomScreenHandsSettingsAndChatLinesToItsViews) {
    // The templates have to be registered before the panel can be instantiated by name. Its two
    // views are then started by hand, so that they can take the data passed on below.
    WaitRoomPanel::RegisterTemplates();
    Engine::GameObject* root = Engine::Templates::Instantiate("WaitRoomPanel");
    ASSERT_NE(root, nullptr);
    WaitRoomPanel* panel = root->GetComponent<WaitRoomPanel>();
    ASSERT_NE(panel, nullptr);
    panel->TrackSettings()->Start();
    panel->Chat()->Start();
    TrackDataNetwork data;
    data.chapterIndex = 2, data.raceIndex = 1, data.totalPlayer = 4;
    panel->HandleTrackSetting(data);
    // The whole record must arrive unchanged, and the name shows that the view was redrawn:
    // chapter 2, race 1 is C1. The chat line takes the same route through the panel to the chat
    // box.
    EXPECT_EQ(*panel->TrackSettings()->trackData, data);
    EXPECT_EQ(panel->TrackSettings()->txtName->GetText(), "C1");
    panel->OnHandleChat("\n[10:00] a: hi");
    EXPECT_EQ(panel->Chat()->txtChat->GetText(), "\n[10:00] a: hi");
}

}  // namespace
