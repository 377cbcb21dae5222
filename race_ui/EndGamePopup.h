#pragma once
// The race's result list, on the older screen registry: the race's outcome applied to the
// player's progress for the mode, its reports, and one row per finisher in place order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/ports/RoomSession.h"
#include "core/ui/GUIManager.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/ports/RaceScreens.h"

namespace Vexor::Drivora2 {

/// The result list (GUI id 16). It opens after the finish cinematic, or in multiplayer when the
/// session delivers the final ranking; Next leads to the podium scene, Retry restarts the race.
class EndGamePopup : public Vexor::Utilities::GUIControl {
public:
    using Result = Vexor::Drivora::EndGameResult;
    using Records = std::vector<ResultDataBase>;
    /// A watched list of records: answers the list as it is now, or nullptr once it is gone.
    using RecordSource = std::function<const Records*()>;

    /// The scene to load after the list.
    static constexpr const char* kPodiumScene = "EndGameStage-Scene";

    /// Found among the children when created; plays "WinGame" or "LoseGame".
    Engine::Ref<Engine::Animator> anim;
    /// The row template; every row is a copy under the template's parent.
    Engine::Ref<Engine::GameObject> slotRankingPrefabs;
    /// Holds the visible list; inactive until the list opens.
    Engine::Ref<Engine::GameObject> EndgameContainer;
    Engine::Ref<Engine::Text> txtTimeResult, txtLose, txtWin;
    Engine::Ref<Engine::Button> btnRetry;
    /// The race's result.
    Result result = Result::None;

    /// The registered result list, or nullptr.
    static EndGamePopup* Registered();
    /// The ordinal suffix of a place: "ST", "ND", "RD", else "TH".
    static std::string PlaceSuffix(int place);
    /// The local player's record: the last one whose driver is the race's MyPlayer, or nullptr.
    static const ResultDataBase* LocalRecord(const Records& records);
    /// The championship reward of the local player at `place` for `result`: the place's winning
    /// reward or the losing one of the race's chapter; none (with a warning) when the chapter or
    /// the place has no entry.
    static std::pair<Result, std::optional<MultiTopReward>> ShadowReward(Result result, int place);

    int GuiID() const override;
    /// The race is decided: the sound, the weekly time, the championship hooks, then the finish
    /// cinematic, which opens the list at its last cut (in multiplayer the session opens it).
    void ShowWinLose(Result result, const Records& resultData);
    /// Opens the list for a copy of the records, applying the race's outcome to the progress.
    void showEndGamePopup(Records resultData, Result result);
    /// Opens the list for a list that may grow: each change of its count builds the rows again.
    void showEndGamePopup(RecordSource watched, Result result);
    /// True once the list has been opened.
    bool CheckActive() const;
    /// Next: through the boss's closing dialogue to the podium scene.
    void OnCLickBtnNext();
    /// Retry: the race restarts.
    void OnCLickBtnReplay();

    void Awake() override;
    void Update() override;

private:
    /// The outcome for the mode, by the result.
    void ApplyLose(const Records& records);
    void ApplyWin(const Records& records);
    void BuildRows(const Records& records);
    void HoldRowStates();

    RecordSource watched;
    std::size_t watchedCount = 0;
    /// Each row's animator and the state it holds at its end.
    std::vector<std::pair<Engine::Ref<Engine::Animator>, std::string>> rowStates;
};

/// The result list as the race opens it.
class EndGamePopupPort final : public IEndGamePopup {
public:
    /// The registered list's ShowWinLose; logged as an error when the scene has none.
    void ShowWinLose(Vexor::Drivora::EndGameResult result, const std::vector<ResultDataBase>& records) override;
};

}  // namespace Vexor::Drivora2
