/*
 * Shared helpers through which the reward and repair screens write to their parts and reach the
 * popup layer and the ads manager. The setters resolve a weak reference first and do nothing when
 * the part is gone, so a screen may leave parts unset. WatchRewardedAd goes through ShowNotice
 * when it refuses, and ShowNotice goes through Text for its wording.
 */
#include "items/ui/ScreenParts.h"

#include "app/account/AdsManager.h"
#include "core/text/Localization.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Application.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void ScreenParts::SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* l = label.Get()) l->SetText(text);
}

void ScreenParts::SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void ScreenParts::SetSprite(const Engine::Ref<Engine::Image>& image, const std::string& sprite) {
    Engine::Image* i = image.Get();
    if (!i) return;
    if (sprite.empty())
        i->SetSprite(std::nullopt);
    else
        i->SetSprite(Engine::Sprite::Create(sprite, 64.0f, 64.0f));
}

void ScreenParts::SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

void ScreenParts::Bind(const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
    Engine::Button* b = button.Get();
    if (!b) return;
    // Clearing first keeps one action per button: a popup that binds on every show would otherwise
    // run its action once per earlier show.
    b->OnClick().RemoveAllListeners();
    if (action) b->OnClick().AddListener(std::move(action));
}

std::string ScreenParts::Text(const std::string& key) { return Localization::GetContentOfKey(key); }

CommandPopup* ScreenParts::ShowNotice(const std::string& messageKey) {
    PopupHUD* layer = PopupHUD::Instance();
    CommandPopup* popup = layer ? layer->Show<CommandPopup>() : nullptr;
    if (!popup) {
        Engine::Log::Error("[Rewards] the notice \"{0}\" cannot be shown: no notice popup", messageKey);
        return nullptr;
    }
    popup->SetMessage(Text(messageKey)).SetTextConfirmText(Text("key_116"));
    return popup;
}

// The network is checked before the ad, so an offline player gets the network notice and not the
// one about ads. On false neither callback is kept or called.
bool ScreenParts::WatchRewardedAd(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed) {
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) {
        ShowNotice("key_237");
        return false;
    }
    AdsManager& ads = AdsManager::Instance();
    if (!ads.IsRewardVideoReady()) {
        ShowNotice("key_238");
        return false;
    }
    ads.ShowRewardVideo(placement, std::move(onCompleted), std::move(onFailed));
    return true;
}

// Whole days are dropped: 26 h 5 min 9 s gives "02:05:09".
std::string ScreenParts::HoursClock(Engine::TimeSpan remaining) {
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
}

// Whole hours are dropped: 75 min 4 s gives "15:04".
std::string ScreenParts::MinutesClock(Engine::TimeSpan remaining) {
    return Engine::Format("{0:D2}:{1:D2}", remaining.Minutes(), remaining.Seconds());
}

}  // namespace Vexor::Drivora2
