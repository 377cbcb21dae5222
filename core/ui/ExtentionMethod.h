#pragma once
// Extension helpers on scene objects: emptying containers, finding list entries, typing text.
#include <string>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Text;
}

/// Static helpers on objects and lists.
class ExtentionMethod {
public:
    /// Removes every child of obj at the end of the frame.
    static void DeleteAllChild(Engine::GameObject& obj) { DeleteAllChild(obj, &obj); }
    /// Removes, at the end of the frame, every direct child except `exclusive`.
    static void DeleteAllChild(Engine::GameObject& obj, const Engine::GameObject* exclusive);
    /// Removes, at the end of the frame, every direct child that is not in `exclusive`.
    static void DeleteAllChild(Engine::GameObject& obj, const std::vector<Engine::GameObject*>& exclusive);

    /// Types `text` into the emptied label over `duration` seconds of real time, evenly, as a text
    /// tween; killing the tween stops it where it is.
    static Engine::Tween DOAnimText(Engine::Text& target, std::string text, float duration);

    /// Index of the first element that is the same object as obj; -1 (logged) when absent.
    template <typename E, typename O>
    static int FindIndex(const std::vector<E>& list, const O& obj) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == obj) return static_cast<int>(i);
        Engine::Log::Error("Khong co phan tu trong mang!");
        return -1;
    }
};
