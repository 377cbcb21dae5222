/*
 * Keeps labels and images in step with the selected language. A component applies its key or
 * picture index when enabled, then subscribes through the base class, and each change Localization
 * announces comes back as OnChangeLanguage. Disabling ends the subscription, so changes made
 * meanwhile are picked up by the apply step of the next enable.
 */
#include "core/text/LocalizationComponent.h"

#include "core/text/Localization.h"

namespace Vexor::Utilities {

void LocalizationComponent::SetKey(std::string val) {
    key = std::move(val);
    UpdateLangage();
}

std::string LocalizationComponent::GetContentOfKey() const { return Localization::GetContentOfKey(key, true); }

void LocalizationComponent::UpdateLangage() { OnChangeLanguage(Localization::GetCurrentLanguage()); }

void LocalizationComponent::OnEnable() {
    // Dropping the earlier registration first keeps one listener per component, even if OnEnable
    // runs twice without a disable.
    Localization::RemoveOnLanguageChange(listener);
    listener = Localization::AddOnLanguageChange([self = Engine::Ref<LocalizationComponent>(this)](const std::string& lang) {
        if (self) self->OnChangeLanguage(lang);
    });
}

void LocalizationComponent::OnDisable() {
    Localization::RemoveOnLanguageChange(listener);
    listener = 0;
}

void LocalizationText::Awake() { text = GetComponent<Engine::Text>(); }

void LocalizationText::OnEnable() {
    Apply();
    LocalizationComponent::OnEnable();
}

void LocalizationText::OnChangeLanguage(const std::string&) { Apply(); }

void LocalizationText::Apply() {
    const std::string content = Localization::GetContentOfKey(key, RegexEscape);
    // An empty result also skips the callback, so it hears only of text that was found.
    if (content.empty()) return;
    if (!text) text = GetComponent<Engine::Text>();
    if (text) text->SetText(content);
    if (OnChangeLanguageCallBack) OnChangeLanguageCallBack(content);
}

void LocalizationImage::SetKey(int val) {
    imageIndex = val;
    UpdateLangage();
}

void LocalizationImage::Awake() { image = GetComponent<Engine::Image>(); }

void LocalizationImage::OnEnable() {
    OnChangeLanguage(Localization::GetCurrentLanguage());
    LocalizationComponent::OnEnable();
}

void LocalizationImage::OnChangeLanguage(const std::string&) {
    const int language = Localization::GetCurrentLanguageIndex();
    // With pictures for two columns, language index 2 or no selection (-1) leaves the current
    // sprite.
    if (!image || language < 0 || static_cast<std::size_t>(language) >= images.size()) return;
    const std::vector<Engine::Sprite>& sprites = images[static_cast<std::size_t>(language)].sprites;
    if (imageIndex < 0 || static_cast<std::size_t>(imageIndex) >= sprites.size()) return;
    image->SetSprite(sprites[static_cast<std::size_t>(imageIndex)]);
}

}  // namespace Vexor::Utilities
