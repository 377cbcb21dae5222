// The room screen of a client connected to the real room server, with scripted peers.
#include <chrono>
#include <memory>
#include <set>

#include "race/ports/StoryRaces.h"
#include "tests/multiplayer/RoomServerFixture.h"
#include "tests/multiplayer/WaitRoomPanelFixture.h"

using namespace Vexor::Drivora2;
using NetTest::RunUntil;
using RoomTest::RoomClient;
using Clock = std::chrono::steady_clock;

namespace {

/// The client's story: chapter 0 with two long races.
class OneChapter final : public IRoomStory, public IStoryRaces {
public:
    // Both races are 4 km long at a single lap. The number is the length in metres and the flag
    // says whether the race offers laps.
    std::vector<RoomStoryChapter> Chapters() override { return {{1, {{"A0", 4000, true}, {"A1", 4000, true}}}}; }
    std::optional<TrackModeConfig> ConfiguredTrackMode(int chapter, int race) override {
        if (chapter == 0 && (race == 0 || race == 1)) return TrackModeConfig{};
        return std::nullopt;
    }
};

class WaitRoomServerTest : public WaitRoomTest::WaitRoomPanelTest {
protected:
    // One object serves both interfaces, so the chapter list and the track modes the client sees
    // come from the same story. Chapter 0 with race 0 or 1 has a configured mode; other pairs give
    // nullopt.
    WaitRoomServerTest() {
        const auto story = std::make_shared<OneChapter>();
        IRoomStory::Install(story);
        IStoryRaces::Install(story);
    }

    // Stores the port that JoinRoom and Peer connect to, so it has to run before either. The
    // ASSERT inside ends only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    void StartServer(int totalUser, std::vector<std::string> extra = {}) {
        port = TransportTest::FreeUdpPort();
        std::vector<std::string> args{"--port",       std::to_string(port),     "--server", "s1", "--room_id", "r1",
                                      "--total_user", std::to_string(totalUser)};
        // Extra arguments follow the defaults; the ranked test adds "--rank 1 --map_id 0" this
        // way. The environment pair below points the server process at the fixture's own backend.
        args.insert(args.end(), extra.begin(), extra.end());
        server = std::make_unique<TransportTest::ServerProcess>(
            args, std::vector<std::pair<std::string, std::string>>{{"DRIVORA_HOST_API", backend.HttpUrl()}});
        ASSERT_TRUE(server->WaitForText("Server Started", 20)) << server->Output();
    }
    /// The client joins the room and waits for its own slot with its models in.
    void JoinRoom() {
        portal->StartClient("127.0.0.1", port);
        // Me() is tested first because the user's record has to exist before its slot is looked
        // up. The wait also leaves panel pointing at the shown room screen, which the tests use
        // directly afterwards. Whoever joins first owns the room, so the order of JoinRoom and
        // Peer decides the client's role.
        ASSERT_TRUE(RunUntil([&] { return Me() && Loaded(portal->LocalClientId()); }, 20)) << server->Output();
    }
    /// A scripted player joins the room.
    std::unique_ptr<RoomClient> Peer(const std::string& name) {
        auto peer = std::make_unique<RoomClient>(name);
        // EXPECT is used because the helper returns a value, and a fatal ASSERT compiles only in
        // functions returning void.
        EXPECT_TRUE(peer->Join(port, name));
        return peer;
    }
    /// True once the client's screen shows the user's slot with its models in.
    bool Loaded(std::uint64_t id) {
        // Looks the panel up again at each call and stores it in the fixture's panel member, so
        // polling this also refreshes what Counter and the test bodies read. Without a panel on
        // top the slot stays null and the answer is false.
        panel = panels->GetFrameOnTop<WaitRoomPanel>();
        PlayerWaitRoom* slot = panel ? panel->FindSlot(id) : nullptr;
        return slot && slot->currModel && slot->Character && slot->Character->ActiveSelf();
    }
    // Stops at the first peer whose slot is not ready. An empty list counts as loaded.
    bool AllLoaded(const std::vector<RoomClient*>& peers) {
        for (RoomClient* peer : peers)
            if (!Loaded(peer->Id())) return false;
        return true;
    }
    // Gives null while the client has no record of itself, so it may be dereferenced only after
    // JoinRoom has succeeded.
    DataGameNetwork* Me() { return portal->dicUserClient.Find(portal->LocalClientId()); }
    std::string Counter() { return panel->textReadyNumber->GetText(); }

    // Declared before the server process, so it is destroyed after it: the process object goes
    // first while its backend still exists.
    SocketIOTestServer backend;
    std::unique_ptr<TransportTest::ServerProcess> server;
    int port = 0;
};

}  // namespace

TEST_F(WaitRoomServerTest, TheOwnersRaceButtonOpensOnceTheRoomIsFullAndEveryoneReady) {
    ASSERT_NO_FATAL_FAILURE(StartServer(4));
    ASSERT_NO_FATAL_FAILURE(JoinRoom());
    ASSERT_TRUE(Me()->isHost);
    auto a = Peer("Ann"), b = Peer("Bo");
    ASSERT_TRUE(RunUntil([&] { return AllLoaded({a.get(), b.get()}); }, 10));
    a->Send("ChangeReady");
    b->Send("ChangeReady");
    // Ann and Bo are ready and the owner counts without pressing anything, which makes 3 of 4. The
    // room is one short, so the owner's button reads "Race" but stays locked.
    ASSERT_TRUE(RunUntil([&] { return Counter() == "3 / 4"; }, 10)) << Counter();
    EXPECT_FALSE(panel->buttonReady->Interactable());
    EXPECT_EQ(Label(panel->buttonReady), "Race");
    // The owner lowers the room size to the three present and confirms.
    TrackSettingWaitRoom* settings = panel->TrackSettings();
    settings->btnPrevPlayers->Press();
    settings->btnOke->Press();
    // One press lowers the size from 4 to 3, and the counter changes once the confirmed settings
    // are back on the screen. Only then do present and size match and the button opens.
    ASSERT_TRUE(RunUntil([&] { return Counter() == "3 / 3"; }, 10)) << Counter();
    EXPECT_TRUE(panel->buttonReady->Interactable());
    panel->buttonReady->Press();
    EXPECT_TRUE(a->WaitFor("ChangeScene"));
}

TEST_F(WaitRoomServerTest, APlayersReadyPressLocksTheButtonForFiveSecondsWhateverTheServerAnswers) {
    ASSERT_NO_FATAL_FAILURE(StartServer(3));
    // The scripted player joins first and takes ownership, so the client gets a "Ready" button
    // instead of "Race".
    auto owner = Peer("Own");
    ASSERT_NO_FATAL_FAILURE(JoinRoom());
    ASSERT_TRUE(RunUntil([&] { return AllLoaded({owner.get()}); }, 10));
    ASSERT_EQ(Label(panel->buttonReady), "Ready");
    // Taken before the press, so the measured span covers the whole lock. The check against 4.9
    // instead of 5 leaves a tenth of a second of slack.
    const Clock::time_point pressed = Clock::now();
    panel->buttonReady->Press();
    std::vector<std::string> labels;
    bool deadThroughout = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string label = Label(panel->buttonReady);
            // Stores a label only when it differs from the last one, turning many polls into the
            // sequence of changes. Until the plain "Cancel" appears, every poll must also find the
            // button locked.
            if (labels.empty() || labels.back() != label) labels.push_back(label);
            if (label != "Cancel") deadThroughout = deadThroughout && !panel->buttonReady->Interactable();
            return label == "Cancel";
        },
        15));
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - pressed).count(), 4.9);
    EXPECT_EQ(labels, (std::vector<std::string>{"Cancel\n(5)", "Cancel\n(4)", "Cancel\n(3)", "Cancel\n(2)", "Cancel\n(1)", "Cancel"}));
    EXPECT_TRUE(deadThroughout);
    EXPECT_TRUE(panel->buttonReady->Interactable());
    // The server's answer came during the lock: the record and the own box say ready.
    EXPECT_TRUE(Me()->isReadyJoinGame);
    EXPECT_EQ(panel->FindSlot(portal->LocalClientId())->boxPlayer->textReady->GetText(), "<color=#00CB6A>Ready</color>");
    ASSERT_TRUE(owner->WaitFor("ChangeReady"));
    EXPECT_TRUE(owner->Named("ChangeReady")[0]->GetBool("rdy"));
}

TEST_F(WaitRoomServerTest, TheSpectatorSwitchFollowsTheServersAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartServer(3));
    auto owner = Peer("Own");
    ASSERT_NO_FATAL_FAILURE(JoinRoom());
    ASSERT_TRUE(RunUntil([&] { return AllLoaded({owner.get()}); }, 10));
    ASSERT_EQ(Label(panel->buttonSpectator), "Watch");
    panel->buttonSpectator->Press();
    // A set, because the answer may arrive at any point of the countdown: the 5 may still read
    // "Watch" or already "Play". By the 1 the answer must have been applied, so "Play (1)" is
    // required.
    std::set<std::string> labels;
    ASSERT_TRUE(RunUntil(
        [&] {
            labels.insert(Label(panel->buttonSpectator));
            return panel->buttonSpectator->Interactable();
        },
        15));
    EXPECT_EQ(Label(panel->buttonSpectator), "Play");
    EXPECT_TRUE(labels.count("Watch (5)") || labels.count("Play (5)"));
    EXPECT_TRUE(labels.count("Play (1)"));
    EXPECT_TRUE(Me()->isSpectator);
    EXPECT_EQ(panel->FindSlot(portal->LocalClientId()), nullptr);
    EXPECT_NE(panel->FindSpectatorLabel(portal->LocalClientId()), nullptr);
    EXPECT_EQ(BoxNames(), std::vector<std::string>{"Own"});
}

TEST_F(WaitRoomServerTest, AKickedPlayerLandsOnTheMultiplayerTabAndSeesTheNotice) {
    ASSERT_NO_FATAL_FAILURE(StartServer(3));
    auto owner = Peer("Own");
    ASSERT_NO_FATAL_FAILURE(JoinRoom());
    auto kick = TQNetwork::NWObject::NewInstance();
    // The owner names its target by client id, so the kick hits the client under test and not the
    // sender.
    kick->PutULong("cid", portal->LocalClientId());
    owner->Send("KickPlayer", kick);
    ASSERT_TRUE(RunUntil([&] { return panels->GetActiveFrameCount() == 0; }, 10));
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"ShowGameModePanel", "ShowMultiplayerTab"}));
    // The lobby is shown first and the notice follows later, so the text is still empty here and
    // has to be waited for.
    EXPECT_EQ(NoticeText(), "");
    EXPECT_FALSE(portal->IsConnect());
    ASSERT_TRUE(RunUntil([&] { return NoticeText() == "Kicked"; }, 5));
    // The loss of the server shows no notice of its own and leaves the kick notice up.
    NetTest::RunFor(1.0);
    EXPECT_EQ(NoticeText(), "Kicked");
    EXPECT_EQ(lobby->calls.size(), 2u);
}

TEST_F(WaitRoomServerTest, TheOwnersKickButtonAndAChangedCarTouchOnlyThatPlayersSlot) {
    ASSERT_NO_FATAL_FAILURE(StartServer(3));
    ASSERT_NO_FATAL_FAILURE(JoinRoom());
    auto a = Peer("Ann"), b = Peer("Bo");
    ASSERT_TRUE(RunUntil([&] { return AllLoaded({a.get(), b.get()}); }, 10));
    // These pointers are kept to compare identity: if the same objects are still there after Ann's
    // change, the other two slots were not rebuilt. Clearing the garage log next leaves only the
    // calls her change causes.
    const Engine::GameObject* mine = Model(portal->LocalClientId());
    const Engine::GameObject* bos = Model(b->Id());
    garage->calls.clear();
    auto change = TQNetwork::NWObject::NewInstance();
    change->PutLong("carID", 12);
    auto look = TQNetwork::NWObject::NewInstance();
    look->PutLong("pid", 4);
    change->PutNWObject("dcc", look);
    a->Send("ChangeCar", change);
    // The model is checked for null before its name is read, since the slot may have none while
    // the car is being replaced. The nested "dcc" object carries pid 4, which shows up as "Paint
    // 4".
    ASSERT_TRUE(RunUntil([&] { return Model(a->Id()) && Model(a->Id())->Name() == "Car120"; }, 10));
    EXPECT_EQ(Model(portal->LocalClientId()), mine);
    EXPECT_EQ(Model(b->Id()), bos);
    EXPECT_EQ(garage->calls, std::vector<std::string>{"Pose Car120"});
    EXPECT_EQ(Paint(a->Id()).front(), "Paint 4");
    // The owner's kick button on Bo's box.
    BoxPlayerInfoScript* box = panel->FindSlot(b->Id())->boxPlayer.Get();
    ASSERT_TRUE(box->btnKick->GetGameObject().ActiveSelf());
    box->btnKick->Press();
    ASSERT_TRUE(RunUntil([&] { return panel->FindSlot(b->Id()) == nullptr; }, 10));
    EXPECT_FALSE(portal->dicUserClient.Contains(b->Id()));
    EXPECT_EQ(BoxNames().size(), 2u);
    EXPECT_TRUE(a->WaitFor("KickPlayer"));
}

TEST_F(WaitRoomServerTest, ARankedRoomCountsDownAndEntersTheRaceWithoutTheServersSceneChange) {
    ASSERT_NO_FATAL_FAILURE(StartServer(2, {"--rank", "1", "--map_id", "0"}));
    // Connects without JoinRoom, whose wait for the client's own slot would delay the second
    // player. That player then joins step by step: connect, wait for "Prepare", answer with its
    // record.
    portal->StartClient("127.0.0.1", port);
    RoomClient a("A");
    ASSERT_TRUE(a.Connect(port));
    ASSERT_TRUE(a.WaitFor("Prepare"));
    a.Send("Prepare", RoomClient::JoinRecord("Ann"));
    std::vector<std::string> labels;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (WaitRoomPanel* shown = panels->GetFrameOnTop<WaitRoomPanel>()) {
                const std::string label = Label(shown->buttonReady);
                // Only one-character labels are kept, which drops texts such as "Ready" and leaves
                // the digits. The panel is fetched at each poll because it may not be up yet or
                // may already have closed.
                if (label.size() == 1 && (labels.empty() || labels.back() != label)) labels.push_back(label);
            }
            return !a.Named("StartGame").empty();
        },
        30))
        << server->Output();
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // The race is set up exactly once although no "ChangeScene" reached the peer, so the client's
    // entry did not wait for that message.
    EXPECT_TRUE(a.Named("ChangeScene").empty());
    EXPECT_EQ(race->setUps, 1);
    EXPECT_NE(popups->GetActiveFrame<LoadingPopup>(), nullptr);
}
