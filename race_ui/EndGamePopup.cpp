/*
 * Takes a decided race to its result list. ShowWinLose plays the sound, sends the weekly time,
 * sets the championship hooks and hands the finish cinematic a callback that opens the list.
 * Opening applies the win or loss to the player's progress and builds one row per record; after
 * that Update only rebuilds rows when the watched list's count changes, without touching progress
 * again. Mode, chapter and track are read afresh from GameManager at each step, so they must still
 * describe the finished race when the list opens.
 */
#include "race_ui/EndGamePopup.h"

#include <algorithm>

#include "app/account/SaveDataManager.h"
#include "app/account/ports/DailyQuestProgress.h"
#include "app/scenes/SceneManager.h"
#include "app/tracking/VexorTracking.h"
#include "core/sound/RacingSoundManager.h"
#include "core/text/Localization.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "race/GameHelperUtilities.h"
#include "race/IngameController.h"
#include "race/IntroSteps.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceBackend.h"
#include "race/ports/RaceSession.h"
#include "race/ports/StoryRaces.h"
#include "race_ui/LevelReports.h"

namespace Vexor::Drivora2 {

namespace {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;
using Result = EndGamePopup::Result;

/// The race parameters read by the list; a race without them counts as mode None, chapter and
/// track 0.
struct RaceParameters {
    EModePlay mode = EModePlay::None;
    int chapter = 0;
    int track = 0;
};

// Returned by value, so a caller keeps one consistent snapshot while it changes other state.
// Without a GameManager the defaults send the mode switches below to their `default` branch.
RaceParameters Parameters() {
    const GameManager* game = GameManager::Instance();
    if (!game) return {};
    return {game->ModePlay, game->ChapterIndex, game->RaceTrackIndex};
}

/// "level_finish" of a story race, then the race is no longer pending in the tracking record.
void ReportStoryFinish(int chapter, int track, const std::string& outcome) {
    LevelReports::ReportLevelFinish(chapter, track, "Story", outcome);
    LevelReports::SetTrackedStory(-1, -1);
}

void WriteLog(const std::string& text) { IRaceBackend::Current().WriteLog(text); }
void WorkQuest(const std::string& name) { IDailyQuests::Current().workQuestDaily(name, 1); }

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

/// The text component at a child path of a row, or nullptr (logged).
Engine::Text* RowText(Engine::GameObject& row, const char* path) {
    // A missing child and a child without a text end in the same warning. The caller then skips
    // just that cell, so the rest of the row is still filled.
    Engine::GameObject* child = row.Find(path);
    Engine::Text* text = child ? child->GetComponent<Engine::Text>() : nullptr;
    if (!text) Engine::Log::Warning("[EndGamePopup] the row has no text at '{0}'", path);
    return text;
}

// Zero and negative times show as dashes, so a record whose time was left at 0 does not read as a
// finish.
std::string FormatRecordTime(float time) { return time > 0.0f ? GameHelperUtilities::FormatTime(time) : "--:--:--"; }

}  // namespace

// Looks the list up by the same GUIID entry that GuiID answers; the two must stay equal, because
// Awake registers the popup under that id.
EndGamePopup* EndGamePopup::Registered() { return Vexor::Utilities::GUIManager::GetGUI<EndGamePopup>(static_cast<int>(GUIID::EndGame)); }

int EndGamePopup::GuiID() const { return static_cast<int>(GUIID::EndGame); }

std::string EndGamePopup::PlaceSuffix(int place) {
    switch (place) {
        case 1: return "ST";
        case 2: return "ND";
        case 3: return "RD";
        default: return "TH";
    }
}

// The answer points into `records`, so it is valid only while that list lives and is not changed.
// BuildRows also relies on this address to recognise the local player's row.
const ResultDataBase* EndGamePopup::LocalRecord(const Records& records) {
    const IngameController* controller = IngameController::Instance();
    const PlayerBehaviour* mine = controller ? controller->MyPlayer.Get() : nullptr;
    if (!mine) return nullptr;
    const ResultDataBase* found = nullptr;
    for (const ResultDataBase& record : records)
        if (record.Player.Get() == mine) found = &record;
    return found;
}

// Any result but Win takes the losing reward and is answered as Lose. Places count from 1 and the
// rewards from 0: place 1 reads ArrWinRewards[0], while place 0 gives index -1 and therefore a win
// without a reward.
std::pair<Result, std::optional<MultiTopReward>> EndGamePopup::ShadowReward(Result result, int place) {
    const int chapter = Parameters().chapter;
    const std::optional<MultiChapterReward> rewards = IGameNetPortal::Current().GetChapterRewards(chapter);
    if (!rewards) Engine::Log::Warning("Chapter Reward null data!\n{0}", chapter);
    if (result != Result::Win) return {Result::Lose, rewards ? std::optional(rewards->ArrLoseRewards) : std::nullopt};
    const int index = place - 1;
    Engine::Log::Info("Reward Local Index: {0}", index);
    if (!rewards) return {Result::Win, std::nullopt};
    if (index < 0 || index >= static_cast<int>(rewards->ArrWinRewards.size())) {
        Engine::Log::Warning("[EndGamePopup] chapter {0} has no winning reward for place {1}: no reward", chapter, place);
        return {Result::Win, std::nullopt};
    }
    return {Result::Win, rewards->ArrWinRewards[static_cast<std::size_t>(index)]};
}

void EndGamePopup::Awake() {
    anim = Engine::Ref<Engine::Animator>(GetGameObject().GetComponentInChildren<Engine::Animator>(true));
    Vexor::Utilities::GUIManager::Register(this);
    // Only the container is switched off, not this object, so the list can be registered while
    // nothing of it is visible.
    if (Engine::GameObject* container = EndgameContainer.Get()) container->SetActive(false);
}

// Does what belongs to the finish itself; progress, reports and rows wait for showEndGamePopup. A
// result that is neither Win nor Lose plays no sound and is filmed like a loss, but the list later
// receives the unchanged result.
void EndGamePopup::ShowWinLose(Result raceResult, const Records& resultData) {
    result = raceResult;
    if (GameManager* game = GameManager::Instance()) game->Result = raceResult;
    const RaceParameters race = Parameters();
    const ResultDataBase* mine = LocalRecord(resultData);
    // 0 marks a local player without a record; the championship hooks and StopRecord receive it as
    // it is.
    const int place = mine ? mine->Position : 0;
    if (raceResult == Result::Lose) {
        Vexor::Drivora::RacingSoundManager::PlayLose();
    } else if (raceResult == Result::Win) {
        Vexor::Drivora::RacingSoundManager::PlayWin();
        if (race.mode == EModePlay::Story) {
            if (mine)
                IRaceBackend::Current().updateWeeklyMission(Engine::Format("{0}_{1}", race.chapter, race.track), mine->Time);
            else
                Engine::Log::Warning("[EndGamePopup] a story win without the local player's record: no weekly time");
        }
    }
    const IngameController* controller = IngameController::Instance();
    PlayerBehaviour* player = controller ? controller->MyPlayer.Get() : nullptr;
    CarBehaviour* car = player ? player->Car.Get() : nullptr;
    const Result filmed = raceResult == Result::Win ? Result::Win : Result::Lose;

    // The empty callback keeps the cinematic from opening the list, and the return skips the hooks
    // and the record source below. Retry is hidden here and again when the list opens.
    if (race.mode == EModePlay::Multiplay) {
        if (Engine::Button* retry = btnRetry.Get()) retry->GetGameObject().SetActive(false);
        IEndGameCinematic::Current().Show(filmed, car, {});
        return;
    }
    if (race.mode == EModePlay::Shadow) {
        IGameNetPortal& session = IGameNetPortal::Current();
        // The hooks capture result and place by value, since they may run after this method has
        // returned. The chapter is not captured: ShadowReward reads it when the session calls the
        // hook.
        session.SetActionClientEndGame([raceResult, place] { return ShadowReward(raceResult, place); });
        session.SetActionTrophyEndGame([raceResult, place] {
            return std::pair{raceResult, IRecordReplayManager::Current().ScoreMMR(place)};
        });
        // Stopped only after both hooks are set, so whatever this call sets off already finds
        // them.
        IRecordReplayManager::Current().StopRecord(place, raceResult);
    }
    // The play mode's own list stays watched: late entries appear in the list.
    RecordSource source;
    const PlaymodeBase* mode = PlaymodeBase::Instance();
    // The address decides, not the contents: only the play mode's own list can be watched as it
    // grows. The source asks for the mode at each call, so it answers nullptr once the mode is
    // gone instead of keeping a pointer to a dead list.
    if (mode && &resultData == &mode->ResultDatasList) {
        source = [] {
            const PlaymodeBase* m = PlaymodeBase::Instance();
            return m ? &m->ResultDatasList : nullptr;
        };
    } else {
        // Any other list may end with the caller's scope, before the last cut. The closure
        // therefore shares ownership of a copy.
        auto copy = std::make_shared<const Records>(resultData);
        source = [copy] { return copy.get(); };
    }
    // The cinematic runs for seconds and the popup can be destroyed meanwhile; the Ref turns the
    // callback into a no-op in that case.
    const Engine::Ref<EndGamePopup> self(this);
    IEndGameCinematic::Current().Show(filmed, car, [self, source, raceResult] {
        if (EndGamePopup* popup = self.Get()) popup->showEndGamePopup(source, raceResult);
    });
}

void EndGamePopup::showEndGamePopup(Records resultData, Result raceResult) {
    // The closure owns the copy, which lives as long as `watched` holds the closure. Its count
    // cannot change, so Update does not rebuild rows from it.
    auto copy = std::make_shared<const Records>(std::move(resultData));
    showEndGamePopup([copy] { return copy.get(); }, raceResult);
}

// Each call applies the outcome again, including quest progress and reports, so open the list once
// per race and let Update pick up late records. A result other than Win or Lose shows the rows and
// applies nothing.
void EndGamePopup::showEndGamePopup(RecordSource source, Result raceResult) {
    result = raceResult;
    const Records* records = source ? source() : nullptr;
    const Records none;
    const Records& list = records ? *records : none;
    if (Parameters().mode == EModePlay::Multiplay)
        if (Engine::Button* retry = btnRetry.Get()) retry->GetGameObject().SetActive(false);
    if (Engine::GameObject* container = EndgameContainer.Get()) container->SetActive(true);
    if (raceResult == Result::Lose) ApplyLose(list);
    if (raceResult == Result::Win) ApplyWin(list);
    BuildRows(list);
    // `list` may refer to data that only the closure keeps alive. Moving the closure into the
    // member preserves that data, so the size read next is still valid. When the source answered
    // nullptr the list opens empty and nothing is watched.
    watched = records ? std::move(source) : RecordSource{};
    watchedCount = list.size();
}

void EndGamePopup::ApplyLose(const Records&) {
    const RaceParameters race = Parameters();
    GameManager* game = GameManager::Instance();
    switch (race.mode) {
        case EModePlay::Story:
            // The tracking call takes the track first, while the story calls around it take the
            // chapter first. Both are ints, so a swap would compile unnoticed.
            VexorTracking::Instance().LogFailLevel(race.track, race.chapter);
            IStoryRaces::Current().LosingTrack(race.chapter, race.track, "lose_story_mode");
            if (game) game->IsWin = false;
            ReportStoryFinish(race.chapter, race.track, "lose");
            WriteLog(Engine::Format("Lose story C{0} - M{1}", race.chapter, race.track));
            // Covers the first five tracks of chapter 0: a loss on track 4 sets the flag, a loss
            // on track 5 leaves it as it was.
            if (race.chapter == 0 && race.track <= 4) SaveDataManager::Instance().userData.AdsLobbyData.fsads = true;
            break;
        case EModePlay::Multiplay:
            SaveDataManager::Instance().userData.MultiplayerClaimReward();
            WriteLog("Lose Multiplay");
            break;
        case EModePlay::CarTrial:
            IStoryRaces::Current().AddExp(race.chapter, race.track, false, 0);
            WriteLog("Lose Car Trial");
            break;
        case EModePlay::Shadow:
            SaveDataManager::Instance().userData.MultiplayerClaimReward();
            WriteLog("Lose Championship");
            break;
        default: break;
    }
    if (Engine::Animator* animator = anim.Get()) animator->Play("LoseGame", 0, 0.0f);
    SetText(txtLose, Localization::GetContentOfKey("key_66"));
}

// A missing local record does not stop the win from being applied: a story win is then passed on
// with place 0 and time 0, and a car trial with place 0.
void EndGamePopup::ApplyWin(const Records& records) {
    SetText(txtWin, Localization::GetContentOfKey("key_65"));
    if (Engine::Animator* animator = anim.Get()) animator->Play("WinGame", 0, 0.0f);
    const RaceParameters race = Parameters();
    GameManager* game = GameManager::Instance();
    const ResultDataBase* mine = LocalRecord(records);
    const int place = mine ? mine->Position : 0;
    switch (race.mode) {
        case EModePlay::Story:
            if (!mine) Engine::Log::Warning("[EndGamePopup] a story win without the local player's record");
            VexorTracking::Instance().LogCompleteLevel(race.track, race.chapter);
            ReportStoryFinish(race.chapter, race.track, "win");
            IStoryRaces::Current().WinningTrack(race.chapter, race.track, place, "win_story_mode", mine ? mine->Time : 0.0f);
            WriteLog(Engine::Format("Win story C{0} - M{1}", race.chapter, race.track));
            if (game) game->IsWin = true;
            WorkQuest("gamemode_winstory");
            break;
        case EModePlay::Multiplay:
            SaveDataManager::Instance().userData.MultiplayerClaimReward();
            WriteLog("Win Multiplay");
            WorkQuest("gamemode_winmultiplayer");
            break;
        case EModePlay::CarTrial:
            IStoryRaces::Current().WinCarTrialMode();
            IStoryRaces::Current().AddExp(race.chapter, race.track, true, place);
            WriteLog("Win Car Trial");
            break;
        case EModePlay::Shadow:
            SaveDataManager::Instance().userData.MultiplayerClaimReward();
            WriteLog("Win Championship");
            break;
        default: break;
    }
    // Free roam and a race without parameters report nothing, as the race end's requests list it.
    if (race.mode == EModePlay::Story || race.mode == EModePlay::Multiplay || race.mode == EModePlay::CarTrial)
        WorkQuest("gamemode_winrace");
}

// Discards the old rows and builds all of them again, so it can run any number of times.
// List_TopPlayerData is refilled in the same place order and is cleared before the template check,
// so without a template it stays empty. A record whose driver is gone still gets a row, with an
// empty name, but no entry there.
void EndGamePopup::BuildRows(const Records& records) {
    GameManager* game = GameManager::Instance();
    if (game) game->List_TopPlayerData.clear();
    // Works on a copy because `records` may be the play mode's live list. The stable sort keeps
    // equal places in their incoming order: places 2, 1, 2 become 1, the first 2, the second 2.
    Records sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ResultDataBase& a, const ResultDataBase& b) { return a.Position < b.Position; });
    Engine::GameObject* templateRow = slotRankingPrefabs.Get();
    Engine::GameObject* parent = templateRow ? templateRow->Parent() : nullptr;
    if (!templateRow || !parent) {
        Engine::Log::Error("[EndGamePopup] the row template or its parent is not set: no rows");
        return;
    }
    // Active while it is copied, then hidden again after the loop so that only the copies are
    // seen.
    templateRow->SetActive(true);
    // Runs from the last child to the first, because removing a child shifts the indices after it.
    // The template is a child of the same parent and must survive.
    for (int i = parent->ChildCount() - 1; i >= 0; --i)
        if (&parent->Child(i) != templateRow) Engine::DestroyNow(parent->Child(i));
    rowStates.clear();
    // Searched in `sorted`, not in `records`: the loop compares addresses, and an element of
    // another vector would never match.
    const ResultDataBase* mine = LocalRecord(sorted);
    for (const ResultDataBase& record : sorted) {
        const PlayerBehaviour* driver = record.Player.Get();
        if (game && driver) game->List_TopPlayerData.push_back(driver->UserData);
        Engine::GameObject& row = Engine::Instantiate(*templateRow, parent);
        row.SetActive(true);
        const bool isMine = &record == mine;
        Engine::Animator* animator = row.GetComponent<Engine::Animator>();
        if (!animator) animator = row.GetComponentInChildren<Engine::Animator>(true);
        if (animator) rowStates.emplace_back(Engine::Ref<Engine::Animator>(animator), isMine ? "IsMine State" : "Enemy State");
        if (Engine::Text* t = RowText(row, "Rank/txt Stt")) t->SetText(Engine::ToText(record.Position));
        if (Engine::Text* t = RowText(row, "Rank/txt ST")) t->SetText(PlaceSuffix(record.Position));
        if (Engine::Text* t = RowText(row, "Info/txt Player Name")) t->SetText(driver ? driver->Name : "");
        if (Engine::Text* t = RowText(row, "Info/txt Result")) t->SetText(FormatRecordTime(record.Time));
        if (isMine) SetText(txtTimeResult, FormatRecordTime(record.Time));
    }
    templateRow->SetActive(false);
    // Applied at once, so new rows take their final state without waiting for the next Update.
    HoldRowStates();
}

// Normalised time 1 is the end of a state, so the rows stand in their finished pose. Animators
// that are gone or inactive are skipped; as Update repeats this every frame, a row that becomes
// active later is caught then.
void EndGamePopup::HoldRowStates() {
    for (const auto& [animator, state] : rowStates)
        if (Engine::Animator* a = animator.Get(); a && a->IsActiveAndEnabled()) a->Play(state, 0, 1.0f);
}

void EndGamePopup::Update() {
    HoldRowStates();
    if (!watched) return;
    const Records* records = watched();
    if (!records) {
        // A source whose list is gone is dropped for good, and the rows already built stay on
        // screen.
        watched = {};
        return;
    }
    // Only the count is compared: growing from 3 to 4 records rebuilds the rows, while a changed
    // time among the same 3 does not.
    if (records->size() == watchedCount) return;
    watchedCount = records->size();
    BuildRows(*records);
}

bool EndGamePopup::CheckActive() const {
    const Engine::GameObject* container = EndgameContainer.Get();
    // Asks for the state in the hierarchy, so an inactive parent also makes this false.
    return container && container->ActiveInHierarchy();
}

void EndGamePopup::OnCLickBtnNext() {
    Hide();
    // Captures nothing of the popup, so it can still run after the list has been hidden or
    // destroyed.
    auto load = [] {
        if (Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance())
            loader->LoadScene(kPodiumScene, false);
        else
            Engine::Log::Error("[EndGamePopup] no scene loader: the podium scene is not loaded");
    };
    // The boss may still be on screen when the dialogue calls back. Loading then waits until Hide
    // runs `load`; otherwise the scene is loaded directly.
    IntroduceBoss::Ins().ShowWinLoseBossDialog(result, [load] {
        IntroduceBoss& boss = IntroduceBoss::Ins();
        if (boss.IsShowing())
            boss.Hide(load);
        else
            load();
    });
}

void EndGamePopup::OnCLickBtnReplay() {
    if (IngameController* controller = IngameController::Instance()) controller->Replay();
}

void EndGamePopupPort::ShowWinLose(Vexor::Drivora::EndGameResult result, const std::vector<ResultDataBase>& records) {
    if (EndGamePopup* popup = EndGamePopup::Registered())
        popup->ShowWinLose(result, records);
    else
        Engine::Log::Error("[EndGamePopup] the race scene has no result list");
}

}  // namespace Vexor::Drivora2
