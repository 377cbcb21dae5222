#pragma once
// The player's control, graphics and room settings.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/common/ISaveDatable.h"

namespace Vexor::Drivora2 {

/// "/settings.json". Saved only when it changed since it was written.
class SettingSaveData : public OtherModules::Common::ISaveDatable {
public:
    enum class ControlMode : std::int32_t { CustomGas = 0, AutoGas = 1, AutoGasDritfLR = 2, Accerometer = 3 };
    enum class DriverAssist : std::int32_t { Off = 0, Low = 1, High = 2 };
    enum class BrakeAssist : std::int32_t { Off = 0, Low = 1, High = 2 };

    /// Driving controls.
    struct ControlSetting {
        SettingSaveData::ControlMode ControlMode = SettingSaveData::ControlMode::CustomGas;
        DriverAssist AssistDrive = DriverAssist::Off;
        BrakeAssist AssistBrake = BrakeAssist::Off;
        float steeringSensitivity = 0.0f;

        static void Fields(auto& self, auto&& field) {
            field("ControlMode", self.ControlMode);
            field("AssistDrive", self.AssistDrive);
            field("AssistBrake", self.AssistBrake);
            field("steeringSensitivity", self.steeringSensitivity);
        }
    };

    /// Graphics.
    struct GraphicSetting {
        bool useLimitFPS = false;
        bool useBloom = false;  // in the lobby
        bool useBloomInGame = false;
        bool useVignette = false;
        bool useDOF = false;
        std::int32_t levelDetail = 0;  // scenery detail, 0 to 2

        /// The defaults of the device tier: the frame rate limited, no effects but the lobby's
        /// bloom on High; detail 2 on High, 1 on Medium, 0 on Low.
        void SetDefaultSetting();

        static void Fields(auto& self, auto&& field) {
            field("useLimitFPS", self.useLimitFPS);
            field("useBloom", self.useBloom);
            field("useBloomInGame", self.useBloomInGame);
            field("useVignette", self.useVignette);
            field("useDOF", self.useDOF);
            field("levelDetail", self.levelDetail);
        }
    };

    /// The multiplayer room.
    struct RoomSetting {
        std::optional<std::string> nameRoom;  // the last room name

        static void Fields(auto& self, auto&& field) { field("nameRoom", self.nameRoom); }
    };

    ControlSetting SettingControl;
    GraphicSetting SettingGraphic;
    RoomSetting SettingRoom;
    bool IsSpeedAutomatic = false;
    bool IsDrivingAutomatic = false;
    float Sensitivity = 0.8f;

    /// Listeners told after a control or a graphics setter (one each).
    std::function<void()> OnChangeControl;
    std::function<void()> OnChangeGraphic;

    /// The record of the file (clean), else a new record given Create().
    static SettingSaveData Load();
    /// Writes the file when the record changed; clean once written.
    void Save() override;
    /// Applies the frame rate: no vertical sync, 30 frames a second when limited, else 60.
    void Init() override;
    /// Controls and graphics zero, no room name, no automatic help, Sensitivity 0.8, then the
    /// tier's graphics; marked changed.
    void Create() override;
    /// True once the record changed since it was written.
    bool IsDirty() const { return isDirty; }

    /// The setters: each sets its member, marks the record changed, saves when asked, then tells
    /// its listener (the control ones OnChangeControl, the graphics effects OnChangeGraphic).
    void SetControlMode(ControlMode value, bool saveImmediately);
    void SetDriveAssist(DriverAssist value, bool saveImmediately);
    void SetBrakeAssist(BrakeAssist value, bool saveImmediately);
    void SetSensitivity(float value, bool saveImmediately);
    void SetSpeedAutomatic(bool value, bool saveImmediately);
    void SetDrivingAutomatic(bool value, bool saveImmediately);
    /// Also applies the frame rate at once (30 limited, else 60; no vertical sync).
    void SetLimitFPS(bool value, bool saveImmediately);
    void SetGraphicBloom(bool value, bool saveImmediately);
    void SetGraphicBloomInGame(bool value, bool saveImmediately);
    void SetGraphicVignette(bool value, bool saveImmediately);
    void SetGraphicDOF(bool value, bool saveImmediately);
    void SetRoomName(const std::string& value, bool saveImmediately);

    static void Fields(auto& self, auto&& field) {
        field("SettingControl", self.SettingControl);
        field("SettingGraphic", self.SettingGraphic);
        field("SettingRoom", self.SettingRoom);
        field("IsSpeedAutomatic", self.IsSpeedAutomatic);
        field("IsDrivingAutomatic", self.IsDrivingAutomatic);
        field("Sensitivity", self.Sensitivity);
    }

private:
    void Changed(bool saveImmediately, const std::function<void()>& listener);

    bool isDirty = false;
};

}  // namespace Vexor::Drivora2
