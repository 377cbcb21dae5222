#include "core/ui/UiWidgets.h"

#include "core/base/UiSounds.h"

namespace Vexor::Drivora::GUI {

void ExtendButton::Awake() {
    button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    if (!button) return;
    button->OnClick().AddListener([self = Engine::Ref<ExtendButton>(this)] {
        const ExtendButton* relay = self.Get();
        if (!relay) return;
        using Vexor::Lib::UI::UiSound;
        switch (relay->buttonSound) {
            case ButtonSound::Back: Vexor::Lib::UI::UiSounds::Play(UiSound::BackButton); break;
            case ButtonSound::Click: Vexor::Lib::UI::UiSounds::Play(UiSound::ClickButton); break;
            default: Vexor::Lib::UI::UiSounds::Play(UiSound::OptionButton); break;
        }
    });
}

}  // namespace Vexor::Drivora::GUI

void CustomToggle::Active(bool isActive) {
    if (Engine::GameObject* on = On.Get()) on->SetActive(isActive);
    if (Engine::GameObject* off = Off.Get()) off->SetActive(!isActive);
}

void CustomToggle::_Toggle() {
    Engine::GameObject* on = On.Get();
    Engine::GameObject* off = Off.Get();
    if (on) on->SetActive(!on->ActiveInHierarchy());
    if (off) off->SetActive(!off->ActiveInHierarchy());
    if (OnToggle) OnToggle(on && on->ActiveInHierarchy());
}

namespace Vexor::Drivora2 {

void ChangeTextUI::ChangeText(const std::string& str) {
    if (Engine::Text* label = text.Get()) label->SetText(str);
}

void ChangeTextUI::Hide() {
    if (Engine::GameObject* object = go.Get()) object->SetActive(false);
}

}  // namespace Vexor::Drivora2
