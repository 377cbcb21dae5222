#pragma once
// The race screens as the race sees them: the heads-up display, the countdown, the result list
// and the finish cinematic. Until the race interface installs its own, the stand-ins show
// nothing; the countdown's stand-in completes at once so that a race without screens starts.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/GameManager.h"
#include "core/base/InstalledSlot.h"
#include "engine/objects/Object.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

class CarBehaviour;
class PlayerBehaviour;

/// One finishing record of a race.
struct ResultDataBase {
    /// 1-based place.
    int Position = 0;
    /// The driver.
    Engine::Ref<PlayerBehaviour> Player;
    /// Race seconds at the finish; -1 for a car entered without finishing.
    float Time = 0.0f;
};

/// The in-race heads-up display.
class IInGameUI {
public:
    virtual ~IInGameUI() = default;
    /// Shows or hides the driving controls. Stand-in: nothing.
    virtual void ShowGameController(bool show) {}
    /// Shows or hides the whole in-race display. Stand-in: nothing.
    virtual void ShowHideAllUI(bool show) {}
    /// Shows only the race clock (a spectator's display). Stand-in: nothing.
    virtual void ShowOnlyClock() {}
    /// Hides the time-count box. Stand-in: nothing.
    virtual void HideTimeCount() {}
    /// Refreshes the standings list (`ListPlayerPos.UpdateUI`). Stand-in: nothing.
    virtual void UpdateListPlayerPos() {}
    /// Shows the time-count box with a text. Stand-in: nothing.
    virtual void ShowTimeCount(const std::string& text) {}
    /// Restarts the skill banner with a message. Stand-in: nothing.
    virtual void ShowSkillReward(const std::string& msg) {}
    /// The pick-up banner (the skill banner). Stand-in: nothing.
    virtual void ShowCollectItemSpecialEvent(const std::string& msg) {}
    /// Shows or hides the reset button. Stand-in: nothing.
    virtual void ShowBtnReset(bool show) {}
    /// The checkpoint banner (`checkpoint`), or nullptr. Stand-in: nullptr.
    virtual Engine::GameObject* Checkpoint() { return nullptr; }
    /// Makes a driver the display's selected player (`PlayerSelected`). Stand-in: nothing.
    virtual void SetPlayerSelected(PlayerBehaviour* player) {}

    static void Install(std::shared_ptr<IInGameUI> ui) { InstalledSlot<IInGameUI>::Install(std::move(ui)); }
    static IInGameUI& Current() { return InstalledSlot<IInGameUI>::Current(); }
};

/// The countdown before the start (`StartGUI`).
class IStartGUI {
public:
    virtual ~IStartGUI() = default;
    /// Runs the countdown, then `onComplete`. Stand-in: completes at once.
    virtual void Show(std::function<void()> onComplete) {
        if (onComplete) onComplete();
    }
    /// One countdown message of a multiplayer race (4 to 0); `raceStart` runs at 0. Stand-in: only
    /// the race start.
    virtual void OnCountdownMessage(int count, std::function<void()> raceStart) {
        if (count == 0 && raceStart) raceStart();
    }
    /// The start gauge's gas button is held (`IsGas`). Stand-in: false.
    virtual bool IsGas() const { return false; }
    /// The start gauge's gas value, 0..1, draining to 0 within 2 s after the gauge hides (`gasValue`).
    /// Stand-in: 0.
    virtual float gasValue() const { return 0.0f; }
    /// The multiplayer end-of-race countdown; `onEndCount` when it ends (`OnEndCount`). Stand-in:
    /// `onEndCount` at once.
    virtual void CountDownEndGame(std::function<void()> onEndCount) {
        if (onEndCount) onEndCount();
    }
    /// Hides every countdown number. Stand-in: nothing.
    virtual void HideAllNumber() {}

    static void Install(std::shared_ptr<IStartGUI> gui) { InstalledSlot<IStartGUI>::Install(std::move(gui)); }
    static IStartGUI& Current() { return InstalledSlot<IStartGUI>::Current(); }
};

/// The result list (`EndGamePopup`).
class IEndGamePopup {
public:
    virtual ~IEndGamePopup() = default;
    /// Opens the result list with the local result and the ranked records. Stand-in: nothing.
    virtual void ShowWinLose(Vexor::Drivora::EndGameResult result, const std::vector<ResultDataBase>& records) {}

    static void Install(std::shared_ptr<IEndGamePopup> popup) { InstalledSlot<IEndGamePopup>::Install(std::move(popup)); }
    static IEndGamePopup& Current() { return InstalledSlot<IEndGamePopup>::Current(); }
};

/// The finish cinematic (`EndGameCinematic`).
class IEndGameCinematic {
public:
    virtual ~IEndGameCinematic() = default;
    /// Starts the finish cinematic on `car`, then `onComplete`. Stand-in: nothing.
    virtual void Show(Vexor::Drivora::EndGameResult result, CarBehaviour* car, std::function<void()> onComplete) {}

    static void Install(std::shared_ptr<IEndGameCinematic> cinematic) { InstalledSlot<IEndGameCinematic>::Install(std::move(cinematic)); }
    static IEndGameCinematic& Current() { return InstalledSlot<IEndGameCinematic>::Current(); }
};

}  // namespace Vexor::Drivora2
