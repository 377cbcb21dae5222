// Per-frame cost of the UI's end-of-frame layout work on a canvas of 60 widgets: unchanged, with one
// changed text, and the full sync that visits every group and rectangle beside them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/Screen.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRuntime.h"

using namespace Engine;

namespace {

RectTransform& Widget(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    auto& rect = parent.CreateChild(name).AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 position = {}) {
    auto& label = Widget(parent, name, position, {160.0f, 30.0f}).GetGameObject().AddComponent<Text>();
    label.SetFontSize(20);
    label.SetText(text);
    return label;
}

/// A screen canvas of 60 widgets besides itself: a menu column of 10 buttons (image and label), a bar
/// of 10 icons, a grid of 16 cells, and a HUD panel of 10 corner-anchored labels.
struct Screen60 {
    Screen60() {
        Loop::Reset();
        Screen::SetResolution(1280, 720);
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>().SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        GameObject& menu = Widget(root, "Menu", {-300.0f, 0.0f}, {240.0f, 500.0f}).GetGameObject();
        menu.AddComponent<VerticalLayoutGroup>().SetSpacing(6.0f);
        for (int i = 0; i < 10; ++i) {
            GameObject& button = Widget(menu, "Button" + std::to_string(i), {}, {200.0f, 40.0f}).GetGameObject();
            button.AddComponent<Image>();
            Label(button, "Label", "Button " + std::to_string(i));
        }
        GameObject& bar = Widget(root, "Bar", {0.0f, -300.0f}, {600.0f, 60.0f}).GetGameObject();
        bar.AddComponent<HorizontalLayoutGroup>().SetSpacing(4.0f);
        for (int i = 0; i < 10; ++i) Widget(bar, "Icon" + std::to_string(i), {}, {50.0f, 50.0f}).GetGameObject().AddComponent<Image>();
        GameObject& grid = Widget(root, "Grid", {250.0f, 50.0f}, {400.0f, 300.0f}).GetGameObject();
        grid.AddComponent<GridLayoutGroup>().SetCellSize({90.0f, 90.0f});
        for (int i = 0; i < 16; ++i) Widget(grid, "Cell" + std::to_string(i), {}, {90.0f, 90.0f}).GetGameObject().AddComponent<Image>();
        GameObject& hud = Widget(root, "Hud", {}, {1200.0f, 680.0f}).GetGameObject();
        for (int i = 0; i < 10; ++i) {
            Text& label = Label(hud, "Hud" + std::to_string(i), "0", {-20.0f, -20.0f - 30.0f * static_cast<float>(i)});
            label.GetRectTransform().SetAnchors(Vector2::one, Vector2::one);
            if (i == 0) score = &label;
        }
        button = menu.Find("Button3/Label")->GetComponent<Text>();
        Canvas::ForceUpdateCanvases();
        Canvas::ForceUpdateCanvases();
    }
    ~Screen60() { Loop::Reset(); }
    Text* score = nullptr;
    Text* button = nullptr;
};

void BM_UiFrameUnchanged(benchmark::State& state) {
    Screen60 screen;
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    state.counters["synced"] = detail::Ui().lastSyncCount;
}
BENCHMARK(BM_UiFrameUnchanged);

// One HUD label (outside the groups) counts up every frame.
void BM_UiFrameOneChangedText(benchmark::State& state) {
    Screen60 screen;
    int n = 0;
    for (auto _ : state) {
        screen.score->SetText(std::to_string(++n % 1000));
        Canvas::ForceUpdateCanvases();
    }
    state.counters["synced"] = detail::Ui().lastSyncCount;
}
BENCHMARK(BM_UiFrameOneChangedText);

// One button label of the menu column changes every frame: the column is laid out again.
void BM_UiFrameOneChangedTextInAGroup(benchmark::State& state) {
    Screen60 screen;
    int n = 0;
    for (auto _ : state) {
        screen.button->SetText(++n % 2 ? "Play" : "Play now");
        Canvas::ForceUpdateCanvases();
    }
    state.counters["synced"] = detail::Ui().lastSyncCount;
}
BENCHMARK(BM_UiFrameOneChangedTextInAGroup);

// Every group checked and every rectangle put in step, as each frame did before change stamps.
void BM_UiFrameFullSync(benchmark::State& state) {
    Screen60 screen;
    for (auto _ : state) detail::UiEndOfFrameFull();
    state.counters["synced"] = detail::Ui().lastSyncCount;
}
BENCHMARK(BM_UiFrameFullSync);

}  // namespace
