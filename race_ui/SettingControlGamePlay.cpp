/*
 * Lets the player rearrange the touch controls of the saved control mode and keeps the result in a
 * gzip-compressed JSON file. Enabling the panel runs SetupSettings, which loads the list, or
 * creates and saves it, and then shows the manual entry. Pointer events go through BeginDrag,
 * which picks a control or a scale handle, and OnDrag, which moves or resizes the selection; they
 * share targetButton and isScale, which ResetState clears. On a confirmed exit SetManualControl
 * must run before SaveConfig, so that the manual entry holds the new arrangement when it is
 * written.
 */
#include "race_ui/SettingControlGamePlay.h"

#include <cmath>
#include <exception>

#include "app/account/SaveDataManager.h"
#include "app/common/JsonWrapper.h"
#include "app/common/SaveFile.h"
#include "core/text/Localization.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Gzip.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "race/track/TMath.h"
#include "race_ui/InGameUIDynamicButton.h"

namespace Vexor::Drivora2 {

namespace {

using Mode = SettingSaveData::ControlMode;
using Engine::Vector2;

/// The modes in the order the file lists them.
constexpr Mode kFileOrder[] = {Mode::AutoGas, Mode::AutoGasDritfLR, Mode::CustomGas, Mode::Accerometer};

Mode SavedMode() { return SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode; }

// Returns a pointer into the list, which goes stale once an entry is added. With duplicate ids the
// first entry wins.
M_ControlSettings* FindEntry(std::vector<M_ControlSettings>& list, const std::string& id) {
    for (M_ControlSettings& entry : list)
        if (entry.IDGroupControl == id) return &entry;
    return nullptr;
}

/// Sets both anchors keeping the object's local position.
void SetAnchorsKeepingPosition(Engine::RectTransform& rect, const Vector2& min, const Vector2& max) {
    // The anchored position is measured from the anchors, so changing the anchors alone would make
    // the control jump. Writing the local position back cancels that.
    const Engine::Vector3 local = rect.GetGameObject().LocalPosition();
    rect.SetAnchors(min, max);
    rect.GetGameObject().SetLocalPosition(local);
}

void SetRaycast(GamePlayButtonType* button, bool value) {
    if (!button) return;
    if (Engine::Image* image = button->GetComponent<Engine::Image>()) image->SetRaycastTarget(value);
}

}  // namespace

std::optional<std::vector<M_ControlSettings>> SettingControlGamePlay::LoadConfig(const LayoutSetting& customGas,
                                                                                 const LayoutSetting& autoGas,
                                                                                 const LayoutSetting& autoGasDritfLR,
                                                                                 const LayoutSetting& accerometer) {
    // A missing file is the ordinary first run, so nothing is set aside here, unlike the failures
    // below.
    if (!Engine::DataFiles::Exists(kFile)) return std::nullopt;
    const std::optional<std::string> bytes = Engine::DataFiles::ReadText(kFile);
    if (!bytes) {
        SaveFile::SetAside(kFile, "the file could not be read");
        return std::nullopt;
    }
    const Engine::GzipResult text = Engine::Gzip::Decompress(*bytes);
    if (!text.Ok()) {
        SaveFile::SetAside(kFile, text.error);
        return std::nullopt;
    }
    std::vector<M_ControlSettings> list;
    try {
        list = Vexor::Utilities::JsonWrapper::DeserializeObject<std::vector<M_ControlSettings>>(text.bytes);
    } catch (const std::exception& e) {
        SaveFile::SetAside(kFile, e.what());
        return std::nullopt;
    }
    // The whole list is checked before anything is bound, and one incomplete slot rejects all of
    // it.
    for (const M_ControlSettings& entry : list)
        for (const LayoutSetting::Slot& slot : entry.ControlTypeManual.ObjectDatas)
            if (!slot.HasAllFileCopies()) {
                SaveFile::SetAside(kFile, "a slot of " + entry.IDGroupControl + " lacks a vector member");
                return std::nullopt;
            }
    // The position in this array is the number ControlModeOfId returns: 0 for custom gas up to 3
    // for the accelerometer layout. This is not the order of kFileOrder, so the two must not be
    // swapped.
    const LayoutSetting* scene[] = {&customGas, &autoGas, &autoGasDritfLR, &accerometer};
    for (M_ControlSettings& entry : list) {
        entry.ControlTypeManual.SetAllValueSerialize();
        const int mode = ControlModeOfId(entry.IDGroupControl);
        if (mode < 0 || mode > 3) continue;
        const std::vector<LayoutSetting::Slot>& sceneSlots = scene[mode]->ObjectDatas;
        std::vector<LayoutSetting::Slot>& slots = entry.ControlTypeManual.ObjectDatas;
        // Just the rect comes from the scene; the other slot values stay as loaded. Matching is by
        // index and stops at the shorter list, so reordering the slots of a scene layout would
        // attach saved values to different controls.
        for (std::size_t i = 0; i < slots.size() && i < sceneSlots.size(); ++i) slots[i].rect = sceneSlots[i].rect;
    }
    return list;
}

void SettingControlGamePlay::SaveConfig() {
    if (!settings) settings.emplace();
    // The file copies must be refreshed before serializing, because the JSON is built from these
    // entries.
    for (M_ControlSettings& entry : *settings) entry.ControlTypeManual.AppliedAllCurrentValue();
    const std::string json = Vexor::Utilities::JsonWrapper::SerializeObject(*settings);
    Engine::DataFiles::WriteText(kFile, Engine::Gzip::Compress(json));
    Engine::DataFiles::WriteText(kPlainFile, json);
    Engine::Log::Info("{0}", SaveFile::Path(kFolder));
    isChange = false;
}

void SettingControlGamePlay::SetConfig() {
    ResetState();
    if (!settings) settings.emplace();
    // Existing entries are left untouched, so only an empty list is filled.
    if (!settings->empty()) return;
    for (const char* suffix : {"_Default", "_Manual"})
        for (Mode mode : kFileOrder) settings->push_back({ControlModeName(mode) + suffix, LayoutOf(mode)});
}

void SettingControlGamePlay::SetManualControl() {
    const Mode mode = SavedMode();
    const std::string id = ControlModeName(mode) + "_Manual";
    if (!settings) settings.emplace();
    M_ControlSettings* entry = FindEntry(*settings, id);
    // Adding can move the list in memory, so the pointer is taken from emplace_back itself. A mode
    // that has no manual entry yet starts from a copy of its authored layout.
    if (!entry) entry = &settings->emplace_back(M_ControlSettings{id, LayoutOf(mode)});
    entry->ControlTypeManual.SetCurrentForAll();
}

void SettingControlGamePlay::SetupSettings(Mode controlMode, bool isDefault) {
    // The list is read anew on each call, which drops values that were changed in memory but not
    // saved. With no usable file, SetConfig fills the list and SaveConfig writes it at once.
    settings = LoadConfig(LayoutCustomGas, LayoutAutoGas, LayoutAutoGasDritfLR, LayoutAccerometer);
    if (!settings) {
        SetConfig();
        SaveConfig();
    }
    const std::string name = ControlModeName(controlMode);
    M_ControlSettings* entry = FindEntry(*settings, name + (isDefault ? "_Default" : "_Manual"));
    // A missing manual entry falls back to the default one; a missing default has no fallback and
    // leaves the screen as it is.
    if (!entry && !isDefault) entry = FindEntry(*settings, name + "_Default");
    if (!entry) return;
    // ResetState writes remembered anchors back to the selected control, so it runs before Load
    // and not over its result.
    ResetState();
    entry->ControlTypeManual.Load();
}

LayoutSetting& SettingControlGamePlay::LayoutOf(Mode mode) { return LayoutOfMode(*this, mode); }

void SettingControlGamePlay::Start() {
    BasePanel::Start();
    if (btnDefault) btnDefault->OnClick().AddListener([this] { OnDefault(); });
    if (btnExitSetting) btnExitSetting->OnClick().AddListener([this] { OnExitSettings(); });
}

void SettingControlGamePlay::OnEnable() {
    BasePanel::OnEnable();
    SetupSettings(SavedMode(), false);
}

// Shows the default entry without saving it. Setting isChange makes the exit ask, and only a
// confirmed exit turns this arrangement into the manual layout.
void SettingControlGamePlay::OnDefault() {
    CancelDrag();
    SetupSettings(SavedMode(), true);
    isChange = true;
}

void SettingControlGamePlay::OnExitSettings() {
    CancelDrag();
    if (!isChange) return Leave(false);
    PopupHUD* layer = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr;
    ConfirmPopup* popup = layer ? layer->Show<ConfirmPopup>() : nullptr;
    if (!popup) {
        // Without the popup the editor stays open, so the changes are neither saved nor dropped
        // unasked.
        Engine::Log::Error("[SettingControlGamePlay] the save question cannot be asked: no confirmation popup");
        return;
    }
    // The popup's callbacks may run after the editor is gone, so they hold a Ref and check it
    // instead of capturing this.
    Engine::Ref<SettingControlGamePlay> self(this);
    popup->SetMessage(Localization::GetContentOfKey("key_61", true) + "?")
        .SetTextConfirm(Localization::GetContentOfKey("key_116", true))
        .SetTextCancel(Localization::GetContentOfKey("key_115", true))
        .SetOnConfirm([self] {
            if (SettingControlGamePlay* editor = self.Get()) {
                editor->SetManualControl();
                editor->SaveConfig();
                editor->Leave(true);
            }
        })
        .SetOnCancel([self] {
            if (SettingControlGamePlay* editor = self.Get()) editor->Leave(false);
        });
}

void SettingControlGamePlay::Leave(bool applyToHud) {
    // In the lobby the panel layer closes the frame, and applyToHud has no effect there. In the
    // race the HUD takes the new layout before the editor's object is switched off.
    if (PanelHUD::HasInstance()) {
        PanelHUD::Instance()->Hide();
        return;
    }
    if (applyToHud)
        if (InGameUIDynamicButton* hud = InGameUIDynamicButton::Existing()) hud->UpdateUI();
    GetGameObject().SetActive(false);
}

// One gesture can pass through BeginDrag twice, first as a press and then as a drag. Only the
// press may deselect, so a drag that begins over something else keeps the selection.
void SettingControlGamePlay::OnPointerDown(Engine::PointerEventData& data) { BeginDrag(data, true); }
void SettingControlGamePlay::OnBeginDrag(Engine::PointerEventData& data) { BeginDrag(data, false); }
void SettingControlGamePlay::OnEndDrag(Engine::PointerEventData&) { CancelDrag(); }

void SettingControlGamePlay::BeginDrag(Engine::PointerEventData& data, bool isClick) {
    Engine::GameObject* under = data.pointerCurrentRaycast.gameObject.Get();
    GamePlayButtonType* button = under ? under->GetComponent<GamePlayButtonType>() : nullptr;
    if (button) {
        // Resetting first puts the old anchors back. Pressing the selected control again therefore
        // remembers its own anchors below, not the centred ones from the last selection.
        ResetState();
        targetButton = button;
        isScale = false;
        if (Engine::GameObject* focus = focusGO.Get()) {
            focus->SetParent(&button->GetGameObject(), false);
            focus->SetSiblingIndex(0);
            focus->SetActive(true);
        }
        if (ScalePanel) ScalePanel->SetActive(true);
        updateScalePercentage();
        // While it is dragged the control takes no raycasts, so the pointer reports what lies
        // behind it. CancelDrag turns them on again.
        SetRaycast(button, false);
        if (Engine::RectTransform* rect = button->GetComponent<Engine::RectTransform>()) {
            tupleAnchor = std::make_tuple(rect->AnchorMin(), rect->AnchorMax(), rect->Pivot());
            SetAnchorsKeepingPosition(*rect, {0.5f, 0.5f}, {0.5f, 0.5f});
        }
        isChange = true;
    } else if (under && under->Name().find("Scale") != std::string::npos && targetButton) {
        // A scale handle is recognised by "Scale" in its object name and counts only while a
        // control is selected. The starting scale and the handle's position are the reference for
        // OnDrag.
        isScale = true;
        lastScaleTrs = under;
        CurrentScale = targetButton->GetGameObject().LocalScale().x;
        const Engine::Vector3 at = under->Position();
        CurrentPosition = {at.x, at.y};
    } else if (isClick) {
        ResetState();
    }
}

// Ends scaling or deselects, depending on isScale. After a handle was used, the first call keeps
// the selection and just clears isScale; the next one hides the focus and the scale panel and lets
// go of the control.
void SettingControlGamePlay::ResetState() {
    GamePlayButtonType* button = targetButton.Get();
    Engine::RectTransform* rect = button ? button->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect) SetBackAnchor(*rect);
    if (!isScale) {
        if (focusGO) focusGO->SetActive(false);
        if (ScaleGroup) ScaleGroup->SetActive(false);
        if (ScalePanel) ScalePanel->SetActive(false);
        SetRaycast(button, true);
        if (rect) SetBackAnchor(*rect);
        targetButton.Reset();
    }
    isScale = false;
}

void SettingControlGamePlay::SetBackAnchor(Engine::RectTransform& rect) {
    if (!tupleAnchor) return;
    SetAnchorsKeepingPosition(rect, std::get<0>(*tupleAnchor), std::get<1>(*tupleAnchor));
}

// Ends the gesture but not the selection: targetButton and its centred anchors stay.
void SettingControlGamePlay::CancelDrag() { SetRaycast(targetButton.Get(), true); }

void SettingControlGamePlay::OnDrag(Engine::PointerEventData& data) {
    GamePlayButtonType* button = targetButton.Get();
    if (!button) return;
    if (!isScale) {
        Engine::RectTransform* rect = button->GetComponent<Engine::RectTransform>();
        // With nothing under the pointer the control does not follow it.
        if (!data.pointerCurrentRaycast.gameObject || !rect) return CancelDrag();
        const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
        // The delta is in screen pixels and is divided by the canvas scale: 30 pixels at a factor
        // of 1.5 move the control by 20 units.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + data.delta / factor);
        return;
    }
    const Vector2 diff = data.position - CurrentPosition;
    // The pointer must be at least 50 pixels to the side of where the handle was when scaling
    // began; vertical movement does not count.
    if (std::fabs(diff.x) < 50.0f) return;
    const std::string name = lastScaleTrs ? lastScaleTrs->Name() : std::string();
    bool outward = false;
    if (name == "ScaleUpRight" || name == "ScaleDownRight") outward = diff.x > 0.0f;
    if (name == "ScaleUpLeft" || name == "ScaleDownLeft") outward = diff.x < 0.0f;
    // A mirrored control has a negative horizontal scale, which flips its child handles too, so a
    // "Right" handle appears on the left and the direction is reversed.
    const bool grow = button->IsMirrored() ? !outward : outward;
    const float m = std::fabs(button->GetGameObject().LocalScale().x);
    const float m0 = std::fabs(CurrentScale);
    if (grow) {
        // Each drag event adds one step of 0.1 up to 2.0, and growth is applied only above the
        // starting scale. From 1.0, three outward events give about 1.3.
        const float v = std::min(2.0f, m + 0.1f);
        if (v > m0) ApplyScale(v);
    } else if (m0 > 0.5f) {
        ApplyScale(std::max(0.5f, m - 0.1f));
    }
}

void SettingControlGamePlay::ApplyScale(float v) {
    GamePlayButtonType* button = targetButton.Get();
    if (!button) return;
    // Only x carries the mirror sign. y stays positive, which is why updateScalePercentage reads
    // the size from y.
    button->GetGameObject().SetLocalScale({button->IsMirrored() ? -v : v, v, v});
}

void SettingControlGamePlay::updateScalePercentage() {
    GamePlayButtonType* button = targetButton.Get();
    if (!button || !sliderScalePercentage) return;
    sliderScalePercentage->SetValue(TMath::Remap(button->GetGameObject().LocalScale().y, 0.5f, 1.5f, 0.0f, 1.0f));
}

void SettingControlGamePlay::changeScale(float value) {
    const float v = TMath::Remap(value, 0.0f, 1.0f, 0.5f, 1.5f);
    // Rounds instead of truncating, so a value just under a whole percent is not shown one too
    // low. A slider at 0.7 gives a scale of 1.2 and the text "120%".
    if (txtScalePercentage) txtScalePercentage->SetText(std::to_string(static_cast<int>(std::nearbyint(v * 100.0f))) + "%");
    ApplyScale(v);
}

}  // namespace Vexor::Drivora2
