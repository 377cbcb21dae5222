#pragma once
// Delayed calls, small pose helpers and Unix-second conversions.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/platform/DateTime.h"

namespace Engine {
class Graphic;
class RectTransform;
class TrailRenderer;
}  // namespace Engine

namespace Vexor::Lib::Helper {

/// Static helpers of the base library.
class PivraHelper {
public:
    /// A component operation named for the engine's delayed calls by name.
    struct Task {
        std::string name;
        std::function<void()> action;
    };

    /// 1970-01-01 00:00:00 UTC.
    static Engine::DateTime dtDateTime() { return Engine::DateTime::UnixEpoch(); }

    /// Calls onComplete (when given) after `delay` seconds of game time, in a routine of the
    /// component: nothing happens if its object is deactivated or destroyed first.
    static Engine::RoutineHandle DelayWait(Engine::Component& component, float delay, std::function<void()> onComplete);
    /// Calls onComplete after `numberFrame` frames, in a routine of the component; at once,
    /// inside the call, for 0 or fewer frames.
    static Engine::RoutineHandle DelayFrame(Engine::Component& component, int numberFrame, std::function<void()> onComplete);
    /// Runs the task on the component once, after `delay` seconds of game time.
    static void InvokeExtension(Engine::Component& component, const Task& task, float delay);
    /// Runs the task after `delay`, then every `repeatRate` seconds.
    static void InvokeRepeatExtension(Engine::Component& component, const Task& task, float delay, float repeatRate);
    /// Cancels every pending run of the task's name on the component.
    static void CancelInvokeExtension(Engine::Component& component, const Task& task);

    /// Sets the colour's alpha, keeping red, green and blue; returns the graphic.
    static Engine::Graphic& ChangeAlpha(Engine::Graphic& graphic, float newAlpha);
    /// Sets the colour; returns the graphic.
    static Engine::Graphic& ChangeColor(Engine::Graphic& graphic, const Engine::Color& colour);
    /// Copies anchorMin, anchorMax, anchoredPosition and sizeDelta, in that order.
    static void CopyRectTransform(Engine::RectTransform& from, Engine::RectTransform& to);

    /// Local scale (s, s, s).
    static void Scale(Engine::GameObject& transform, float s);
    /// Local Euler angles (0, 0, angle), degrees.
    static void RotateLocalEuler(Engine::GameObject& transform, float angle);
    /// Hides the trail through the HideTrail component of its object (added when missing).
    static void HideTrail(Engine::TrailRenderer& trail);
    /// Shows the trail again through the HideTrail component of its object (added when missing).
    static void ShowTrail(Engine::TrailRenderer& trail);
    /// A new list with a copy of each element, same order (elements with a Clone() use it).
    template <typename T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const T& e : list) {
            if constexpr (requires {
                              { e.Clone() } -> std::convertible_to<T>;
                          })
                out.push_back(e.Clone());
            else
                out.push_back(e);
        }
        return out;
    }

    /// The UTC date-time `seconds` after the Unix epoch.
    static Engine::DateTime ConvertToDateTime(std::int64_t seconds);
    /// Whole seconds from the epoch to `dateTime`, truncated toward zero; its clock value is
    /// taken as UTC whatever its kind.
    static std::int64_t ConvertToTotalSeconds(const Engine::DateTime& dateTime);
};

}  // namespace Vexor::Lib::Helper
