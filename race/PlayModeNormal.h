#pragma once
// The races won at the finish line: the normal mode and the target mode.
#include <vector>

#include "race/PlaymodeBase.h"

namespace Vexor::Drivora2 {

/// Races of track mode Normal: each car's race ends at its last lap, and the local player's
/// finish decides the race (in story, multiplayer and shadow races).
class PlayModeNormal final : public PlaymodeBase {
public:
    /// The lap handler: records a car finishing its race; the player's finish ends the race.
    void onCarFinishOneCicult(CarBehaviour* car, int circuit);
    /// The ranking of a shadow race: the player's record among the ghosts' leaderboard times,
    /// fastest first, the player ahead of equal times; also the local result.
    static std::vector<ResultDataBase> RankShadows(const ResultDataBase& player, Vexor::Drivora::EndGameResult& result);

    void Start() override;
    void CallFinishGame() override;
};

/// Story races of modes WinEnemy and Boss: the player must finish before the target car.
class PlayModeTarget final : public PlaymodeBase {
public:
    /// Degrees per second the target icon turns.
    static constexpr float kIconTurnRate = 200.0f;

    /// The opponent to beat; set by the spawning.
    Engine::Ref<CarBehaviour> TargetCar;
    /// Shown over the target car.
    Engine::Ref<Engine::GameObject> targetIcon;

    /// The lap handler: the target's finish loses the race, the player's finish wins it.
    void onCarFinishOneCircuit(CarBehaviour* car, int circult);

    void Start() override;
    void Update() override;
    void CallFinishGame() override;
};

}  // namespace Vexor::Drivora2
