/*
 * Turns the race's records into standings rows and routes the player onward from them. Awake
 * registers the popup for Instance(), and Start then builds the rows once and binds the two
 * buttons; Show only reveals what Start has built. Standings() picks its source by play mode:
 * multiplayer takes the places already stored in the session's records, while a shadow race merges
 * ghosts with the player's own runs and works the places out here. Each record is then written
 * into a copy of the template row, and Done decides by the local client's role which screen
 * follows.
 */
#include "race_ui/GameResultLeaderBoardPopup.h"

#include <algorithm>
#include <string>

#include "app/account/GameManager.h"
#include "app/account/ShareFacebook.h"
#include "app/account/ports/BackendProfile.h"
#include "app/tracking/VexorTracking.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Log.h"
#include "items/CarConfigSO.h"
#include "items/ItemData.h"
#include "items/ui/ScreenParts.h"
#include "race/GameHelperUtilities.h"
#include "race/IngameController.h"
#include "race/ports/RaceSession.h"
#include "race_ui/EndGameRewardPopup.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;

namespace {

// Returns the static pointer by reference, so that Awake and OnDestroy can assign through it as
// well as read it.
GameResultLeaderBoardPopup*& Registered() {
    static GameResultLeaderBoardPopup* instance = nullptr;
    return instance;
}

// Without a GameManager the mode reads as None, for which Standings() gives an empty list.
EModePlay Mode() {
    const GameManager* game = GameManager::Instance();
    return game ? game->ModePlay : EModePlay::None;
}

/// The shadow race's records: the ghosts with their leaderboard times (a ghost missing from the
/// board is left out), then the player's own runs at the finish time, numbered by time.
std::vector<StandingRecord> ShadowStandings() {
    const GameManager* game = GameManager::Instance();
    const int chapter = game ? game->ChapterIndex : 0;
    const std::vector<ShadowLeaderBoardEntry> board = IWS_ShadowRace::Current().leaderBoard(chapter);
    std::vector<StandingRecord> records;
    // The ghost is taken by value: its time and shadow flag are changed here, and the copy is then
    // moved into the list.
    for (StandingRecord ghost : IResultSession::Current().ReplayRecords()) {
        const auto entry = std::find_if(board.begin(), board.end(), [&](const ShadowLeaderBoardEntry& e) { return e.uid == ghost.uid; });
        if (entry == board.end()) {
            Engine::Log::Warning("[GameResultLeaderBoardPopup] the ghost {0} is not on the chapter's leaderboard", ghost.uid);
            continue;
        }
        ghost.timeEndGame = entry->time;
        ghost.isShadow = true;
        records.push_back(std::move(ghost));
    }
    // Own runs go in after the ghosts, and the stable sort keeps that order for equal times, so a
    // ghost that ties with the player is placed ahead.
    for (StandingRecord own : IResultSession::Current().OwnRecords()) {
        own.timeEndGame = game ? game->endGameTime : 0.0f;
        records.push_back(std::move(own));
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const StandingRecord& a, const StandingRecord& b) { return a.timeEndGame < b.timeEndGame; });
    // Places are given only after sorting, counting from 1 without shared places. Ghosts at 61.2
    // and 64.0 s with an own run at 62.5 s give the ghosts places 1 and 3 and the player place 2.
    for (std::size_t i = 0; i < records.size(); ++i) records[i].positionEndGame = static_cast<std::int32_t>(i + 1);
    return records;
}

}  // namespace

// The place is stored in stt first, because the background, the marker and the outline check at
// the end all read it. Missing data still leaves a readable row: an unknown car gives an empty
// name, and a nitro count or time of 0 gives dashes.
void PlayerLeaderBoardEndGame::UpdateUI(const StandingRecord& data, bool showFriend, bool isLocal) {
    stt = data.positionEndGame;
    if (Engine::Image* bg = imgBackground.Get()) bg->SetSprite(stt < 4 ? spriteBG_1 : spriteBG_2);
    ScreenParts::SetText(txtRank, std::to_string(stt));
    ScreenParts::SetText(txtNamePlayer, data.userName);
    const Engine::Color color = isLocal ? colorFirst : colorNormal;
    for (Engine::Text* text : {txtNamePlayer.Get(), txtNameCar.Get()})
        if (text) text->SetColor(color);
    const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
    const Vexor::Drivora::SpecificCarSO* car = catalogue ? catalogue->GetCarByID(data.carID) : nullptr;
    ScreenParts::SetText(txtNameCar, car ? car->CarsConfig.name : std::string());
    ScreenParts::SetText(txtNitro, data.nitroTime > 0 ? std::to_string(data.nitroTime) : "--");
    ScreenParts::SetText(txtTime, data.timeEndGame > 0.0f ? GameHelperUtilities::FormatTime(data.timeEndGame) : "--:--:--");
    ScreenParts::SetShown(MVPGameObject, stt == 1);
    ScreenParts::SetShown(btnAddFriend, showFriend);
    if (Engine::GameObject* slot = rankObj.Get()) IResultLobby::Current().MakeRankBadge(data.MMR, *slot, false);
    const OtherModules::Inventory::ItemData avatar(static_cast<std::int32_t>(data.avatar), 0);
    const OtherModules::Inventory::IItemConfig* config = avatar.ItemConfig();
    ScreenParts::SetShown(avatarItemDisplayer, config != nullptr);
    if (config) ScreenParts::SetSprite(avatarItemDisplayer, config->Sprite());
    // Run by hand because an OnEnable that came before this call would have tested the old stt,
    // which is 0 in a fresh row.
    OnEnable();
}

// The outline is only ever switched off here, never on again, so a row reused for a better place
// would stay without it.
void PlayerLeaderBoardEndGame::OnEnable() {
    if (TextOutline* outline = rankOutline.Get(); outline && stt > 3) outline->SetEnabled(false);
}

GameResultLeaderBoardPopup* GameResultLeaderBoardPopup::Instance() { return Registered(); }

std::vector<StandingRecord> GameResultLeaderBoardPopup::Standings() {
    switch (Mode()) {
        case EModePlay::Multiplay: {
            std::vector<StandingRecord> records;
            // Spectators are dropped but the stored places are not renumbered; the sort only
            // orders the rows by them.
            for (const auto& [id, record] : IResultSession::Current().RaceCache())
                if (!record.isSpectator) records.push_back(record);
            std::stable_sort(records.begin(), records.end(),
                             [](const StandingRecord& a, const StandingRecord& b) { return a.positionEndGame < b.positionEndGame; });
            return records;
        }
        case EModePlay::Shadow: return ShadowStandings();
        default: return {};
    }
}

// The first popup to wake keeps the registration; a later one leaves it alone.
void GameResultLeaderBoardPopup::Awake() {
    if (!Registered()) Registered() = this;
}

void GameResultLeaderBoardPopup::Start() {
    UpdateUI();
    // The button callbacks hold a Ref instead of this, so a click that arrives after the popup is
    // destroyed finds nothing and does nothing.
    const Engine::Ref<GameResultLeaderBoardPopup> self(*this);
    ScreenParts::Bind(btnShare, [self] {
        if (GameResultLeaderBoardPopup* p = self.Get()) p->OnShareButtonClicked();
    });
    ScreenParts::Bind(btnDone, [self] {
        if (GameResultLeaderBoardPopup* p = self.Get()) p->Done();
    });
}

// Adds rows without removing earlier ones, so a second call would list every racer twice. Without
// a template or a container no rows are built.
void GameResultLeaderBoardPopup::UpdateUI() {
    PlayerLeaderBoardEndGame* templ = playerLeader.Get();
    Engine::GameObject* parent = Container.Get();
    if (!templ || !parent) return;
    const bool shadow = Mode() == EModePlay::Shadow;
    IGameNetPortal& session = IGameNetPortal::Current();
    const std::optional<UserClient> local = session.UserClientOf(session.LocalClientId());
    const std::string userId = IBackendProfile::Current().BackendUserId();
    for (const StandingRecord& record : Standings()) {
        Engine::GameObject& copy = Engine::Instantiate(templ->GetGameObject(), parent);
        auto* row = copy.GetComponent<PlayerLeaderBoardEndGame>();
        if (!row) continue;
        // In a shadow race the player is matched by backend user id, and ghosts are ruled out
        // first, so a ghost carrying the player's own id is not coloured as the local row. An
        // empty id matches nobody. In multiplayer the session's local client decides, and without
        // one no row is highlighted.
        const bool isLocal = shadow ? (!record.isShadow && !userId.empty() && record.uid == userId) : (local && local->uid == record.uid);
        row->UpdateUI(record, false, isLocal);
        // Activated only once filled, so a copy of an inactive template does not appear with the
        // template's texts.
        copy.SetActive(true);
        rows.emplace_back(*row);
    }
}

void GameResultLeaderBoardPopup::Show() { ScreenParts::SetShown(popup, true); }

void GameResultLeaderBoardPopup::Done() {
    IGameNetPortal& session = IGameNetPortal::Current();
    // Spectators leave before the reward popup is opened. A missing local client does not count as
    // a spectator and goes on to the rewards.
    if (const std::optional<UserClient> local = session.UserClientOf(session.LocalClientId()); local && local->isSpectator) {
        IngameController::QuitToGameMode();
        return;
    }
    EndGameRewardPopup* rewards = PopupHUD::HasInstance() ? PopupHUD::Instance()->Show<EndGameRewardPopup>() : nullptr;
    if (!rewards) {
        Engine::Log::Error("[GameResultLeaderBoardPopup] no popup layer for the reward popup");
        return;
    }
    // The reward popup is already open at this point; this only adds the rating section, and only
    // when the session has a trophy result to show.
    if (session.isRank() || Mode() == EModePlay::Shadow)
        if (const auto trophy = IResultSession::Current().TrophyEndGame()) rewards->ShowMultiplayer(trophy->first, trophy->second);
}

void GameResultLeaderBoardPopup::OnShareButtonClicked() {
    const Engine::Ref<GameResultLeaderBoardPopup> self(*this);
    // Shared by both share callbacks. It looks the popup up again on each call, since the popup
    // may be gone by the time the share flow calls back.
    auto setShown = [self](bool shown) {
        GameResultLeaderBoardPopup* p = self.Get();
        if (!p) return;
        ScreenParts::SetShown(p->btnShare, shown);
        for (const Engine::Ref<Engine::GameObject>& object : p->lstHideWhenShare) ScreenParts::SetShown(object, shown);
    };
    ShareFacebook::ActiveShareFB([setShown] { setShown(false); }, [setShown] { setShown(true); },
                                 [](const std::string& target) { VexorTracking::Instance().LogShareGame("", target); });
}

void GameResultLeaderBoardPopup::OnDestroy() {
    // Only the registered popup clears the entry, so destroying a duplicate does not unregister
    // the one in use.
    if (Registered() == this) Registered() = nullptr;
}

}  // namespace Vexor::Drivora2
