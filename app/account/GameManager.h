#pragma once
// The race parameters: what the screen that chose a race hands to the race scene and the
// result screens, and the once-a-minute report of the time raced.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/account/UserIngameData.h"
#include "core/base/DataAsset.h"
#include "core/base/DrivoraSingleton.h"
#include "engine/math/Vector3.h"

namespace Vexor::Drivora {

/// The play mode of a race.
enum class EModePlay { None = 0, Story = 1, FreeRoam = 2, Multiplay = 3, CarTrial = 4, Shadow = 5 };

/// How a race ended for the player (the result popup's own enumeration).
enum class EndGameResult { None = 0, Win = 1, Lose = 2, Tie = 3 };

/// The parameters of the next or current race, kept across scene loads until ResetData or a
/// screen overwrites them. Track and bot configurations belong to the race folder and are held
/// as the data assets it fills in.
class GameManager : public Vexor::Drivora::Singleton<GameManager> {
public:
    /// Receiver of the racing-time report: (isRacing, timeUpdate, timeRacing).
    using UpdateTime = std::function<void(bool isRacing, float timeUpdate, float timeRacing)>;
    /// Name of the repeating call that runs Countdown.
    static constexpr const char* kCountdownCall = "Countdown";

    /// Racers of the last race in result order, for the podium scene.
    std::vector<UserIngameData> List_TopPlayerData;
    bool IsWin = false;
    std::int64_t CarId = 0;
    EModePlay ModePlay = EModePlay::None;
    EndGameResult Result = EndGameResult::None;
    /// Start pose of the car in free roam, set by the world map.
    Engine::Vector3 RoamPosition, RoamDirection, RoamUp;
    std::int32_t ChapterIndex = -1;
    std::int32_t RaceTrackIndex = 0;
    /// The track's configuration, or none.
    const Vexor::Lib::DataAsset* TrackData = nullptr;
    /// The computer-driven opponents; none until ResetData gives an empty list.
    std::optional<std::vector<const Vexor::Lib::DataAsset*>> BotCarConfigs;
    /// Tier of a car-trial race, as the car catalogue numbers it (None -1, D 0, C 1, B 2, A 3, S 4).
    std::int32_t CarTier = 0;
    /// Real time since process start when the race was launched (s).
    float startTime = 0.0f;
    /// The player's finish time (s).
    float endGameTime = 0.0f;
    /// Index of the opponent that becomes the chapter's boss.
    std::int32_t EnemyIndex = 0;
    /// Item ids of a story boss reward still to be shown; -1 when none.
    std::int32_t rewardCarId = -1, rewardWingId = -1, rewardPatternId = -1;
    /// True while the race controller is in its running state.
    bool isRacing = false;
    /// Report period (s).
    float timeUpdate = 60.0f;
    /// Seconds raced since the last report, in scaled game time.
    float timeRacing = 0.0f;
    /// Receiver of the report, set by the cars record.
    UpdateTime OnUpdateTime;

    /// Back to the values a sign-out leaves: CarId, RaceTrackIndex and startTime -1, CarTier
    /// None, empty lists; the report's fields and endGameTime are kept.
    void ResetData();
    /// Runs Countdown every timeUpdate seconds from now, first after timeUpdate; a tick that
    /// runs already is replaced, so there is never more than one.
    void UpdateCountdownTime();
    /// Reports (isRacing, timeUpdate, timeRacing) when a receiver is set, then counts from 0.
    void Countdown();
    /// Reports (isRacing, 0, timeRacing) when a receiver is set, then counts from 0.
    void ForceCountdown();

    void Awake() override;
    void OnDestroy() override { Singleton::OnDestroy(); }
    /// Counts the frame's scaled time while racing (in a multiplayer race only as the session allows).
    void Update() override;
};

}  // namespace Vexor::Drivora
