#pragma once
// The knockout race: every few seconds the car with the least race progress is out.
#include <vector>

#include "race/PlaymodeBase.h"

namespace Vexor::Drivora2 {

/// Races of track mode Knockout: no finish line; every TimeToKnock seconds of game time the last
/// car by race progress is eliminated, until the local player is out or only the player and one
/// other car remain.
class PlaymodeKnockoutTime final : public PlaymodeBase {
public:
    /// The time between eliminations when the authored one is not positive (s).
    static constexpr float kDefaultTimeToKnock = 10.0f;

    /// Seconds between eliminations (game time).
    float TimeToKnock = kDefaultTimeToKnock;
    /// Seconds left until the next elimination, shown on the display.
    float RemainingTime = 0.0f;
    /// The cars still in the race, in race order after each check.
    std::vector<Engine::Ref<CarBehaviour>> listCar;

    /// One elimination: the last car by progress is out (only while the race runs).
    void Check();

    void Start() override;
    /// Starts the elimination timer when the race first runs, then advances it.
    void Update() override;
    /// The common end, then the race state End; the timer stops and its box hides.
    void CallFinishGame() override;

private:
    /// Ranks the cars still running, leader first, into places 1, 2, ... after the player is out.
    void PlaceRunningCars();
    bool started = false;
    bool ticking = false;
    /// Game seconds into the current cycle of the timer.
    float elapsed = 0.0f;
};

}  // namespace Vexor::Drivora2
