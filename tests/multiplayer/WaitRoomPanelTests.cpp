// The room screen on the panel layer, headless, with simulated clicks.
#include "tests/multiplayer/WaitRoomPanelFixture.h"

#include "multiplayer/RoomMessages.h"
#include "netformat/NWArray.h"

using namespace Vexor::Drivora2;
using WaitRoomTest::WaitRoomPanelTest;

// A user's page is its position divided by three, rounded down: seven users make pages of 3, 3 and
// 1.
TEST_F(WaitRoomPanelTest, SevenPlayersFillThreePagesAndTheArrowsFollow) {
    Open();
    Join(0, "P0", {.host = true});
    for (std::uint64_t id = 1; id < 7; ++id) Join(id, "P" + std::to_string(id));
    Frames(3);
    struct Page {
        std::vector<std::string> names;
        bool next, prev;
    };
    const Page pages[] = {{{"P0", "P1", "P2"}, true, false}, {{"P3", "P4", "P5"}, true, true}, {{"P6"}, false, true}};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(BoxNames(), pages[page].names);
        // Slots on other pages still exist but are inactive. Id 5 gives 5 / 3 = 1, so its slot is
        // active on the second page only.
        for (std::uint64_t id = 0; id < 7; ++id) EXPECT_EQ(Slot(id)->GetGameObject().ActiveSelf(), static_cast<int>(id) / 3 == page) << id;
        EXPECT_EQ(panel->btnNext->GetGameObject().ActiveSelf(), pages[page].next);
        EXPECT_EQ(panel->btnPrev->GetGameObject().ActiveSelf(), pages[page].prev);
        // The third pass presses the arrow on the last page, where it is already hidden; the check
        // after the loop shows that the page stayed at 2.
        panel->btnNext->Press();
    }
    EXPECT_EQ(panel->currentPage, 2);  // a hidden arrow does not click
    PlayerWaitRoom* last = Slot(6);
    EXPECT_EQ(last->posIndex, 6);
    // Position 6 is the first place of page 2, since 6 - 2 * 3 = 0, so the slot hangs under the
    // first pivot.
    EXPECT_EQ(last->GetGameObject().Parent(), panel->slotTrs[0].Get());
    EXPECT_EQ(last->GetGameObject().LocalScale(), Engine::Vector3(132.0f, 132.0f, 132.0f));
    EXPECT_EQ(last->GetGameObject().LocalPosition(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    panel->btnPrev->Press();
    EXPECT_EQ(panel->currentPage, 1);
    panel->RemovePlayer(4);  // a user leaving brings page 0 back
    EXPECT_EQ(panel->currentPage, 0);
    // With user 4 gone, the positions close up: user 5 moves from 5 to 4.
    EXPECT_EQ(Slot(5)->posIndex, 4);
}

// A model's name is the car id followed by its number among cars of the same id, so "Car51" is car
// 5 with number 1. The number keeps two equal cars apart when they are painted.
TEST_F(WaitRoomPanelTest, CarsOfOneModelKeepTheirOwnNumbersAndAFreedNumberIsReused) {
    Open();
    Join(0, "Own", {.host = true, .car = 9});
    Join(1, "A", {.car = 5});
    Join(2, "B", {.car = 5});
    Frames(3);
    EXPECT_EQ(Model(0)->Name(), "Car90");
    EXPECT_EQ(Model(1)->Name(), "Car50");
    EXPECT_EQ(Model(2)->Name(), "Car51");
    EXPECT_EQ(Model(2)->GetComponent<CarModelDefine>()->instanceID, 1);
    // The last paint call carries the same number as instanceID, which ties the decal to this car
    // and not to its twin.
    EXPECT_EQ(Paint(2).back(), "Decal 1");
    // A gives back number 0 while B keeps 1, so C must get 0 and not 2.
    panel->RemovePlayer(1);
    Join(3, "C", {.car = 5});
    Frames(3);
    EXPECT_EQ(Model(3)->GetComponent<CarModelDefine>()->instanceID, 0);
    EXPECT_EQ(Paint(3).back(), "Decal 0");
}

TEST_F(WaitRoomPanelTest, TheBoxesShowRankPaintAndTheOwnersButtonsOnOthersOnly) {
    Open();
    Join(0, "Own", {.host = true, .cup = 0});
    Join(1, "A", {.ready = true, .cup = 12, .pattern = -1});
    Frames(3);
    // A cup of 0 counts as no rank and is drawn as dashes, while 12 is printed as it is.
    EXPECT_EQ(panel->playersInfo[0]->textRank->GetText(), "MMR: 0\nRank: --\nTrophy: 0\n");
    EXPECT_EQ(panel->playersInfo[1]->textRank->GetText(), "MMR: 0\nRank: 12\nTrophy: 0\n");
    EXPECT_EQ(panel->playersInfo[0]->textReady->GetText(), "Host");
    EXPECT_EQ(panel->playersInfo[1]->textReady->GetText(), "<color=#00CB6A>Ready</color>");
    // The owner keeps the default pattern 0 and gets exactly one pattern call. User 1 has -1, so
    // none of its six calls may start with "Pattern".
    const std::vector<std::string> patterned = Paint(0), plain = Paint(1);
    EXPECT_EQ(std::count(patterned.begin(), patterned.end(), "Pattern 0"), 1);
    EXPECT_TRUE(std::none_of(plain.begin(), plain.end(), [](const std::string& c) { return c.rfind("Pattern", 0) == 0; }));
    EXPECT_EQ(plain.size(), 6u);
    auto kickShown = [&](int box) { return panel->playersInfo[box]->btnKick->GetGameObject().ActiveSelf(); };
    EXPECT_FALSE(kickShown(0));
    EXPECT_TRUE(kickShown(1));
    EXPECT_TRUE(panel->playersInfo[1]->btnChangeHost->GetGameObject().ActiveSelf());
    // Another user owns the room: the local player sees no owner's buttons at all.
    portal->dicUserClient.Find(0)->isHost = false;
    // Both host flags are swapped in the table before the screen is told, so that the record and
    // the call agree. The local player is user 0, who has now lost the room.
    portal->dicUserClient.Find(1)->isHost = true;
    panel->OnChangeHost(1, 0, false);
    EXPECT_FALSE(kickShown(0));
    EXPECT_FALSE(kickShown(1));
    EXPECT_FALSE(panel->buttonTrackSettings->GetGameObject().ActiveSelf());
    // A box's own button opens its detail panel alone, and closes it again.
    auto detail = [&](int box) { return panel->playersInfo[box]->boxInfo->ActiveSelf(); };
    panel->playersInfo[0]->btnShowBox->Press();
    panel->playersInfo[1]->btnShowBox->Press();
    EXPECT_FALSE(detail(0));
    EXPECT_TRUE(detail(1));
    // A second press on the same box closes its detail, so the button works as a switch.
    panel->playersInfo[1]->btnShowBox->Press();
    EXPECT_FALSE(detail(1));
}

TEST_F(WaitRoomPanelTest, AChangedCarReplacesOnlyThatSlotsModelAndPosesItsDriverAgain) {
    Open();
    for (std::uint64_t id = 0; id < 3; ++id) Join(id, "P" + std::to_string(id), {.host = id == 0});
    Frames(3);
    // The addresses are kept so that the later checks prove the same objects are still there,
    // which equal names would not.
    const Engine::GameObject* first = Model(0);
    const Engine::GameObject* third = Model(2);
    // Drops the poses made while the three models loaded; what remains at the end comes from the
    // change alone.
    garage->calls.clear();
    // Works on a copy and writes it back, so the table and the handler get the same record with
    // the new car.
    DataGameNetwork changed = *portal->dicUserClient.Find(1);
    changed.carID = 12;
    portal->dicUserClient.Set(1, changed);
    panel->OnHandleChangeCar(1, changed);
    panel->OnHandleChangeCar(9, changed);  // a user without a slot is passed over
    Frames(2);
    EXPECT_EQ(Model(0), first);
    EXPECT_EQ(Model(2), third);
    EXPECT_EQ(Model(1)->Name(), "Car120");
    EXPECT_EQ(Slot(1)->CarModel->ChildCount(), 1);  // the old model was released
    // Comparing the whole list also proves that the two other drivers were not posed again and
    // that user 9 caused no call.
    EXPECT_EQ(garage->calls, std::vector<std::string>{"Pose Car120"});
    // The recorder sits on the model, so the new car starts with an empty list and has to be
    // painted from its first step.
    EXPECT_EQ(Paint(1).front(), "Paint 0");
}

// The local player is user 0 here and someone else is the host, because an owner's press starts no
// countdown.
TEST_F(WaitRoomPanelTest, APlayersReadyPressLocksTheButtonForFiveSecondsWhateverTheAnswer) {
    Open();
    Join(1, "Own", {.host = true});
    Join(0, "Me");
    Frames(3);  // the models are in
    ASSERT_EQ(Label(panel->buttonReady), "Ready");
    panel->buttonReady->Press();
    std::vector<std::string> labels;
    // Each pass reads the label and then lets one second go by, so five passes cover the whole
    // lock, from (5) to (1).
    for (int i = 0; i < 5; ++i) {
        labels.push_back(Label(panel->buttonReady));
        EXPECT_FALSE(panel->buttonReady->Interactable());
        if (i == 2) {  // the server's answer comes in the middle of the lock
            portal->dicUserClient.Find(0)->isReadyJoinGame = true;
            panel->OnHandleReady(0, true);
        }
        Engine::Loop::AdvanceSeconds(1.0);
    }
    // The label turns to Cancel at the press, before any answer. The answer in the third pass
    // neither restarts nor shortens the count, which goes on to (2) and (1).
    EXPECT_EQ(labels, (std::vector<std::string>{"Cancel\n(5)", "Cancel\n(4)", "Cancel\n(3)", "Cancel\n(2)", "Cancel\n(1)"}));
    // The box does follow the answer at once; only the button waits for the lock to end.
    EXPECT_EQ(Slot(0)->boxPlayer->textReady->GetText(), "<color=#00CB6A>Ready</color>");
    Frames(2);
    // The record is ready by now, so the button keeps offering Cancel, without the counter.
    EXPECT_EQ(Label(panel->buttonReady), "Cancel");
    EXPECT_TRUE(panel->buttonReady->Interactable());
}

TEST_F(WaitRoomPanelTest, TheOwnerGetsNoLockAndNoLocalRecordKillsTheButton) {
    Open();
    Join(0, "Own", {.host = true});
    Join(1, "A", {.ready = true});
    // Two seats with two players present fill the room, and the other player is ready, which makes
    // the race button pressable. The size changes after the joins, so the slots are updated once
    // more to apply it.
    portal->trackData.totalPlayer = 2;
    panel->ReUpdateSlot();
    ASSERT_TRUE(panel->buttonReady->Interactable());
    panel->buttonReady->Press();
    EXPECT_EQ(Label(panel->buttonReady), "Race");
    EXPECT_TRUE(panel->buttonReady->Interactable());
    // Without a record for the local user, the press turns the button off instead of starting
    // anything.
    portal->dicUserClient.Remove(0);
    panel->buttonReady->Press();
    EXPECT_FALSE(panel->buttonReady->Interactable());
    // Six seconds is longer than the five-second lock, so a button that is still off is not just
    // waiting for a countdown.
    Engine::Loop::AdvanceSeconds(6.0);
    EXPECT_FALSE(panel->buttonReady->Interactable());
}

// The local player is user 0, a plain player at first. One spectator leaves the switch visible and
// the second hides it.
TEST_F(WaitRoomPanelTest, TheSwitchIsHiddenAtTwoSpectatorsAndItsLockFollowsTheAnswer) {
    Open();
    Join(1, "Own", {.host = true});
    Join(0, "Me");
    Join(5, "S1", {.spectator = true});
    EXPECT_TRUE(panel->buttonSpectator->GetGameObject().ActiveSelf());
    Join(6, "S2", {.spectator = true});
    EXPECT_FALSE(panel->buttonSpectator->GetGameObject().ActiveSelf());
    // Removing a spectator frees a place, and the switch comes back without a new join.
    panel->RemovePlayer(6);
    ASSERT_TRUE(panel->buttonSpectator->GetGameObject().ActiveSelf());
    EXPECT_EQ(Label(panel->buttonSpectator), "Watch");
    panel->buttonSpectator->Press();
    std::vector<std::string> labels;
    for (int i = 0; i < 5; ++i) {
        // A frame is stepped before the label is read, so the countdown has been drawn.
        Frames(1);
        labels.push_back(Label(panel->buttonSpectator));
        EXPECT_FALSE(panel->buttonSpectator->Interactable());
        if (i == 1) {
            portal->dicUserClient.Find(0)->isSpectator = true;
            panel->OnHandleSpectator(0, true);
        }
        Engine::Loop::AdvanceSeconds(1.0);
    }
    // Unlike the ready button, the label changes only with the answer: it comes after the second
    // reading, so the third already says Play, while the count runs on from (3).
    EXPECT_EQ(labels, (std::vector<std::string>{"Watch (5)", "Watch (4)", "Play (3)", "Play (2)", "Play (1)"}));
    Frames(2);
    EXPECT_EQ(Label(panel->buttonSpectator), "Play");
    EXPECT_TRUE(panel->buttonSpectator->Interactable());
    // A user who becomes a spectator gives up the car slot and gets a name label in its place.
    EXPECT_EQ(panel->FindSlot(0), nullptr);
    EXPECT_NE(panel->FindSpectatorLabel(0), nullptr);
    EXPECT_FALSE(panel->buttonReady->Interactable());  // a spectator cannot get ready
}

TEST_F(WaitRoomPanelTest, ASpectatorRowOfTheRoomRefreshDoesNotStopTheRowsAfterIt) {
    // The table is filled before the screen opens, as for a client that enters a room with users
    // in it, so Join is not used here.
    for (auto [id, name, host, spectator] :
         {std::tuple{0ull, "Own", true, false}, {5ull, "S", false, true}, {1ull, "A", false, false}, {2ull, "B", false, false}}) {
        DataGameNetwork record;
        record.userName = name, record.isHost = host, record.isSpectator = spectator;
        portal->dicUserClient.Set(id, record);
    }
    Open();
    // Builds the refresh by hand with the keys its handler reads: the track as JSON text, then one
    // row per user with id, spectator, host and ready flags.
    auto refresh = TQNetwork::NWObject::NewInstance();
    refresh->PutText("track", portal->trackData.toJson());
    auto rows = TQNetwork::Entities::Data::NWArray::NewInstance();
    // The spectator is put first on purpose: if its row ended the loop, none of the three players
    // after it would be handled.
    for (auto [id, spectator, host] : {std::tuple{5ull, true, false}, {0ull, false, true}, {1ull, false, false}, {2ull, false, false}}) {
        auto row = TQNetwork::NWObject::NewInstance();
        row->PutULong("uid", id);
        row->PutBool("isS", spectator);
        row->PutBool("isH", host);
        row->PutBool("isR", false);
        rows->AddNWObject(row);
    }
    refresh->PutNWArray("lst", rows);
    // The handler is called directly with the session object, so no connection is needed.
    NC_UpdateRoomInfo::HandleClientUpdateRoomInfo(*portal, refresh);
    Frames(3);
    for (std::uint64_t id : {0ull, 1ull, 2ull}) EXPECT_NE(panel->FindSlot(id), nullptr) << id;
    ASSERT_NE(panel->FindSpectatorLabel(5), nullptr);
    EXPECT_EQ(panel->FindSpectatorLabel(5)->GetComponentInChildren<Engine::Text>(true)->GetText(), "S");
    // The spectator takes no box, so the three players fill the first page without a gap.
    EXPECT_EQ(BoxNames(), (std::vector<std::string>{"Own", "A", "B"}));
}

TEST_F(WaitRoomPanelTest, ARankedRoomCountsDownAndEntersTheRaceByItself) {
    // Set before Open, because the screen picks its ranked behaviour while it is being shown. Both
    // users are already in the table and get their slots from Open itself.
    portal->isRank = true;
    for (std::uint64_t id : {0ull, 1ull}) {
        DataGameNetwork record;
        record.userName = "R" + std::to_string(id), record.isReadyJoinGame = true;
        portal->dicUserClient.Set(id, record);
    }
    Open();
    EXPECT_NE(panel->FindSlot(0), nullptr);
    EXPECT_NE(panel->FindSlot(1), nullptr);
    // The lobby header is hidden as the room opens; the last check of this test sees it return.
    EXPECT_EQ(roomLobby->calls, (std::vector<std::string>{"OpenPlayMode", "ShowLobbyHeader 0"}));
    std::vector<std::string> labels;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        labels.push_back(Label(panel->buttonReady));
        panel->buttonReady->Press();  // does nothing in a ranked room
        Engine::Loop::AdvanceSeconds(1.0);
    }
    // The ranked countdown shows bare seconds in place of the button's word, and the presses in
    // between change neither the count nor the labels.
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(panel->buttonSpectator->GetGameObject().ActiveSelf());  // a ranked room hides the switch
    Frames(2);
    // Exactly one set-up: neither the five presses nor the frames after the countdown may start a
    // second race.
    EXPECT_EQ(race->setUps, 1);
    EXPECT_NE(popups->GetActiveFrame<LoadingPopup>(), nullptr);
    EXPECT_EQ(portal->dicCache.Size(), 2u);  // the race's snapshot is taken
    panels->HideAll();
    EXPECT_EQ(roomLobby->calls.back(), "ShowLobbyHeader 1");
}

// The same handler serves both cases: for another user it only removes the slot, for the local
// user 0 it closes the room and leads back to the lobby.
TEST_F(WaitRoomPanelTest, AKickedPlayerLandsOnTheMultiplayerTabAndSeesTheNoticeHalfASecondLater) {
    Open();
    Join(1, "Own", {.host = true});
    Join(0, "Me");
    Join(2, "Other");
    Frames(3);
    panel->OnHandleKickPlayer(2);  // another player: its slot goes at once
    EXPECT_EQ(panel->FindSlot(2), nullptr);
    EXPECT_EQ(BoxNames(), (std::vector<std::string>{"Own", "Me"}));
    panel->OnHandleKickPlayer(0);
    // Leaving is immediate: the panel is gone, shutdown is requested and the lobby calls are made
    // before any time passes.
    EXPECT_EQ(panels->GetActiveFrameCount(), 0);
    EXPECT_TRUE(portal->requestShutdown);
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"ShowGameModePanel", "ShowMultiplayerTab"}));
    EXPECT_EQ(NoticeText(), "");
    // At 0.4 seconds the notice must still be missing; the next 0.2 bring the total to 0.6, past
    // the half second.
    Engine::Loop::AdvanceSeconds(0.4);
    EXPECT_EQ(NoticeText(), "");
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_EQ(NoticeText(), "Kicked");
}

TEST_F(WaitRoomPanelTest, ABrokenCarsNoticeLeavesTheRoomForTheGarage) {
    // Has to be set before Open, since the check of the selected car happens during the show.
    screens->broken = true;
    Open();
    ASSERT_EQ(NoticeText(), "Broken");
    EXPECT_EQ(panels->GetFrameOnTop<WaitRoomPanel>(), panel);  // the show goes on while the notice is up
    // Forgets the calls made while opening, so the first and last lines below belong to the
    // confirm press.
    garage->calls.clear();
    popups->GetFrameOnTop<CommandPopup>()->OnConfirmButtonClicked();
    EXPECT_EQ(panels->GetActiveFrameCount(), 0);
    EXPECT_TRUE(portal->requestShutdown);
    ASSERT_FALSE(garage->calls.empty());
    // The garage model is shown again before the garage panel opens; the calls in between are left
    // unchecked.
    EXPECT_EQ(garage->calls.front(), "ShowGarageModel 1");
    EXPECT_EQ(garage->calls.back(), "OpenGaragePanel");
}

TEST_F(WaitRoomPanelTest, TheRoomIsOpenWhileThePanelIsOnTopAndHidingItLeaves) {
    // Made before the room exists, to show that the port looks at the present screen each time it
    // is asked.
    RoomSessionPort session;
    EXPECT_FALSE(session.IsWaitRoomOpen());
    Open();
    Join(0, "Own", {.host = true});
    EXPECT_TRUE(session.IsWaitRoomOpen());
    garage->calls.clear();
    panels->HideAll();
    EXPECT_FALSE(session.IsWaitRoomOpen());
    EXPECT_TRUE(portal->requestShutdown);
    EXPECT_EQ(panel->dicPlayer.size(), 0u);
    // Hiding the panel gives the garage back: its model is shown and then its pose is refreshed,
    // in that order and with nothing else.
    EXPECT_EQ(garage->calls, (std::vector<std::string>{"ShowGarageModel 1", "UpdateGaragePose 0"}));
    // The garage model, once set up and shown, is hidden while the room is open.
    garage->doneInit = garage->shown = true;
    Open();
    // The model is hidden by a step that runs with the frames, so one frame is given before
    // looking.
    Frames(1);
    EXPECT_FALSE(garage->shown);
}

// No record changes between the two language checks, so the first redraw must come from the
// language alone; the second part changes only a name.
TEST_F(WaitRoomPanelTest, ABoxIsDrawnAgainWhenTheLanguageOrTheRecordChanges) {
    Open();
    Join(0, "Own", {.host = true});
    Join(1, "A");
    ASSERT_EQ(panel->playersInfo[1]->textReady->GetText(), "<color=#D2D523>Waiting</color>");
    // This table replaces the fixture's and adds a French column, with just the keys that the
    // boxes here need.
    Localization::SetLanguageFile(
        Vexor::Lib::TextAsset{"table", "key,en,fr\nkey_host,Host,Hote\nkey_2,Waiting,Attente\nkey_Ready,Ready,Pret\n"});
    ASSERT_TRUE(Localization::SetLanguage("fr"));
    panel->ReUpdateSlot();
    EXPECT_EQ(panel->playersInfo[0]->textReady->GetText(), "Hote");
    // The colour is not part of the translated text, so it stays the same around the French word.
    EXPECT_EQ(panel->playersInfo[1]->textReady->GetText(), "<color=#D2D523>Attente</color>");
    // The record is edited in place with no handler called, so ReUpdateSlot has to notice the new
    // name by itself.
    portal->dicUserClient.Find(1)->userName = "Anna";
    panel->ReUpdateSlot();
    EXPECT_EQ(panel->playersInfo[1]->textUserName->GetText(), "Anna");
}

// The panel's record of handler calls is bounded, so a long session does not grow it without end.
TEST_F(WaitRoomPanelTest, AChattyRoomKeepsOnlyTheLastHandlerCalls) {
    Open();
    for (int i = 0; i < 1000; ++i) panel->OnHandleChat("line " + std::to_string(i));
    EXPECT_LE(panel->calls.size(), WaitRoomPanel::kKeptCalls);
    // The newest call is kept at the back, so it is the older lines that are dropped once the
    // bound is reached.
    EXPECT_EQ(panel->calls.back(), "OnHandleChat line 999");
}
