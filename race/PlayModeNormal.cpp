/*
 * Decides how a race ends in two modes: one by finishing place, the other by whether the player or
 * a target car finishes first. Both modes subscribe to the lap event in Start, record cars that
 * complete the last lap, and call CallFinishGame before showing a result. That call moves the
 * shared race state to End, and the finish handlers check that state, so later finishers are
 * ignored. The place-based mode has separate endings for multiplayer and for races against
 * recorded shadows.
 */
#include "race/PlayModeNormal.h"

#include <algorithm>
#include <cmath>

#include "app/account/GameManager.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "race/car/CarBehaviour.h"
#include "race/IngameController.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceSession.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;

namespace {

bool IsRunning() {
    const IngameController* controller = IngameController::Instance();
    return controller && controller->StateGame == IngameController::stateGame::Running;
}

CarBehaviour* MyCar() {
    const IngameController* controller = IngameController::Instance();
    const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
    return me ? me->Car.Get() : nullptr;
}

void EndRace() {
    if (IngameController* controller = IngameController::Instance()) controller->StateGame = IngameController::stateGame::End;
}

}  // namespace

void PlayModeNormal::Start() {
    PlaymodeBase::Start();
    OnCarFinishOneCircuit.Add([this](CarBehaviour* car, int circuit) { onCarFinishOneCicult(car, circuit); });
}

void PlayModeNormal::CallFinishGame() {
    PlaymodeBase::CallFinishGame();
    EndRace();
}

void PlayModeNormal::onCarFinishOneCicult(CarBehaviour* car, int circuit) {
    // The lap must equal the race's lap count exactly, so a car that drives on past it is not
    // recorded again.
    if (circuit != RaceLaps() || !IsRunning()) return;
    PlayerBehaviour* driver = DriverOf(car);
    // The place is one more than the number of results already listed, so it has to be worked out
    // before EnterFinish receives the record.
    const ResultDataBase record{static_cast<int>(ResultDatasList.size()) + 1, Engine::Ref<PlayerBehaviour>(driver), CurrentTime};
    EnterFinish(record);
    // Other cars are recorded but do not end the race. The null check matters because a missing
    // local car would otherwise equal a null `car`.
    if (!car || car != MyCar()) return;
    CallFinishGame();
    GameManager* game = GameManager::Instance();
    if (game && game->ModePlay == EModePlay::Multiplay) {
        IGameNetPortal::Current().RequestPlayerFinish(record.Time);
        // In multiplayer the cinematic is given Win whatever the place, with an empty result list.
        IEndGameCinematic::Current().Show(EndGameResult::Win, MyCar(), {});
        return;
    }
    if (game && game->ModePlay == EModePlay::Shadow) {
        game->endGameTime = record.Time;
        EndGameResult result = EndGameResult::None;
        const std::vector<ResultDataBase> ranked = RankShadows(record, result);
        IEndGamePopup::Current().ShowWinLose(result, ranked);
        return;
    }
    // This is also the ending when there is no GameManager. The first three places win.
    IEndGamePopup::Current().ShowWinLose(record.Position <= 3 ? EndGameResult::Win : EndGameResult::Lose, ResultDatasList);
}

std::vector<PlaymodeBase::ResultDataBase> PlayModeNormal::RankShadows(const ResultDataBase& player, EndGameResult& result) {
    const int n = IRecordReplayManager::Current().playerCount();
    // The player goes in first and the sort below is stable, so a shadow with the same time ranks
    // behind the player.
    std::vector<ResultDataBase> ranked{player};
    const GameManager* game = GameManager::Instance();
    const std::vector<ShadowLeaderBoardEntry> board = IWS_ShadowRace::Current().leaderBoard(game ? game->ChapterIndex : 0);
    const IngameController* controller = IngameController::Instance();
    for (const ShadowData& shadow : IWS_ShadowRace::Current().listShadow()) {
        const auto entry = std::find_if(board.begin(), board.end(), [&](const ShadowLeaderBoardEntry& e) { return e.uid == shadow.uid; });
        // A shadow without a leaderboard entry has no time to rank by.
        if (entry == board.end()) continue;
        PlayerBehaviour* ghost = nullptr;
        if (controller)
            for (const Engine::Ref<PlayerBehaviour>& driver : controller->PlayerList)
                if (driver && !driver->canControl && driver->uid == shadow.uid) {
                    ghost = driver.Get();
                    break;
                }
        if (!ghost) {
            Engine::Log::Warning("[PlayModeNormal] no ghost driver for the shadow '{0}'; left out of the ranking", shadow.uid);
            continue;
        }
        ranked.push_back({0, Engine::Ref<PlayerBehaviour>(*ghost), entry->time});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const ResultDataBase& a, const ResultDataBase& b) { return a.Time < b.Time; });
    int place = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        ranked[i].Position = static_cast<int>(i) + 1;
        if (ranked[i].Player.Id() == player.Player.Id() && place == 0) place = ranked[i].Position;
    }
    // With six or more cars the first three win; with five or fewer, the first half rounded up: 5
    // gives 3, 4 gives 2 and 2 gives 1. The count comes from the replay manager, so shadows left
    // out of the ranking do not change the limit.
    const bool lose = (n >= 6 && place > 3) || (n <= 5 && place > static_cast<int>(std::ceil(n * 0.5)));
    result = lose ? EndGameResult::Lose : EndGameResult::Win;
    return ranked;
}

void PlayModeTarget::Start() {
    PlaymodeBase::Start();
    OnCarFinishOneCircuit.Add([this](CarBehaviour* car, int circuit) { onCarFinishOneCircuit(car, circuit); });
}

void PlayModeTarget::CallFinishGame() {
    PlaymodeBase::CallFinishGame();
    EndRace();
}

void PlayModeTarget::onCarFinishOneCircuit(CarBehaviour* car, int circult) {
    if (circult != RaceLaps() || !IsRunning()) return;
    EnterFinish({static_cast<int>(ResultDatasList.size()) + 1, Engine::Ref<PlayerBehaviour>(DriverOf(car)), CurrentTime});
    // The target finishing first is a loss, the local car finishing first a win; any other car is
    // just recorded and the race goes on. The null checks keep a missing car from matching an
    // unset target.
    if (car && car == TargetCar.Get()) {
        CallFinishGame();
        IEndGamePopup::Current().ShowWinLose(EndGameResult::Lose, ResultDatasList);
    } else if (car && car == MyCar()) {
        CallFinishGame();
        IEndGamePopup::Current().ShowWinLose(EndGameResult::Win, ResultDatasList);
    }
}

void PlayModeTarget::Update() {
    PlaymodeBase::Update();
    Engine::GameObject* icon = targetIcon.Get();
    const CarBehaviour* target = TargetCar.Get();
    if (!icon || !target) return;
    icon->SetPosition(target->GetGameObject().Position());
    // The turn is added to the icon's current rotation and scaled by frame time, so its speed does
    // not depend on the frame rate.
    icon->SetLocalRotation(icon->LocalRotation() * Engine::Quaternion::Euler(0.0f, kIconTurnRate * Engine::Time::DeltaTime(), 0.0f));
}

}  // namespace Vexor::Drivora2
