#pragma once
// Small helpers the reward and repair screens share: optional parts, localised texts, the common
// notice, the rewarded-ad gate and countdown texts.
#include <functional>
#include <string>

#include "core/ui/CommandPopup.h"
#include "engine/platform/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora2 {

/// Helpers over the authored parts of a screen; an absent part is skipped.
class ScreenParts {
public:
    /// Sets a label's text.
    static void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text);
    /// Activates or deactivates an object.
    static void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);
    /// Activates or deactivates a component's object.
    template <typename C>
    static void SetShown(const Engine::Ref<C>& component, bool shown) {
        if (C* c = component.Get()) c->GetGameObject().SetActive(shown);
    }
    /// Shows the named picture in an image ("" shows none).
    static void SetSprite(const Engine::Ref<Engine::Image>& image, const std::string& sprite);
    /// Sets whether a button reacts.
    static void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable);
    /// Replaces a button's click listeners by `action` (none clears them).
    static void Bind(const Engine::Ref<Engine::Button>& button, std::function<void()> action);

    /// The localised text of `key` ("" when the table lacks it).
    static std::string Text(const std::string& key);
    /// The one-button notice with the localised `messageKey` and the label "key_116"; nullptr
    /// (logged) without a popup layer.
    static CommandPopup* ShowNotice(const std::string& messageKey);
    /// Before a rewarded ad: without network the notice "key_237", with no ad ready "key_238"
    /// (false for both); otherwise shows the ad (true).
    static bool WatchRewardedAd(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed = {});

    /// "hh:mm:ss" (hours of the day, minutes, seconds, two digits each).
    static std::string HoursClock(Engine::TimeSpan remaining);
    /// "mm:ss".
    static std::string MinutesClock(Engine::TimeSpan remaining);
};

}  // namespace Vexor::Drivora2
