// The room screen's refresh of a full room (8 slots over three pages, 2 spectator labels) beside
// placing the same 8 slot objects and writing the same texts directly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/Localization.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/RoomStory.h"
#include "multiplayer/ui/TrackSettingWaitRoom.h"
#include "multiplayer/ui/WaitRoomPanel.h"

using namespace Vexor::Drivora2;

namespace {

/// Three chapters of six races, as the player's story data holds them.
class Story final : public IRoomStory {
public:
    // Chapters are numbered from 1 and race lengths run from 4000 to 4500 in steps of 100. The
    // room picks index 1 and index 2, which is chapter 2 and "Race 2" with a length of 4200.
    Story() {
        for (int c = 0; c < 3; ++c) {
            RoomStoryChapter& chapter = chapters.emplace_back();
            chapter.chapterNumber = c + 1;
            for (int r = 0; r < 6; ++r) chapter.races.push_back({"Race " + std::to_string(r), 4000.0f + 100.0f * r, true});
        }
    }
    // Returns a copy, so a caller that changes its list leaves the stored chapters alone.
    std::vector<RoomStoryChapter> Chapters() override { return chapters; }
    std::vector<RoomStoryChapter> chapters;
};

/// A room screen holding 8 players (the local one owns the room) and 2 spectators, models loaded.
WaitRoomPanel& FullRoom() {
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so each call starts from an empty world.
    Engine::Loop::Reset();
    Engine::Log::SetTerminalOutput(false);
    Engine::GameObject::Create("Localization").AddComponent<Localization>();
    // The English words here are the ones the direct benchmark writes by hand, such as "Race",
    // "Watch", "Host" and "Trophy"; change both together.
    Localization::SetLanguageFile(Vexor::Lib::TextAsset{
        "table",
        "key,en\nkey_Race,Race\nkey_Spectator,Watch\nkey_host,Host\nkey_Ready,Ready\nkey_2,Waiting\nkey_Rank,Rank\nkey_461,Trophy\n"});
    Localization::SetLanguage("en");
    IRoomStory::Install(std::make_shared<Story>());
    // The portal holds the track data and the client records, so it is filled in before the panel
    // is made and the players are added.
    GameNetPortal& portal = Engine::GameObject::Create("NetworkManager").AddComponent<GameNetPortal>();
    portal.trackData.totalPlayer = 8;
    portal.trackData.chapterIndex = 1;
    portal.trackData.raceIndex = 2;
    portal.trackData.loopCount = 2;
    WaitRoomPanel::RegisterTemplates();
    WaitRoomPanel& panel = *Engine::Templates::Instantiate("WaitRoomPanel")->GetComponent<WaitRoomPanel>();
    // Ids 0 to 7 are players and 8 and 9 spectators. Id 0 is the host, and the odd ids are ready.
    for (std::uint64_t id = 0; id < 10; ++id) {
        DataGameNetwork record;
        record.userName = "Player" + std::to_string(id);
        record.isHost = id == 0;
        record.isReadyJoinGame = id % 2 == 1;
        record.isSpectator = id >= 8;
        record.carID = 7;
        record.cup = static_cast<std::int64_t>(id) * 10;
        record.CarCustomize = UserCarCustomize{};
        // The record goes into the portal's dictionary first, and the panel is given what Set
        // returns.
        panel.AddPlayer(id, portal.dicUserClient.Set(id, record));
    }
    // Runs the loop on before returning, so that work left over from building the room falls
    // outside the timed loops.
    Engine::Loop::Advance(3);
    return panel;
}

// Nothing changes between iterations, so this times a refresh that finds the room just as the last
// one left it.
void BM_ReUpdateSlotFullRoom(benchmark::State& state) {
    WaitRoomPanel& panel = FullRoom();
    for (auto _ : state) panel.ReUpdateSlot();
    Engine::Loop::Reset();
}
BENCHMARK(BM_ReUpdateSlotFullRoom);

/// The refresh after a ready change of a player on the page shown: that player's box is drawn again.
void BM_ReUpdateSlotAfterReadyChange(benchmark::State& state) {
    WaitRoomPanel& panel = FullRoom();
    // FullRoom added id 1, so the lookup finds it. It is an ordinary player, neither host nor
    // spectator, and starts out ready.
    DataGameNetwork& player = *GameNetPortal::Instance()->dicUserClient.Find(1);
    for (auto _ : state) {
        // Flipping the flag every time gives each refresh a real change to show; the first
        // iteration turns ready off.
        player.isReadyJoinGame = !player.isReadyJoinGame;
        panel.ReUpdateSlot();
    }
    Engine::Loop::Reset();
}
BENCHMARK(BM_ReUpdateSlotAfterReadyChange);

/// The same objects placed and the same texts written, without the screen's refresh.
void BM_DirectPlacementFullRoom(benchmark::State& state) {
    WaitRoomPanel& panel = FullRoom();
    // The objects, texts and labels are all gathered before the loop, so that only placing and
    // writing are timed.
    std::vector<Engine::GameObject*> slots;
    for (auto& [id, slot] : panel.dicPlayer) slots.push_back(&slot->GetGameObject());
    struct BoxTexts {
        std::string ready, name, rank;
    };
    std::vector<BoxTexts> texts;
    // One set of texts for each of the three boxes on a page; place 1 gets the name "Player1".
    for (int place = 0; place < 3; ++place) texts.push_back({"Host", "Player" + std::to_string(place), "MMR: 0\nRank: --\nTrophy: 0\n"});
    Engine::Text* readyLabel = panel.buttonReady->GetGameObject().GetComponentInChildren<Engine::Text>(true);
    Engine::Text* switchLabel = panel.buttonSpectator->GetGameObject().GetComponentInChildren<Engine::Text>(true);
    TrackSettingWaitRoom& settings = *panel.TrackSettings();
    for (auto _ : state) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Engine::GameObject& slot = *slots[i];
            // The 8 slots share three stands, so slots 0, 3 and 6 go to the first one. The parent
            // is set before the local position and scale, because those are measured against it.
            slot.SetParent(panel.slotTrs[i % 3].Get(), true);
            slot.SetLocalPosition({0.0f, 0.0f, 0.0f});
            slot.SetRotation(Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
            slot.SetLocalScale({132.0f, 132.0f, 132.0f});
            // Only the first page is visible: slots 0 to 2 are switched on and the other five off.
            slot.SetActive(i < 3);
        }
        for (std::size_t place = 0; place < texts.size(); ++place) {
            BoxPlayerInfoScript& box = *panel.playersInfo[place];
            box.GetGameObject().SetActive(true);
            box.textReady->SetText(texts[place].ready);
            box.textUserName->SetText(texts[place].name);
            box.textUserNameBox->SetText(texts[place].name);
            box.textRank->SetText(texts[place].rank);
        }
        panel.textReadyNumber->SetText("5 / 8");
        readyLabel->SetText("Race");
        switchLabel->SetText("Watch");
        // The first of three pages has a next page but no previous one.
        panel.btnNext->GetGameObject().SetActive(true);
        panel.btnPrev->GetGameObject().SetActive(false);
        // These texts follow from FullRoom's track data: chapter index 1 is shown as 02, and a
        // race of 4200 driven for 2 loops makes 8400, or 8.4 km.
        settings.txtChapter->SetText("Chapter 02");
        settings.txtTrackLength->SetText("8.4 km");
        settings.txtInfoLength->SetText("8.4 km");
        settings.txtTrackLoop->SetText("2");
        settings.txtName->SetText("Race 2");
        settings.txtInfoRaceName->SetText("Race 2");
        settings.txtTrackGameMode->SetText("Normal");
        settings.txtPlayers->SetText("8/8");
    }
    Engine::Loop::Reset();
}
BENCHMARK(BM_DirectPlacementFullRoom);

}  // namespace
