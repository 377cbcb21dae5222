#pragma once
// The control layout editor: the touch controls of the saved control mode on a preview, moved
// and resized by dragging, restored to the default arrangement, and kept as the manual layout of
// that mode in the layout file.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/account/SettingSaveData.h"
#include "core/ui/TwynFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race_ui/LayoutSetting.h"

namespace Vexor::Drivora2 {

/// The marker on each editable control: which control it is.
class GamePlayButtonType : public Engine::Component {
public:
    enum class GameBtnType { Left = 0, Right = 1, Brake = 2, Drift = 3, Nitros = 4, DriftRight = 5, DriftLeft = 6, Reset = 7, Gas = 8 };
    GameBtnType type = GameBtnType::Left;
    /// Right and DriftLeft show the flipped artwork: their horizontal scale is negative.
    bool IsMirrored() const { return type == GameBtnType::Right || type == GameBtnType::DriftLeft; }
};

/// The layout editor, a full-screen panel of the lobby or an object of the race scene.
class SettingControlGamePlay : public Vexor::Lib::UI::BasePanel,
                               public Engine::IPointerDownHandler,
                               public Engine::IBeginDragHandler,
                               public Engine::IEndDragHandler,
                               public Engine::IDragHandler {
public:
    /// The layout file under the private data folder, and its plain copy that nothing reads.
    static constexpr const char* kFolder = "SettingGamePlay";
    static constexpr const char* kFile = "SettingGamePlay/ButtonInGame";
    static constexpr const char* kPlainFile = "SettingGamePlay/ButtonInGame.json";

    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<GamePlayButtonType> targetButton;
    Engine::Ref<Engine::GameObject> focusGO;
    Engine::Ref<Engine::GameObject> ScaleGroup, ScalePanel;
    Engine::Ref<Engine::Text> txtScalePercentage;
    Engine::Ref<Engine::Slider> sliderScalePercentage;
    Engine::Ref<Engine::Button> btnExitSetting, btnDefault;
    LayoutSetting LayoutAutoGas, LayoutCustomGas, LayoutAutoGasDritfLR, LayoutAccerometer;
    /// The layout list in use; none before the first setup.
    std::optional<std::vector<M_ControlSettings>> settings;
    bool isChange = false;
    bool isScale = false;
    Engine::Ref<Engine::GameObject> lastScaleTrs;
    /// The selected control's minimum anchor, maximum anchor and pivot when it was selected.
    std::optional<std::tuple<Engine::Vector2, Engine::Vector2, Engine::Vector2>> tupleAnchor;
    float CurrentScale = 1.0f;
    Engine::Vector2 CurrentPosition;

    /// Reads the layout file and binds each entry's slots, by index, to the slots of the given scene
    /// layout of its mode; none when there is no file. A file that does not unpack or parse, or a slot
    /// lacking a member, is logged, kept aside and taken as no file.
    static std::optional<std::vector<M_ControlSettings>> LoadConfig(const LayoutSetting& customGas, const LayoutSetting& autoGas,
                                                                    const LayoutSetting& autoGasDritfLR, const LayoutSetting& accerometer);
    /// Writes `settings` (file copies taken from the current values) to both files.
    void SaveConfig();
    /// Fills an empty list with the eight entries: the defaults, then the manual layouts, each a
    /// copy of the authored layout of its mode.
    void SetConfig();
    /// The manual entry of the saved mode takes the editor's present arrangement.
    void SetManualControl();
    /// Loads (or, without a file, creates) the list and shows the default or manual entry of a mode.
    void SetupSettings(SettingSaveData::ControlMode controlMode, bool isDefault);
    /// The editor's layout of a mode.
    LayoutSetting& LayoutOf(SettingSaveData::ControlMode mode);

    /// Restores the default arrangement of the saved mode.
    void OnDefault();
    /// Leaves the editor, asking first whether to save when something changed.
    void OnExitSettings();
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    /// Scales the selected control from the slider: 0..1 is 50 % .. 150 %.
    void changeScale(float value);

    void Start() override;
    void OnEnable() override;

private:
    void BeginDrag(Engine::PointerEventData& data, bool isClick);
    void ResetState();
    void CancelDrag();
    void SetBackAnchor(Engine::RectTransform& rect);
    void updateScalePercentage();
    void ApplyScale(float v);
    /// Closes the editor: the panel layer's top frame in the lobby, the editor's object in the race.
    void Leave(bool applyToHud);
};

}  // namespace Vexor::Drivora2
