#pragma once
// The championship screen: one story chapter's race of the period, its time left, leaderboard,
// reward tiers and car classes, and the race press that starts a ghost race.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/ui/Timer.h"
#include "core/ui/TwynFrame.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/CarEnums.h"

namespace Vexor::Drivora2 {

/// The championship panel.
class ChampionshipPanel : public Vexor::Lib::UI::BasePanel {
public:
    /// Least time between two period asks started by the countdown (s, unscaled).
    static constexpr double kAskInterval = 10.0;

    /// Map view of the track; drawn through the story port.
    Engine::Ref<Engine::GameObject> worldmapGUI;
    Engine::Ref<Engine::Text> txtLocation, txtLength, txtPlayer, txtClass, txtChapter, txtMission;
    Engine::Ref<Vexor::Lib::UI::Timer> TimeRemaining;
    /// The leaderboard list; filled through the lobby port.
    Engine::Ref<Engine::GameObject> leaderBoardItemCollector;
    Engine::Ref<Engine::Button> btnRace, btnNext, btnPrevious;
    Engine::Ref<Engine::Text> txtTimeEnd;
    Engine::Ref<Engine::Text> txtRWCoin, txtRWDiamond, txtRWKey;
    Engine::Ref<Engine::Button> btnClose, btnClose2, btnTop;
    /// The chapter shown (0-based).
    int curChapterIndex = 0;
    /// The reward tier shown: 0, 1 or 2.
    int topIndex = 0;

    /// Binds the buttons, starts at chapter 0 and hides the lobby's race button.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Drops a waiting ask and shows the lobby's race button again.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Starts a countdown-driven ask once its interval has passed.
    void Update() override;

    /// Shows a chapter's race of the period; a chapter the story or the period lacks is logged
    /// and nothing changes.
    void ShowUI(int chapterIndex);
    /// Fills the leaderboard with the period's rows of a chapter.
    void UpdateLeaderBoard(int index);
    /// The reward texts and the tier button's label of topIndex.
    void OnShowReward();
    /// The next chapter, 0 after the last.
    void OnNext();
    /// The previous chapter, the last below 0.
    void OnBack();
    /// Hides the panel.
    void OnClose();
    /// The next reward tier: 0, 1, 2, 0.
    void OnClickTop();
    /// The race press for the chapter shown and its race of the period.
    void OnRace(int chapterIndex, int raceIndex);
    /// The period's time ran out: while shown, asks again, at most once every kAskInterval.
    void OnPeriodEnded();

    /// The car classes a chapter of that number allows.
    static std::vector<Vexor::Drivora::ETier> getClassRequire(int chapter);
    /// The time-left text for `seconds` left.
    static std::string TimeLeftText(double seconds);
    /// Adds the panel's widgets under `root` and returns the panel.
    static ChampionshipPanel& Build(Engine::GameObject& root);
    /// Registers the template "ChampionshipPanel".
    static void RegisterTemplates();

private:
    void Bind();
    void OpenGarage(const std::vector<Vexor::Drivora::ETier>& classes);
    void Starting(const std::vector<Vexor::Drivora::ETier>& classes);
    void AskInfo();

    bool bound = false;
    bool askPending = false;
    double lastAsk = -std::numeric_limits<double>::infinity();  // unscaled time of the last countdown ask (s)
};

}  // namespace Vexor::Drivora2
