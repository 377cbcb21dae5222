/*
 * Carries race parameters between scenes and meters racing time. Update adds frame time to
 * timeRacing while a race runs; Countdown, repeated by UpdateCountdownTime, and ForceCountdown
 * each hand that sum to OnUpdateTime and clear it, so no second is reported twice.
 */
#include "app/account/GameManager.h"

#include <utility>

#include "app/account/ports/RoomSession.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora {
void GameManager::Awake() {
    Singleton::Awake();
    ChapterIndex = -1;
}

void GameManager::ResetData() {
    List_TopPlayerData = {};
    IsWin = false;
    CarId = -1;
    ModePlay = EModePlay::None;
    Result = EndGameResult::None;
    RoamPosition = RoamDirection = RoamUp = Engine::Vector3{};
    ChapterIndex = -1;
    RaceTrackIndex = -1;
    TrackData = nullptr;
    BotCarConfigs.emplace();
    CarTier = -1;
    startTime = -1.0f;
    EnemyIndex = 0;
    rewardCarId = rewardWingId = rewardPatternId = -1;
}

void GameManager::UpdateCountdownTime() {
    CancelInvoke(kCountdownCall);
    InvokeRepeating(
        kCountdownCall, [this] { Countdown(); }, timeUpdate, timeUpdate);
}

void GameManager::Countdown() {
    if (OnUpdateTime) OnUpdateTime(isRacing, timeUpdate, timeRacing);
    timeRacing = 0.0f;
}

// The period of 0 tells this report from a periodic one: after 25 s raced the receiver gets
// (isRacing, 0, 25).
void GameManager::ForceCountdown() {
    if (OnUpdateTime) OnUpdateTime(isRacing, 0.0f, timeRacing);
    timeRacing = 0.0f;
}

void GameManager::Update() {
    if (!isRacing) return;
    // The mode is tested first, so the room session is consulted only in multiplayer.
    if (ModePlay == EModePlay::Multiplay && !Vexor::Drivora2::IRoomSession::Current().CountsRacingTime()) return;
    timeRacing += Engine::Time::DeltaTime();
}

}  // namespace Vexor::Drivora
