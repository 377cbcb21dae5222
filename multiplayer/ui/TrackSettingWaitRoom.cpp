/*
 * Keeps two copies of the room's race settings and moves data between them, the widgets and the
 * network portal. The step buttons change settingTrackData; confirming copies it into trackData
 * and asks the portal to sync it, while valid settings from the room overwrite both. Drawing looks
 * the chosen race up in the story's chapter list by two zero-based indices and draws nothing when
 * the lookup fails. Race stepping derives its flags from the same list and passes over races that
 * are too short for the chosen laps. Start has to run before the buttons respond.
 */
#include "multiplayer/ui/TrackSettingWaitRoom.h"

#include <algorithm>
#include <charconv>

#include "core/text/Localization.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/RoomStory.h"

namespace Vexor::Drivora2 {
namespace {

// Total over all laps, compared with a strict less-than, so a race of exactly 3 km is accepted.
constexpr float kShortestRaceKm = 3.0f;
constexpr int kMaxLaps = 3;
constexpr int kMinRoomSize = 2;
constexpr int kMaxRoomSize = 8;
// Zero-based race index that applies in chapter 0 only: stepping back is offered from race 4 and
// stops at race 3.
constexpr int kFirstChapterLowestRace = 3;

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}
// The actions bound in this view capture a raw this, so the view has to live for as long as its
// buttons can be clicked.
void Bind(const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
    if (button) button->OnClick().AddListener(std::move(action));
}
int PlayersPresent() {
    GameNetPortal* portal = GameNetPortal::Instance();
    return portal ? portal->dicUserClient.Players() : 0;
}
std::string ModeName(RacingTrackMode mode) {
    // Indexed by the mode's numeric value, so the order here has to follow the enumeration. A
    // value outside the table is shown as its number, for example 7 as "7".
    static constexpr const char* names[] = {"Normal", "Checkpoint", "Knockout", "WinEnemy", "Boss"};
    const int index = static_cast<int>(mode);
    return index >= 0 && index < 5 ? names[index] : std::to_string(index);
}
// The chapter's race, or none when the story holds no such chapter or race.
const RoomStoryRace* FindRace(const std::vector<RoomStoryChapter>& chapters, int chapter, int race) {
    if (chapter < 0 || chapter >= static_cast<int>(chapters.size())) return nullptr;
    const auto& races = chapters[static_cast<std::size_t>(chapter)].races;
    if (race < 0 || race >= static_cast<int>(races.size())) return nullptr;
    // Points into the caller's vector, which has to stay alive while the race is used. Chapters()
    // returns by value, so callers that read the race keep the list in a local first.
    return &races[static_cast<std::size_t>(race)];
}

}  // namespace

std::string TrackSettingWaitRoom::LengthText(float metres, int laps) {
    char buffer[64];
    // Two decimals, rounded as printf's "%.2f" rounds.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(metres) / 1000.0 * laps, std::chars_format::fixed, 2);
    // to_chars writes no terminating null, so the text is cut at written.ptr. A failed conversion
    // leaves it empty and the result is just " km".
    std::string text(buffer, written.ec == std::errc{} ? written.ptr : buffer);
    // Trailing zeros go first, then a bare point: 5400 m for 1 lap goes from "5.40" to "5.4", and
    // 3000 m from "3.00" through "3." to "3". The point stops the stripping, so 10000 m keeps its
    // zero and reads "10 km".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + " km";
}

void TrackSettingWaitRoom::Start() {
    // A second run would add every listener again, and one click would then step twice.
    if (bound) return;
    bound = true;
    Bind(btnSetting, [this] { OnShow(); });
    Bind(btnNext, [this] { OnNextClick(); });
    Bind(btnPrevious, [this] { OnPreviousClick(); });
    Bind(btnOke, [this] { UpdateNetworkTrackSetting(); });
    Bind(btnNextLoopCount, [this] { OnNextLoopCount(); });
    Bind(btnPrevLoopCount, [this] { OnPrevLoopCount(); });
    // Both mode buttons share one handler: it switches between two modes, so forward and back are
    // the same move.
    Bind(btnNextGameMode, [this] { OnChangeGameMode(); });
    Bind(btnPrevGameMode, [this] { OnChangeGameMode(); });
    Bind(btnNextPlayers, [this] { OnNextPlayers(); });
    Bind(btnPrevPlayers, [this] { OnPrevPlayers(); });
    IRoomStory& story = IRoomStory::Current();
    story.AssignTarget(IRoomStory::kCreateRoomTutorial, 1, goSelectMapButtons.Get());
    story.AssignTarget(IRoomStory::kCreateRoomTutorial, 2, goModeAndPlayers.Get());
}

void TrackSettingWaitRoom::Init() {
    GameNetPortal* portal = GameNetPortal::Instance();
    TrackDataNetwork defaults;
    defaults.loopCount = 1;
    defaults.raceIndex = 0;
    defaults.trackMode = RacingTrackMode::Normal;
    defaults.chapterIndex = IRoomStory::Current().GetCurrentChapterIndex();
    defaults.totalPlayer = portal ? portal->totalPlayer : 0;
    trackData = defaults;
    settingTrackData = defaults;
    // Has to come before the send below, so that the room receives the race the skipping ended on
    // and not a race 0 that is too short.
    if (checkLengthNotEnoughForMP(0)) OnNextClick();
    UpdateNetworkTrackSetting();
    UpdateUI();
}

void TrackSettingWaitRoom::HandleNetworkTrackSetting(const TrackDataNetwork& data) {
    // The pointer is only tested for null within this condition, so the chapter list may be a
    // temporary here.
    if (!FindRace(IRoomStory::Current().Chapters(), data.chapterIndex, data.raceIndex)) {
        Engine::Log::Error(
            "[TrackSettingWaitRoom] Settings name chapter {0} race {1}, which the story does not hold; kept the previous ones",
            data.chapterIndex, data.raceIndex);
        return;
    }
    trackData = data;
    // The working copy is replaced too, so choices on this screen that were not yet confirmed are
    // dropped.
    settingTrackData = data;
    UpdateUI();
}

void TrackSettingWaitRoom::UpdateNetworkTrackSetting() {
    if (!settingTrackData) return;
    trackData = *settingTrackData;
    // Without a portal the confirmation still updates trackData, but nothing is sent.
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->RequestSyncTrackSettings(*trackData);
}

void TrackSettingWaitRoom::UpdateUI() {
    // A draw that comes before Init or any received settings starts from the portal's settings.
    if (!trackData && !settingTrackData) {
        if (GameNetPortal* portal = GameNetPortal::Instance()) {
            trackData = portal->trackData;
            settingTrackData = portal->trackData;
        }
    }
    if (!settingTrackData) return;
    IRoomStory& story = IRoomStory::Current();
    const std::vector<RoomStoryChapter> chapters = story.Chapters();
    const TrackDataNetwork& setting = *settingTrackData;
    const RoomStoryRace* race = FindRace(chapters, setting.chapterIndex, setting.raceIndex);
    if (!race) {
        Engine::Log::Error("[TrackSettingWaitRoom] No story race for chapter {0} race {1}; nothing drawn", setting.chapterIndex,
                           setting.raceIndex);
        return;
    }
    story.ShowTrack(setting.chapterIndex, setting.raceIndex);
    const std::int32_t chapterNumber = chapters[static_cast<std::size_t>(setting.chapterIndex)].chapterNumber;
    // Pads a single digit: chapter 4 reads "04", while 12 stays "12".
    const std::string number = (chapterNumber >= 0 && chapterNumber < 10 ? "0" : "") + std::to_string(chapterNumber);
    SetText(txtChapter, Localization::GetContentOfKey("key_CHAPTER") + " " + number);
    const std::string length = LengthText(race->lengthMetres, setting.loopCount);
    SetText(txtTrackLength, length);
    SetText(txtInfoLength, length);
    SetText(txtTrackLoop, std::to_string(setting.loopCount));
    SetText(txtName, race->raceName);
    SetText(txtInfoRaceName, race->raceName);
    SetText(txtTrackGameMode, ModeName(setting.trackMode));
    iconMode = story.GetRacingTrackModeIcon(setting.trackMode);
    // Works on the list already fetched above; CheckNext_PreviousState would fetch the chapters a
    // second time.
    const NavigationState state = NavigationIn(chapters);
    SetShown(btnNext, state.canNext);
    SetShown(btnPrevious, state.canPrevious);
    RecheckPlayer();
    // The lap controls are shown only for a looped track.
    if (loopContainer) loopContainer->SetActive(race->isLoop);
}

TrackSettingWaitRoom::NavigationState TrackSettingWaitRoom::CheckNext_PreviousState() const {
    return NavigationIn(IRoomStory::Current().Chapters());
}

TrackSettingWaitRoom::NavigationState TrackSettingWaitRoom::NavigationIn(const std::vector<RoomStoryChapter>& chapters) const {
    NavigationState state;
    if (!settingTrackData) return state;
    const int c = settingTrackData->chapterIndex;
    const int r = settingTrackData->raceIndex;
    const int m = static_cast<int>(chapters.size());
    if (c < 0 || c >= m) return state;
    const int n = static_cast<int>(chapters[static_cast<std::size_t>(c)].races.size());
    // In a chapter of 5 races, race 3 can move on to race 4. From race 4 the step needs a later
    // chapter, so in the last chapter canNext is false.
    state.canNext = r + 1 <= n - 1 || (c >= 0 && c < m - 1);
    // Set from the race position alone, even when no next chapter exists, so callers have to test
    // canNext first. The previous flag below works the same way.
    state.nextGoesToNextChapter = r + 1 > n - 1;
    // Race 0 can only go back into an earlier chapter. Later races go back within their chapter,
    // except that chapter 0 stops at its lowest race: race 4 may step back, race 3 may not.
    state.canPrevious = r == 0 ? c >= 1 && c <= m - 1 : (r >= 1 && (c != 0 || r > kFirstChapterLowestRace));
    state.previousGoesToPreviousChapter = r == 0;
    return state;
}

bool TrackSettingWaitRoom::checkLengthNotEnoughForMP(int diff) const {
    if (!settingTrackData) return false;
    const std::vector<RoomStoryChapter> chapters = IRoomStory::Current().Chapters();
    const RoomStoryRace* race = FindRace(chapters, settingTrackData->chapterIndex, settingTrackData->raceIndex + diff);
    // A race that does not exist counts as not too short, which also ends the stepping loops.
    if (!race) return false;
    // A 1400 m track is 2.8 km over 2 laps and too short; over 3 laps it is 4.2 km and passes.
    return race->lengthMetres / 1000.0f * static_cast<float>(settingTrackData->loopCount) < kShortestRaceKm;
}

void TrackSettingWaitRoom::OnNextClick() {
    if (!settingTrackData) return;
    // Each step moves on; a step that lands on a too short race steps again, so the loop ends
    // when a long enough race is reached or no further move is possible.
    for (;;) {
        const NavigationState state = CheckNext_PreviousState();
        if (!state.canNext) break;
        if (state.nextGoesToNextChapter) {
            ++settingTrackData->chapterIndex;
            settingTrackData->raceIndex = 0;
        } else {
            ++settingTrackData->raceIndex;
        }
        if (!checkLengthNotEnoughForMP(0)) break;
    }
    UpdateUI();
}

void TrackSettingWaitRoom::OnPreviousClick() {
    if (!settingTrackData) return;
    // Each pass moves one race back or into an earlier chapter, so the loop ends at the latest
    // when canPrevious turns false.
    for (;;) {
        const NavigationState state = CheckNext_PreviousState();
        if (!state.canPrevious) break;
        if (state.previousGoesToPreviousChapter) {
            --settingTrackData->chapterIndex;
            const std::vector<RoomStoryChapter> chapters = IRoomStory::Current().Chapters();
            // The chapter index is already lowered here, so this is the last race of the chapter
            // being entered: from chapter 2 race 0 into a chapter 1 with 5 races, the result is
            // race 4.
            settingTrackData->raceIndex =
                static_cast<int>(chapters[static_cast<std::size_t>(settingTrackData->chapterIndex)].races.size()) - 1;
        } else {
            --settingTrackData->raceIndex;
        }
        if (!checkLengthNotEnoughForMP(0)) break;
    }
    UpdateUI();
}

void TrackSettingWaitRoom::RecheckPlayer() {
    // Takes the size from the confirmed copy, or 0 before there is one; the player buttons write
    // the working size to the same text.
    SetText(txtPlayers, std::to_string(PlayersPresent()) + "/" + std::to_string(trackData ? trackData->totalPlayer : 0));
}

void TrackSettingWaitRoom::OnNextLoopCount() {
    if (!settingTrackData) return;
    // Laps wrap within 1 to 3: after 3 comes 1. Only the working copy changes until the owner
    // confirms.
    settingTrackData->loopCount = settingTrackData->loopCount + 1 > kMaxLaps ? 1 : settingTrackData->loopCount + 1;
    SetText(txtTrackLoop, std::to_string(settingTrackData->loopCount));
}

void TrackSettingWaitRoom::OnPrevLoopCount() {
    if (!settingTrackData) return;
    // Wraps the other way, from 1 to 3.
    settingTrackData->loopCount = settingTrackData->loopCount - 1 < 1 ? kMaxLaps : settingTrackData->loopCount - 1;
    SetText(txtTrackLoop, std::to_string(settingTrackData->loopCount));
}

void TrackSettingWaitRoom::OnChangeGameMode() {
    if (!settingTrackData) return;
    // Every mode other than Normal turns into Normal, so a received Checkpoint becomes Normal on
    // the first click and Knockout on the second.
    settingTrackData->trackMode =
        settingTrackData->trackMode == RacingTrackMode::Normal ? RacingTrackMode::Knockout : RacingTrackMode::Normal;
    SetText(txtTrackGameMode, ModeName(settingTrackData->trackMode));
}

void TrackSettingWaitRoom::OnNextPlayers() {
    if (!settingTrackData) return;
    const int present = PlayersPresent();
    int size = settingTrackData->totalPlayer + 1;
    // Wraps to the smallest size that still holds everyone present, and never below 2: from 8 with
    // 3 players present the size becomes 3, with nobody counted it becomes 2.
    if (size > kMaxRoomSize) size = std::max(present, kMinRoomSize);
    settingTrackData->totalPlayer = size;
    SetText(txtPlayers, Engine::Format("{0}/{1}", present, size));
}

void TrackSettingWaitRoom::OnPrevPlayers() {
    if (!settingTrackData) return;
    const int present = PlayersPresent();
    int size = settingTrackData->totalPlayer - 1;
    // The size may not drop below the players already present: with 3 present, stepping down from
    // 3 would give 2, so it wraps to 8.
    if (size < kMinRoomSize || size < present) size = kMaxRoomSize;
    settingTrackData->totalPlayer = size;
    SetText(txtPlayers, Engine::Format("{0}/{1}", present, size));
}

TrackSettingWaitRoom& TrackSettingWaitRoom::Build(Engine::GameObject& root) {
    Engine::GameObject& holder = root.CreateChild("TrackSetting");
    auto& view = holder.AddComponent<TrackSettingWaitRoom>();
    // Each widget gets its own child object, because SetShown hides a button by switching off the
    // object that carries it.
    auto button = [&](Engine::GameObject& parent, const char* name) {
        return Engine::Ref<Engine::Button>(parent.CreateChild(name).AddComponent<Engine::Button>());
    };
    auto text = [&](Engine::GameObject& parent, const char* name) {
        return Engine::Ref<Engine::Text>(parent.CreateChild(name).AddComponent<Engine::Text>());
    };
    Engine::GameObject& map = holder.CreateChild("SelectMapButtons");
    Engine::GameObject& modes = holder.CreateChild("ModeAndPlayers");
    // UpdateUI switches this whole object by the race's isLoop, so the lap buttons and lap text
    // have to be created under it.
    Engine::GameObject& loops = holder.CreateChild("LoopContainer");
    view.goSelectMapButtons = Engine::Ref<Engine::GameObject>(map);
    view.goModeAndPlayers = Engine::Ref<Engine::GameObject>(modes);
    view.loopContainer = Engine::Ref<Engine::GameObject>(loops);
    view.btnNext = button(map, "btnNext");
    view.btnPrevious = button(map, "btnPrevious");
    view.btnOke = button(holder, "btnOke");
    view.btnCancel = button(holder, "btnCancel");
    // Created on root beside the holder, like the two info texts below, and so not part of the
    // settings group itself.
    view.btnSetting = button(root, "btnSetting");
    view.btnNextLoopCount = button(loops, "btnNextLoopCount");
    view.btnPrevLoopCount = button(loops, "btnPrevLoopCount");
    view.btnNextGameMode = button(modes, "btnNextGameMode");
    view.btnPrevGameMode = button(modes, "btnPrevGameMode");
    view.btnNextPlayers = button(modes, "btnNextPlayers");
    view.btnPrevPlayers = button(modes, "btnPrevPlayers");
    view.txtChapter = text(map, "txtChapter");
    view.txtName = text(map, "txtName");
    view.txtInfoRaceName = text(root, "txtInfoRaceName");
    view.txtTrackLength = text(map, "txtTrackLength");
    view.txtInfoLength = text(root, "txtInfoLength");
    view.txtTrackLoop = text(loops, "txtTrackLoop");
    view.txtTrackGameMode = text(modes, "txtTrackGameMode");
    view.txtPlayers = text(modes, "txtPlayers");
    view.imgIconMode = Engine::Ref<Engine::Image>(modes.CreateChild("imgIconMode").AddComponent<Engine::Image>());
    return view;
}

}  // namespace Vexor::Drivora2
