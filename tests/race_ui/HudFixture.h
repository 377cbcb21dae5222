/*
 * Builds the canvas, controls and components that the layout tests need, and gives them a private
 * folder for saved data. The constructor points the application at the temporary folder and
 * creates the canvas, then a test calls MakeEditor, MakeHud or both to hang their objects under
 * it. Each builder wires its component while the object is inactive and activates it afterwards,
 * because the enabling hooks read the wired fields. The control mode lives in a process-wide
 * singleton, so it is set at the start and put back at the end. The file helpers go through the
 * same data path as the editor, which lets a test read or plant a saved layout.
 */
#pragma once
// A race HUD and a layout editor over the authored controls, on a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/account/SaveDataManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Gzip.h"
#include "race_ui/ControlLayouts.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InGameUIDynamicButton.h"
#include "race_ui/SettingControlGamePlay.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDataFolder.h"

namespace Vexor::Drivora2::Testing {

using Mode = SettingSaveData::ControlMode;

class HudTest : public UiTest {
protected:
    HudTest() {
        // Members are built before this body runs, so the folder already exists. The path has to
        // be set before a component looks for a saved layout.
        Engine::Application::SetPersistentDataPath(folder.path / "data");
        SetMode(Mode::CustomGas);
        canvas = Engine::Ref<Engine::Canvas>(MakeCanvas());
    }
    // The body runs before the members are destroyed, so the application lets go of the data path
    // while the folder is still there.
    ~HudTest() override {
        SetMode(Mode::CustomGas);
        Engine::Application::ResetForTests();
    }

    // Writes the field directly, so a HUD that is already running is not told. Tests that need the
    // HUD to react call SetControlMode instead.
    static void SetMode(Mode mode) { SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode = mode; }

    /// The layout editor over its own controls; enabling it opens the manual layout of the saved mode.
    SettingControlGamePlay& MakeEditor(bool enable = true) {
        Engine::GameObject& object = canvas->GetGameObject().CreateChild("SettingControlGamePlay");
        object.AddComponent<Engine::RectTransform>();
        // Components added to an inactive object wait for activation, which leaves time to set the
        // canvas and the four layouts.
        object.SetActive(false);
        SettingControlGamePlay& editor = object.AddComponent<SettingControlGamePlay>();
        editor.canvas = canvas;
        editorControls = MakeControls(object, true);
        editor.LayoutCustomGas = AuthoredLayout(Mode::CustomGas, editorControls);
        editor.LayoutAutoGas = AuthoredLayout(Mode::AutoGas, editorControls);
        editor.LayoutAutoGasDritfLR = AuthoredLayout(Mode::AutoGasDritfLR, editorControls);
        editor.LayoutAccerometer = AuthoredLayout(Mode::Accerometer, editorControls);
        if (enable) object.SetActive(true);
        return editor;
    }

    /// The HUD over its controls with the layout applier and the free-standing gas button.
    InGameUI& MakeHud() {
        Engine::GameObject& object = canvas->GetGameObject().CreateChild("InGameUI");
        object.AddComponent<Engine::RectTransform>();
        object.SetActive(false);
        InGameUI& hud = object.AddComponent<InGameUI>();
        Engine::GameObject& container = object.CreateChild("container");
        hud.container = container.AddComponent<Engine::RectTransform>();
        hudControls = MakeControls(container, false);
        hud.LayoutCustomGas = AuthoredLayout(Mode::CustomGas, hudControls);
        hud.LayoutAutoGas = AuthoredLayout(Mode::AutoGas, hudControls);
        hud.LayoutAutoGasDritfLR = AuthoredLayout(Mode::AutoGasDritfLR, hudControls);
        hud.LayoutAccerometer = AuthoredLayout(Mode::Accerometer, hudControls);
        hud.LayoutSpectator = SpectatorLayout(hudControls);
        Engine::GameObject& gas = container.CreateChild("BtnGAS");
        gas.AddComponent<Engine::RectTransform>().SetSizeDelta({170.0f, 200.0f});
        gas.AddComponent<Engine::Button>();
        hud.BtnGAS = gas.GetComponent<Engine::Button>();
        Engine::GameObject& applier = object.CreateChild("InGameUIDynamicButton");
        // The applier has its own switch, so activating the HUD's object does not enable it. It is
        // turned on last, when the HUD it works on has been set up.
        applier.SetActive(false);
        applier.AddComponent<InGameUIDynamicButton>().btnGas = gas;
        object.SetActive(true);
        applier.SetActive(true);
        return hud;
    }

    /// The HUD control object of a slot.
    Engine::RectTransform& Hud(std::size_t slot) const { return *hudControls.rects.at(slot); }
    Engine::RectTransform& Edited(std::size_t slot) const { return *editorControls.rects.at(slot); }
    /// The authored slot index of a control.
    static std::size_t SlotOf(GamePlayButtonType::GameBtnType type) {
        const auto& controls = AuthoredControls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].type == type) return i;
        // An unlisted type gives the number of controls, one past the last valid slot. The at() in
        // Hud and Edited checks the index, so such a slot is not read silently.
        return controls.size();
    }

    // A file that cannot be read gives an empty string.
    static std::string FileBytes() { return Engine::DataFiles::ReadText(SettingControlGamePlay::kFile).value_or(""); }
    static std::string FileJson() { return Engine::Gzip::Decompress(FileBytes()).bytes; }
    static void WriteFileJson(const std::string& json) {
        // A failed ASSERT leaves this helper, not the test that called it; the test is marked
        // failed but runs on.
        ASSERT_TRUE(Engine::DataFiles::WriteText(SettingControlGamePlay::kFile, Engine::Gzip::Compress(json)));
    }
    std::filesystem::path DataPath() const { return folder.path / "data"; }

    Engine::Testing::TempFolder folder;
    Engine::Ref<Engine::Canvas> canvas;
    ControlObjects editorControls, hudControls;
};

}  // namespace Vexor::Drivora2::Testing
