#pragma once
// The race scene's heads-up display: the touch controls in the layout of the player's control
// mode, the race position, the share of the track driven, the stopwatch, the time-count box, the
// skill banner and the reset button.
#include <memory>
#include <string>
#include <vector>

#include "app/account/SettingSaveData.h"
#include "core/base/Singleton.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/ports/RaceScreens.h"
#include "race_ui/LayoutSetting.h"

namespace Vexor::Drivora2 {

class PlayerBehaviour;
class CarBehaviour;
class CarNavCalculate;
class ListPlayerPos;
class BtnNitroController;

/// The in-race display; one per race scene.
class InGameUI : public Singleton<InGameUI> {
public:
    using LayoutSetting = Vexor::Drivora2::LayoutSetting;

    /// The driver whose state the display shows; follows the race controller's MyPlayer.
    Engine::Ref<PlayerBehaviour> PlayerSelected;
    LayoutSetting LayoutAutoGas, LayoutCustomGas, LayoutAutoGasDritfLR, LayoutAccerometer;
    /// A spectator's layout: the driving controls hidden.
    LayoutSetting LayoutSpectator;
    Engine::Ref<Engine::Button> BtnLeft, BtnRight, BtnGAS, BtnStartGAS, BtnNitro, BtnDrift, BtnBrake;
    Engine::Ref<Engine::Text> txtTimeCount, txtSkillRewards;
    Engine::Ref<Engine::GameObject> popupDrop, checkpoint;
    Engine::Ref<Engine::Image> imgBtnNitro;
    Engine::Ref<Engine::RectTransform> rectNitroStackArea, slotNitroPrefabs, container;
    /// The "img Icon" image of each stack slot, one per stack of PlayerSelected's car.
    std::vector<Engine::Ref<Engine::Image>> slotNitros;
    /// The nitro button's fill, found on imgBtnNitro or below it.
    Engine::Ref<BtnNitroController> btnNitroController;
    Engine::Ref<Engine::Button> btnReset;
    Engine::Ref<Engine::Text> txtPosition, txtDist, txtStopwatch, txtAutoGasStatus;
    Engine::Ref<Engine::GameObject> skillRewards, timeCountObject;
    /// The track-position tracker of MyPlayer's current car.
    Engine::Ref<CarNavCalculate> CarNav;
    Engine::Ref<ListPlayerPos> listPlayerPos;
    bool isResetable = false;
    /// Reset cooldown left (s, scaled time).
    float countReset = 2.0f;

    /// Shows or hides every control.
    void ShowHideAllUI(bool show);
    void ShowGameController(bool show);
    /// Shows the controls in the spectator's layout.
    void ShowOnlyClock();
    /// Rebuilds the spectator standings.
    void ShowPlayerSpecMode();
    /// Shows the time-count box with a text.
    void ShowTimeCount(const std::string& text);
    void HideTimeCount();
    /// Restarts the skill banner with a message.
    void ShowSkillReward(const std::string& msg);
    void ShowCollectItemSpecialEvent(const std::string& msg);
    /// Shows or hides the reset button.
    void ShowBtnReset(bool show);
    void OnClickBtnPause();
    /// Respawns the player's car when the cooldown allows.
    void OnClickBtnReset();
    /// Applies the layout of a control mode and refreshes the auto-gas line.
    void LoadLayout(SettingSaveData::ControlMode mode);
    /// The layout of a control mode.
    LayoutSetting& LayoutOf(SettingSaveData::ControlMode mode);
    /// The auto-gas line in the current language.
    void OnLanguageChange(const std::string& language);
    /// The saved control mode changed: its layout, or the spectator's for a spectator.
    void OnControlChange();
    /// Rebuilds the nitro display for the followed driver's car: the stack area and one slot per
    /// stack for a stack car; from then on the fills follow the car every frame.
    void OnPlayerSelectedChange();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// The nitro button's fill and the stack slots' fills from the car's stores.
    void UpdateNitroDisplay();

    /// The car whose nitro the display shows.
    Engine::Ref<CarBehaviour> nitroCar;
    Engine::ObjectId followedPlayer;
    Engine::ObjectId navCar;
    /// What the distance and place texts were last built from, and the texts built: a frame with
    /// the same figures and the same text on the label builds nothing.
    int shownPercent = -1, shownPlace = -1;
    std::size_t shownCount = 0;
    std::string shownDist, shownPosition;
    /// The stopwatch's text as last written, and the tenths it shows (GameHelperUtilities::ShownTenths).
    std::string shownStopwatch;
    long long shownTenths = -2;
    Engine::ListenerId languageListener = 0;
    bool listening = false;
};

/// The race's display seam answered by the race scene's InGameUI when there is one.
class InGameUIPort : public IInGameUI {
public:
    void ShowGameController(bool show) override;
    void ShowHideAllUI(bool show) override;
    void ShowOnlyClock() override;
    void HideTimeCount() override;
    void UpdateListPlayerPos() override;
    void ShowTimeCount(const std::string& text) override;
    void ShowSkillReward(const std::string& msg) override;
    void ShowCollectItemSpecialEvent(const std::string& msg) override;
    void ShowBtnReset(bool show) override;
    Engine::GameObject* Checkpoint() override;
    void SetPlayerSelected(PlayerBehaviour* player) override;
};

}  // namespace Vexor::Drivora2
