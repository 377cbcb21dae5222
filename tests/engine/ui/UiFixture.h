#pragma once
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "tests/engine/EngineFixture.h"

/// A fresh engine with a 1000 × 500 screen and helpers to build UI trees.
class UiTest : public EngineTest {
protected:
    UiTest() { Engine::Screen::SetResolution(1000, 500); }

    /// A screen-overlay canvas; its centre is the screen point (500, 250).
    static Engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& canvas = Engine::GameObject::Create(name).AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    /// A child rectangle centred at `pos` from the parent's centre.
    static Engine::RectTransform& Place(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos,
                                        Engine::Vector2 size = {100.0f, 100.0f}) {
        auto& rect = parent.CreateChild(name).AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(pos);
        return rect;
    }

    /// A widget of type T with an image as its graphic, centred at `pos` from the parent's centre.
    template <typename T>
    static T& MakeWidget(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos = {0.0f, 0.0f},
                         Engine::Vector2 size = {100.0f, 100.0f}) {
        Engine::RectTransform& rect = Place(parent, name, pos, size);
        rect.GetGameObject().AddComponent<Engine::Image>();
        return rect.GetGameObject().AddComponent<T>();
    }

    static Engine::Vector2 Center() { return {500.0f, 250.0f}; }
};
