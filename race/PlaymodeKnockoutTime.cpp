/*
 * Eliminates cars on a timer. Once the race runs, Update collects the cars into listCar and counts
 * elapsed up to TimeToKnock; a full cycle calls Check, which sorts the list by progress and
 * records the last car as a result. Check then either removes that car and lets the timer go on,
 * or ends the race through CallFinishGame, which clears ticking so that Update stops counting.
 */
#include "race/PlaymodeKnockoutTime.h"

#include <algorithm>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "race/GameHelperUtilities.h"
#include "race/IngameController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceScreens.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EndGameResult;

namespace {

/// A timer cycle ends this close to its length, so that summed frame times of exactly the
/// length do not miss it.
constexpr float kCycleSlack = 1e-4f;

}  // namespace

void PlaymodeKnockoutTime::Start() {
    PlaymodeBase::Start();
    if (TrackInfor* track = Track()) track->ShowHideFinish(false);
}

void PlaymodeKnockoutTime::Update() {
    PlaymodeBase::Update();
    if (!started) {
        if (!IsRaceRunning()) return;
        started = true;
        ticking = true;
        // Written as a negated test so that NaN is replaced too.
        if (!(TimeToKnock > 0.0f)) {
            Engine::Log::Error("[PlaymodeKnockoutTime] TimeToKnock {0} is not a positive time; {1} s is used", TimeToKnock,
                               kDefaultTimeToKnock);
            TimeToKnock = kDefaultTimeToKnock;
        }
        elapsed = 0.0f;
        listCar.clear();
        if (const IngameController* controller = IngameController::Instance())
            for (const Engine::Ref<PlayerBehaviour>& driver : controller->PlayerList)
                if (driver && driver->Car) listCar.push_back(driver->Car);
    }
    if (!ticking) return;
    // Time past the end of a cycle is dropped: at 9.8 s of 10, a 0.5 s frame gives 10, and the
    // next cycle starts from 0, not 0.3.
    elapsed = std::min(elapsed + Engine::Time::DeltaTime(), TimeToKnock);
    IInGameUI::Current().ShowTimeCount(GameHelperUtilities::FormatTime(RemainingTime));
    RemainingTime = TimeToKnock - elapsed;
    if (elapsed < TimeToKnock - kCycleSlack) return;
    elapsed = 0.0f;
    Check();
}

void PlaymodeKnockoutTime::Check() {
    if (!IsRaceRunning()) return;
    Engine::Log::Info("check");
    // A car destroyed during the race has left it.
    listCar.erase(std::remove_if(listCar.begin(), listCar.end(), [](const Engine::Ref<CarBehaviour>& car) { return !car; }), listCar.end());
    if (listCar.empty()) return;
    // Stable, so cars with equal progress keep their order from the previous check and the one
    // already behind goes out.
    std::stable_sort(listCar.begin(), listCar.end(), [this](const Engine::Ref<CarBehaviour>& a, const Engine::Ref<CarBehaviour>& b) {
        return ProgressOf(*a) > ProgressOf(*b);
    });
    CarBehaviour* last = listCar.back().Get();
    const IngameController* controller = IngameController::Instance();
    const int drivers = controller ? static_cast<int>(controller->PlayerList.size()) : 0;
    PlayerBehaviour* lastDriver = DriverOf(last);
    // The place is the last one still free, so it is worked out before this result is entered:
    // with 6 drivers and 2 results it is 6 - 2 = 4.
    const ResultDataBase record{drivers - static_cast<int>(ResultDatasList.size()), Engine::Ref<PlayerBehaviour>(lastDriver), CurrentTime};
    EnterFinish(record);

    if (last == LocalPlayerCar()) {
        // The player's result is already entered, so its car leaves the list before the rest are
        // ranked.
        listCar.pop_back();
        PlaceRunningCars();
        CallFinishGame();
        IEndGamePopup::Current().ShowWinLose(record.Position <= 3 ? EndGameResult::Win : EndGameResult::Lose, ResultDatasList);
        return;
    }
    // The list still holds the car just recorded, so two entries mean that car and the player's.
    // Its place is set to 2 because the count above can give more when a destroyed car left no
    // result.
    if (listCar.size() <= 2) {
        for (ResultDataBase& entered : ResultDatasList)
            if (lastDriver && entered.Player.Get() == lastDriver) entered.Position = 2;
        EnterFinish({1, controller ? controller->MyPlayer : Engine::Ref<PlayerBehaviour>(), CurrentTime});
        CallFinishGame();
        IEndGamePopup::Current().ShowWinLose(EndGameResult::Win, ResultDatasList);
        return;
    }
    listCar.pop_back();
    // Out of the race: the car is removed, its driver stays in the list.
    if (IngameController* ingame = IngameController::Instance())
        ingame->RemoveCar(*last);
    else
        last->GetGameObject().SetActive(false);
}

void PlaymodeKnockoutTime::PlaceRunningCars() {
    // listCar is in race order, leader first.
    int place = 1;
    // The place moves on only when EnterFinish returns true, so a refused entry leaves no gap.
    for (const Engine::Ref<CarBehaviour>& car : listCar)
        if (EnterFinish({place, Engine::Ref<PlayerBehaviour>(DriverOf(car.Get())), -1.0f})) ++place;
}

void PlaymodeKnockoutTime::CallFinishGame() {
    PlaymodeBase::CallFinishGame();
    if (IngameController* controller = IngameController::Instance()) controller->StateGame = IngameController::stateGame::End;
    ticking = false;
    IInGameUI::Current().HideTimeCount();
}

}  // namespace Vexor::Drivora2
