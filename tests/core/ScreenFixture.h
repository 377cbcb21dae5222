#pragma once
#include <string>
#include <vector>

#include "core/ui/HUDManager.h"
#include "core/ui/ScreenLayers.h"
#include "tests/engine/ui/UiFixture.h"

/// A frame that records its hooks as "<object name>:<hook>" into `Hooks()`.
class RecordingFrame : public Vexor::Lib::UI::Frame {
public:
    static std::vector<std::string>& Hooks() {
        static std::vector<std::string> hooks;
        return hooks;
    }
    void OnShow(Vexor::Lib::UI::FrameCallback done, bool instant) override {
        Note("show");
        Frame::OnShow(std::move(done), instant);
    }
    void OnHide(Vexor::Lib::UI::FrameCallback done, bool instant) override {
        Note("hide");
        Frame::OnHide(std::move(done), instant);
    }
    void OnPause(Vexor::Lib::UI::FrameCallback done, bool instant) override {
        Note("pause");
        Frame::OnPause(std::move(done), instant);
    }
    void OnResume(Vexor::Lib::UI::FrameCallback done, bool instant) override {
        Note("resume");
        Frame::OnResume(std::move(done), instant);
    }

private:
    void Note(const std::string& hook) { Hooks().push_back(Name() + ":" + hook); }
};

class FrameA : public RecordingFrame {};
class FrameB : public RecordingFrame {};
class FrameC : public RecordingFrame {};
class FrameADerived : public FrameA {};

/// A fresh engine with the layer manager, a panel layer and a popup layer, each on its own
/// canvas; both layers may make FrameA, FrameB and FrameC from templates of those names.
class ScreenTest : public UiTest {
protected:
    ScreenTest() {
        RecordingFrame::Hooks().clear();
        RegisterFrame<FrameA>("FrameA");
        RegisterFrame<FrameB>("FrameB");
        RegisterFrame<FrameC>("FrameC");
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        panels = &MakeLayer<Vexor::Drivora2::PanelHUD>("PanelHUD", 0);
        popups = &MakeLayer<Vexor::Drivora2::PopupHUD>("PopupHUD", 10);
    }

    /// Registers a template whose root holds an F named `name`.
    template <typename F>
    static void RegisterFrame(const std::string& name) {
        Engine::Templates::Register(name, [](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>();
            root.AddComponent<F>();
        });
    }

    template <typename L>
    static L& MakeLayer(const std::string& name, int order) {
        Engine::Canvas& canvas = MakeCanvas(name, order);
        auto& layer = canvas.GetGameObject().AddComponent<L>();
        layer.order = order;
        layer.AddTemplate("FrameA").AddTemplate("FrameB").AddTemplate("FrameC");
        return layer;
    }

    static std::vector<std::string>& Hooks() { return RecordingFrame::Hooks(); }

    Vexor::Drivora2::PanelHUD* panels = nullptr;
    Vexor::Drivora2::PopupHUD* popups = nullptr;
};
