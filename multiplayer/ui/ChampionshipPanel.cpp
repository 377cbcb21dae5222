/*
 * Runs the championship screen: it shows one story chapter's race of the current period with its
 * time left, leaderboard and rewards, and starts that race. The period data is the shared
 * WS_ShadowRace::championshiopData; AskInfo requests it and the answer leads to ShowUI, which sets
 * the chapter that paging, the race button and Starting read. A race start runs from OnRace to
 * Starting, passing through OpenGarage when the selected car's class is not allowed or the car is
 * broken. Callbacks given to the timer, the lobby and the backend hold a checked reference to the
 * panel or plain values, since they may run after it is gone.
 */
#include "multiplayer/ui/ChampionshipPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "backend/connection/WSLog.h"
#include "core/base/Culture.h"
#include "core/base/EnumNames.h"
#include "core/text/Localization.h"
#include "engine/objects/Templates.h"
#include "engine/platform/Format.h"
#include "engine/platform/Utf8.h"
#include "engine/time/Time.h"
#include "items/CarConfigSO.h"
#include "items/CarTables.h"
#include "items/CarsSaveData.h"
#include "items/ItemInventory.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/ChampionshipLobby.h"
#include "multiplayer/ui/RecordReplayManager.h"
#include "multiplayer/ui/RoomStory.h"
#include "multiplayer/ui/WS_ShadowRace.h"

namespace Vexor::Drivora2 {
namespace {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::ETier;
using Vexor::Drivora::GameManager;

/// One reward tier as shown.
struct RewardTier {
    const char* label;
    int coins, diamonds, keys;
};
// Indexed by topIndex. Adding or removing a row also means changing the clamp in OnShowReward and
// the modulus in OnClickTop.
constexpr RewardTier kRewardTiers[] = {{"Top 10", 20000, 20, 100}, {"Top 20", 20000, 0, 100}, {"Top 20+", 0, 0, 100}};

constexpr const char* kGreen = "<color=#00CE6B>";

// An unset reference is skipped, so callers can fill every label without testing each one.
void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}
// Adds a listener on every call and removes none, so a second call for the same button would make
// one click act twice.
void Bind(const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
    if (button) button->OnClick().AddListener(std::move(action));
}
// Pads but never cuts: 5 gives "05" and 123 stays "123".
std::string TwoDigits(long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}
/// Metres with one decimal and the culture's group separators.
std::string MetresText(double metres) {
    const Vexor::Lib::Culture& culture = Vexor::Lib::Culture::Current();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f", metres);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    const std::string fraction = text.substr(point + 1);
    const std::size_t firstDigit = whole.find_first_not_of('-');
    // Works from the right so that earlier insertions do not shift later positions: "1234567" gets
    // a separator at 4, then at 1, giving 1,234,567 with a comma as separator. Counting from the
    // first digit keeps a minus sign from being followed by a separator, so "-123" stays whole.
    for (std::size_t at = whole.size(); at > firstDigit + 3; at -= 3) whole.insert(at - 3, culture.groupSeparator);
    return whole + culture.decimalSeparator + fraction;
}
// Joins the names with commas and no spaces; an empty list gives empty text.
std::string ClassNames(const std::vector<ETier>& classes) {
    std::string names;
    for (ETier tier : classes) {
        if (!names.empty()) names += ",";
        names += Vexor::Utilities::EnumName(tier);
    }
    return names;
}
/// The tier row of the selected car, or None when the catalogue lacks it.
ETier SelectedCarClass() {
    const std::int64_t carId = UserDataManager::Instance().Profile().selectCarId;
    const Vexor::Drivora::CarConfigSO* cars = Vexor::Drivora::CarConfigSO::Instance();
    const Vexor::Drivora::SpecificCarSO* car = cars ? cars->GetCarByID(carId) : nullptr;
    const Vexor::Drivora::CarTierSO* tiers = Vexor::Drivora::CarTierSO::Instance();
    // Each missing link (catalogue, car, tier table or row) ends in None. No list of
    // getClassRequire holds None, so OnRace then sends the player to the garage.
    const Vexor::Drivora::CarTierConfig* row = car && tiers ? tiers->GetTierConfig(car->CarsConfig.tier) : nullptr;
    return row ? row->Tier : ETier::None;
}
bool SelectedCarBroken() {
    const Vexor::Drivora::CarDynamicData* car = CarsSaveData::Instance().GetSelectedCarData();
    // A car without saved data counts as not broken.
    return car && car->DataRepair.IsBrokenCar();
}
/// The period's race of a chapter, or none when the period does not name one.
std::optional<int> PeriodRace(int chapterIndex) {
    const std::optional<ChampionshipData>& data = WS_ShadowRace::championshiopData;
    // Checks only that the period has an entry for the chapter. Whether the entry is a race the
    // chapter really has is checked by ShowUI, against the story.
    if (!data || chapterIndex < 0 || static_cast<std::size_t>(chapterIndex) >= data->trackIndexArr.size()) return std::nullopt;
    return data->trackIndexArr[static_cast<std::size_t>(chapterIndex)];
}

}  // namespace

// Takes the chapter number, which counts from 1, not the chapter index used for the period data. A
// number outside 1 to 6 gives an empty list, which no car satisfies.
std::vector<ETier> ChampionshipPanel::getClassRequire(int chapter) {
    switch (chapter) {
        case 1: return {ETier::D, ETier::C};
        case 2: return {ETier::D, ETier::C, ETier::B};
        case 3: return {ETier::C, ETier::B};
        case 4: return {ETier::B, ETier::A};
        case 5:
        case 6: return {ETier::A, ETier::S};
        default: return {};
    }
}

std::string ChampionshipPanel::TimeLeftText(double seconds) {
    // Rounds down to whole seconds and stops at zero, so a late tick cannot show a negative time.
    // For example, 93784 seconds give 26 hours and 3 minutes: hours are not split into days, and
    // the remaining 4 seconds are dropped.
    const auto left = static_cast<long long>(std::max(0.0, std::floor(seconds)));
    const long long hours = left / 3600;
    const long long minutes = left % 3600 / 60;
    std::string label = Localization::GetContentOfKey("key_459");
    // Removes every "time name" placeholder, nine characters long, from the translated label. The
    // search resumes where the last one was cut out.
    for (std::size_t at = label.find("time name"); at != std::string::npos; at = label.find("time name", at)) label.erase(at, 9);
    // Only exactly 1 takes the singular word; 0 takes the plural.
    const std::string hourWord = Localization::GetContentOfKey(hours == 1 ? "key_hour" : "key_hours");
    const std::string minuteWord = Localization::GetContentOfKey(minutes == 1 ? "key_minute" : "key_minutes");
    return label + " " + " " + TwoDigits(hours) + " " + Engine::Utf8::ToUpper(hourWord) + " " + TwoDigits(minutes) + " " +
           Engine::Utf8::ToUpper(minuteWord);
}

void ChampionshipPanel::Bind() {
    // OnShow calls this at every opening, so the flag keeps the listeners from being added again.
    if (bound) return;
    bound = true;
    // The qualified name is needed because this method hides the free helper of the same name.
    Vexor::Drivora2::Bind(btnNext, [this] { OnNext(); });
    Vexor::Drivora2::Bind(btnPrevious, [this] { OnBack(); });
    Vexor::Drivora2::Bind(btnClose, [this] { OnClose(); });
    Vexor::Drivora2::Bind(btnClose2, [this] { OnClose(); });
    Vexor::Drivora2::Bind(btnTop, [this] { OnClickTop(); });
    Vexor::Drivora2::Bind(btnRace, [this] {
        // The race is looked up at the click, not when binding, because the chapter and the period
        // data change while the listener stays. Without a race the click does nothing.
        if (const std::optional<int> race = PeriodRace(curChapterIndex)) OnRace(curChapterIndex, *race);
    });
}

void ChampionshipPanel::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePanel::OnShow(std::move(onCompleted), instant);
    Bind();
    curChapterIndex = 0;
    IChampionshipLobby::Current().ShowBtnRace(false);
}

void ChampionshipPanel::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePanel::OnHide(std::move(onCompleted), instant);
    // Drops a delayed request, so that Update does not send it for a closed screen.
    askPending = false;
    IChampionshipLobby::Current().ShowBtnRace(true);
}

void ChampionshipPanel::ShowUI(int chapterIndex) {
    // The chapter and race used below point into this local list, so it must live until the method
    // ends.
    const std::vector<RoomStoryChapter> chapters = IRoomStory::Current().Chapters();
    const std::optional<int> raceIndex = PeriodRace(chapterIndex);
    // All checks come before the first change, so a refused chapter leaves both the page and
    // curChapterIndex as they were. A race found here also proves that championshiopData is set,
    // which the dereferences below rely on.
    if (chapterIndex < 0 || static_cast<std::size_t>(chapterIndex) >= chapters.size() || !raceIndex) {
        Engine::Log::Error("[Championship] chapter {0} is not in the story or the period; the screen stays as it is", chapterIndex);
        return;
    }
    const RoomStoryChapter& chapter = chapters[static_cast<std::size_t>(chapterIndex)];
    const RoomStoryRace* race = *raceIndex >= 0 && static_cast<std::size_t>(*raceIndex) < chapter.races.size()
                                    ? &chapter.races[static_cast<std::size_t>(*raceIndex)]
                                    : nullptr;
    if (!race) {
        Engine::Log::Error("[Championship] chapter {0} has no race {1}; the screen stays as it is", chapterIndex, *raceIndex);
        return;
    }
    curChapterIndex = chapterIndex;
    IRoomStory::Current().ShowTrack(chapterIndex, *raceIndex);

    // Set at once, so the label is right before the first tick and also when there is no timer.
    SetText(txtTimeEnd, TimeLeftText(static_cast<double>(WS_ShadowRace::championshiopData->remaningTime)));
    if (Vexor::Lib::UI::Timer* timer = TimeRemaining.Get()) {
        Engine::Ref<ChampionshipPanel> self(*this);
        timer->Countdown(
            static_cast<float>(WS_ShadowRace::championshiopData->remaningTime),
            [self](float left) {
                if (ChampionshipPanel* panel = self.Get()) SetText(panel->txtTimeEnd, TimeLeftText(left));
            },
            [self] {
                if (ChampionshipPanel* panel = self.Get()) panel->OnPeriodEnded();
            },
            false);
    }
    SetText(txtLength, Localization::GetContentOfKey("key_Track_length") + " " + kGreen + MetresText(race->lengthMetres) + " m </color>");
    SetText(txtLocation, Localization::GetContentOfKey("key_location") + ":  " + kGreen +
                             IChampionshipLobby::Current().ChapterName(chapterIndex) + "</color>");
    SetText(txtPlayer, Localization::GetContentOfKey("key_players") + ":  " + kGreen + "8</color>");
    // The allowed classes are looked up by chapter number, while the period's race and leaderboard
    // use the chapter index.
    SetText(txtClass,
            Localization::GetContentOfKey("key_Class") + ":  " + kGreen + ClassNames(getClassRequire(chapter.chapterNumber)) + "</color>");
    SetText(txtChapter, Localization::GetContentOfKey("key_CHAPTER") + " " + TwoDigits(chapter.chapterNumber));
    SetText(txtMission, race->raceName);
    UpdateLeaderBoard(chapterIndex);
    OnShowReward();
}

void ChampionshipPanel::UpdateLeaderBoard(int index) {
    const std::optional<ChampionshipData>& data = WS_ShadowRace::championshiopData;
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->leaderBoard.size()) {
        // An empty list is sent rather than nothing, so the rows of the previously shown chapter
        // do not remain.
        IChampionshipLobby::Current().ShowLeaderBoard({});
        return;
    }
    IChampionshipLobby::Current().ShowLeaderBoard(data->leaderBoard[static_cast<std::size_t>(index)]);
}

void ChampionshipPanel::OnShowReward() {
    const RewardTier& tier = kRewardTiers[std::clamp(topIndex, 0, 2)];
    SetText(txtRWCoin, std::to_string(tier.coins));
    SetText(txtRWDiamond, std::to_string(tier.diamonds));
    SetText(txtRWKey, std::to_string(tier.keys));
    // The label is found as a child of the button, not through a field of its own; Build creates
    // it there.
    if (btnTop)
        if (Engine::Text* label = btnTop->GetGameObject().GetComponentInChildren<Engine::Text>()) label->SetText(tier.label);
}

void ChampionshipPanel::OnNext() {
    const int count = static_cast<int>(IRoomStory::Current().Chapters().size());
    // Wraps round: with six chapters, index 5 leads to 0.
    ShowUI(curChapterIndex + 1 >= count ? 0 : curChapterIndex + 1);
}

void ChampionshipPanel::OnBack() {
    const int count = static_cast<int>(IRoomStory::Current().Chapters().size());
    // Wraps the other way: with six chapters, index 0 leads to 5. With no chapters the result is
    // -1, which ShowUI refuses.
    ShowUI(curChapterIndex - 1 < 0 ? count - 1 : curChapterIndex - 1);
}

void ChampionshipPanel::OnClose() { Hide(); }

void ChampionshipPanel::OnClickTop() {
    // Steps through the reward rows as 0, 1, 2 and back to 0.
    topIndex = (topIndex + 1) % 3;
    OnShowReward();
}

void ChampionshipPanel::OnRace(int chapterIndex, int raceIndex) {
    RecordReplayManager::Instance()->Reset();
    const std::vector<RoomStoryChapter> chapters = IRoomStory::Current().Chapters();
    if (chapterIndex < 0 || static_cast<std::size_t>(chapterIndex) >= chapters.size()) {
        Engine::Log::Error("[Championship] chapter {0} is not in the story; no race", chapterIndex);
        return;
    }
    const int chapterNumber = chapters[static_cast<std::size_t>(chapterIndex)].chapterNumber;
    IChampionshipLobby& lobby = IChampionshipLobby::Current();
    // The chapter is locked until the player's story progress reaches it. Chapter number 3 needs a
    // current chapter index of at least 2; below that the notice names chapter 2 and confirming it
    // does nothing more.
    if (IRoomStory::Current().GetCurrentChapterIndex() < chapterNumber - 1) {
        lobby.ShowNotice(Localization::GetContentOfKey("key_unlock_car", {{"[number]", std::to_string(chapterNumber - 1)}}), "key_116", {});
        return;
    }
    // Filled in before the class check, so the values are already in place when the player goes
    // through the garage first.
    if (GameManager* game = GameManager::Instance()) {
        game->ModePlay = EModePlay::Shadow;
        game->ChapterIndex = curChapterIndex;
        game->RaceTrackIndex = raceIndex;
    }
    const std::vector<ETier> classes = getClassRequire(chapterNumber);
    if (std::find(classes.begin(), classes.end(), SelectedCarClass()) != classes.end()) {
        Starting(classes);
        return;
    }
    Engine::Ref<ChampionshipPanel> self(*this);
    lobby.ShowNotice(Localization::GetContentOfKey("key_shadow_change_car"), "key_116", [self, classes] {
        if (ChampionshipPanel* panel = self.Get()) panel->OpenGarage(classes);
    });
}

// The garage receives the allowed classes and calls back into Starting once a car is chosen.
// Starting tests again for a broken car but not for the class, so the class limit on this path
// rests on the list passed here.
void ChampionshipPanel::OpenGarage(const std::vector<ETier>& classes) {
    Engine::Ref<ChampionshipPanel> self(*this);
    IChampionshipLobby::Current().LoadChampion(classes, [self, classes] {
        if (ChampionshipPanel* panel = self.Get()) panel->Starting(classes);
    });
}

void ChampionshipPanel::Starting(const std::vector<ETier>& classes) {
    Engine::Ref<ChampionshipPanel> self(*this);
    // Confirming the notice leads to the garage and back here, so the player goes round until the
    // chosen car is not broken.
    if (SelectedCarBroken()) {
        IChampionshipLobby::Current().ShowNotice(Localization::GetContentOfKey("key_broken_popup"), "key_116", [self, classes] {
            if (ChampionshipPanel* panel = self.Get()) panel->OpenGarage(classes);
        });
        return;
    }
    // Copied into locals because the answer to RaceMap may come after the player has paged on or
    // the panel is gone.
    const int chapterIndex = curChapterIndex;
    // Read again rather than passed from OnRace, since the period data may have been replaced
    // while the garage was open.
    const std::optional<int> raceIndex = PeriodRace(chapterIndex);
    if (!raceIndex) {
        Engine::Log::Error("[Championship] the period names no race of chapter {0}; no race", chapterIndex);
        return;
    }
    const int race = *raceIndex;
    WS_ShadowRace::RaceMap(chapterIndex, race,
                           [chapterIndex, race](const ChampionShipRaceData&) {
                               GameManager* game = GameManager::Instance();
                               if (game) game->RaceTrackIndex = race;
                               IChampionshipLobby& lobby = IChampionshipLobby::Current();
                               // The race configuration is applied before the scenes are loaded.
                               lobby.ApplyRaceConfig(chapterIndex, race);
                               if (GameNetPortal* portal = GameNetPortal::Instance()) portal->map_id = chapterIndex;
                               // Read when the answer arrives, so it is the car selected at that
                               // moment, including one just chosen in the garage.
                               if (game) game->CarId = UserDataManager::Instance().Profile().selectCarId;
                               lobby.LoadRace(chapterIndex, race, [chapterIndex, race] {
                                   // The log entry, the race events and StartUseCart wait for the
                                   // loaded callback, so a race that never loads triggers none of
                                   // them.
                                   WSLog::WriteLog(Engine::Format("Start championship: C{0} - M{1}", chapterIndex, race));
                                   IChampionshipLobby::Current().RaceLoaded(chapterIndex, race);
                                   OtherModules::Inventory::ItemInventory::Instance().StartUseCart();
                               });
                           },
                           {});
}

void ChampionshipPanel::AskInfo() {
    // Cleared first, so a request made now also settles a delayed one and Update does not repeat
    // it.
    askPending = false;
    // The interval is measured from sending, not from the answer. Unscaled time keeps it running
    // when the game's time scale is changed.
    lastAsk = Engine::Time::UnscaledTime();
    Engine::Ref<ChampionshipPanel> self(*this);
    WS_ShadowRace::GetInfo(
        [self](const ChampionshipData&) {
            // The answer opens the chapter of the player's story progress, so a refresh at the end
            // of a period can move the screen away from the page being viewed.
            if (ChampionshipPanel* panel = self.Get()) panel->ShowUI(IRoomStory::Current().GetCurrentChapterIndex());
        },
        {});
}

void ChampionshipPanel::OnPeriodEnded() {
    if (!Showed()) return;  // a hidden screen asks when it is opened again
    // An answer whose period has already run out would otherwise ask again at once, every frame.
    if (Engine::Time::UnscaledTime() - lastAsk >= kAskInterval)
        AskInfo();
    else
        askPending = true;
}

void ChampionshipPanel::Update() {
    if (askPending && Engine::Time::UnscaledTime() - lastAsk >= kAskInterval) AskInfo();
}

// Creates the panel with its child objects and fills the references. No listeners are added here:
// that happens in Bind at the first OnShow.
ChampionshipPanel& ChampionshipPanel::Build(Engine::GameObject& root) {
    auto& panel = root.AddComponent<ChampionshipPanel>();
    auto button = [&](const char* name) { return Engine::Ref<Engine::Button>(root.CreateChild(name).AddComponent<Engine::Button>()); };
    auto text = [&](Engine::GameObject& parent, const char* name) {
        return Engine::Ref<Engine::Text>(parent.CreateChild(name).AddComponent<Engine::Text>());
    };
    panel.worldmapGUI = Engine::Ref<Engine::GameObject>(root.CreateChild("WorldmapGUI"));
    panel.txtLocation = text(root, "txtLocation");
    panel.txtLength = text(root, "txtLength");
    panel.txtPlayer = text(root, "txtPlayer");
    panel.txtClass = text(root, "txtClass");
    panel.txtChapter = text(root, "txtChapter");
    panel.txtMission = text(root, "txtMission");
    panel.TimeRemaining = Engine::Ref<Vexor::Lib::UI::Timer>(root.CreateChild("TimeRemaining").AddComponent<Vexor::Lib::UI::Timer>());
    panel.leaderBoardItemCollector = Engine::Ref<Engine::GameObject>(root.CreateChild("LeaderBoardItemCollector"));
    panel.btnRace = button("btnRace");
    panel.btnNext = button("btnNext");
    panel.btnPrevious = button("btnPrevious");
    panel.txtTimeEnd = text(root, "txtTimeEnd");
    panel.txtRWCoin = text(root, "txtRWCoin");
    panel.txtRWDiamond = text(root, "txtRWDiamond");
    panel.txtRWKey = text(root, "txtRWKey");
    panel.btnClose = button("btnClose");
    panel.btnClose2 = button("btnClose2");
    panel.btnTop = button("btnTop");
    // Must follow the creation of btnTop; OnShowReward writes the tier name into this text.
    text(panel.btnTop->GetGameObject(), "Label");
    return panel;
}

// Has to run before the template is requested by this name; Build then fills the root object it is
// given.
void ChampionshipPanel::RegisterTemplates() {
    Engine::Templates::Register("ChampionshipPanel", [](Engine::GameObject& root) { Build(root); });
}

}  // namespace Vexor::Drivora2
