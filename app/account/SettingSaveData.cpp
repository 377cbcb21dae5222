/*
 * Keeps the player's settings in memory and tracks whether they differ from the file. Setters
 * store their value and pass through Changed, which raises the dirty flag, saves on request and
 * then calls a listener; Save does nothing while the flag is down. Load only reads or creates the
 * record, so Init has to run afterwards for the stored frame rate to take effect.
 */
#include "app/account/SettingSaveData.h"

#include "app/account/ports/SaveRecordsConfig.h"
#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"
#include "engine/platform/Application.h"
#include "engine/render/GraphicsSettings.h"

namespace Vexor::Drivora2 {

namespace {

// Sets both values on each call, so the result does not depend on what was set earlier.
void ApplyFrameRate(bool limited) {
    Engine::GraphicsSettings::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(limited ? 30 : 60);
}

}  // namespace

// Assigns every field except levelDetail and useBloom before the switch; those two come from the
// tier. Medium, for example, gives no bloom and detail 1.
void SettingSaveData::GraphicSetting::SetDefaultSetting() {
    useLimitFPS = true;
    useBloomInGame = useVignette = useDOF = false;
    switch (ISaveRecordsConfig::Current().DeviceTier()) {
        case GPUPerformance::High:
            useBloom = true;
            levelDetail = 2;
            break;
        case GPUPerformance::Medium:
            useBloom = false;
            levelDetail = 1;
            break;
        case GPUPerformance::Low:
            useBloom = false;
            levelDetail = 0;
            break;
    }
}

SettingSaveData SettingSaveData::Load() {
    return SaveFile::LoadOrCreate<SettingSaveData>("SETTINGS_FILE", UserDataPathConfig::SETTINGS_FILE);
}

void SettingSaveData::Save() {
    if (!isDirty) return;
    // Clean from now on; a change made while the save lands marks it again, and a failed save
    // marks it for the next one.
    isDirty = false;
    // The callback holds a plain pointer to this record, so the record must stay alive at the same
    // address until the batch reports its result.
    SaveFile::SaveInBatch(*this, UserDataPathConfig::SETTINGS_FILE, [this](bool saved) {
        if (!saved) isDirty = true;
    });
}

void SettingSaveData::Init() { ApplyFrameRate(SettingGraphic.useLimitFPS); }

void SettingSaveData::Create() {
    SettingControl = {};
    SettingGraphic = {};
    SettingRoom = {};
    IsSpeedAutomatic = IsDrivingAutomatic = false;
    Sensitivity = 0.8f;
    // Has to follow the reset of SettingGraphic above, which would otherwise put useLimitFPS back
    // to false and levelDetail back to 0.
    SettingGraphic.SetDefaultSetting();
    isDirty = true;
}

// The flag goes up before Save, which would return at once on a clean record. Setting a value
// equal to the old one still counts as a change. An empty listener is skipped.
void SettingSaveData::Changed(bool saveImmediately, const std::function<void()>& listener) {
    isDirty = true;
    if (saveImmediately) Save();
    if (listener) listener();
}

void SettingSaveData::SetControlMode(ControlMode value, bool saveImmediately) {
    SettingControl.ControlMode = value;
    Changed(saveImmediately, OnChangeControl);
}

void SettingSaveData::SetDriveAssist(DriverAssist value, bool saveImmediately) {
    SettingControl.AssistDrive = value;
    Changed(saveImmediately, OnChangeControl);
}

void SettingSaveData::SetBrakeAssist(BrakeAssist value, bool saveImmediately) {
    SettingControl.AssistBrake = value;
    Changed(saveImmediately, OnChangeControl);
}

// Writes the top-level Sensitivity, not SettingControl.steeringSensitivity, and stores the value
// as given, without a range check.
void SettingSaveData::SetSensitivity(float value, bool saveImmediately) {
    Sensitivity = value;
    Changed(saveImmediately, {});
}

void SettingSaveData::SetSpeedAutomatic(bool value, bool saveImmediately) {
    IsSpeedAutomatic = value;
    Changed(saveImmediately, {});
}

void SettingSaveData::SetDrivingAutomatic(bool value, bool saveImmediately) {
    IsDrivingAutomatic = value;
    Changed(saveImmediately, {});
}

// Does not call OnChangeGraphic; the new rate is applied directly instead.
void SettingSaveData::SetLimitFPS(bool value, bool saveImmediately) {
    SettingGraphic.useLimitFPS = value;
    Changed(saveImmediately, {});
    ApplyFrameRate(value);
}

void SettingSaveData::SetGraphicBloom(bool value, bool saveImmediately) {
    SettingGraphic.useBloom = value;
    Changed(saveImmediately, OnChangeGraphic);
}

void SettingSaveData::SetGraphicBloomInGame(bool value, bool saveImmediately) {
    SettingGraphic.useBloomInGame = value;
    Changed(saveImmediately, OnChangeGraphic);
}

void SettingSaveData::SetGraphicVignette(bool value, bool saveImmediately) {
    SettingGraphic.useVignette = value;
    Changed(saveImmediately, OnChangeGraphic);
}

void SettingSaveData::SetGraphicDOF(bool value, bool saveImmediately) {
    SettingGraphic.useDOF = value;
    Changed(saveImmediately, OnChangeGraphic);
}

// An empty name is stored as a present, empty text; only Create returns the field to having no
// value.
void SettingSaveData::SetRoomName(const std::string& value, bool saveImmediately) {
    SettingRoom.nameRoom = value;
    Changed(saveImmediately, {});
}

}  // namespace Vexor::Drivora2
