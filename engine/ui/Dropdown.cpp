#include "engine/ui/Dropdown.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<DropdownOption> list) {
    options = std::move(list);
    value = Mathf::Clamp(value, 0, options.empty() ? 0 : static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, std::nullopt});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
    const int last = options.empty() ? 0 : static_cast<int>(options.size()) - 1;
    const int clamped = Mathf::Clamp(index, 0, last);
    if (clamped == value) return;
    value = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value);
}

void Dropdown::Show() {
    if (expanded || !IsActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    expanded = true;
    if (GameObject* t = templateObject.Get()) t->SetActive(true);
}

void Dropdown::Hide() {
    if (!expanded) return;
    expanded = false;
    if (GameObject* t = templateObject.Get()) t->SetActive(false);
}

void Dropdown::ChooseOption(int index) {
    if (!expanded || index < 0 || index >= static_cast<int>(options.size())) return;
    Set(index, true);
    Hide();
}

void Dropdown::SetCaptionText(Text* value) {
    captionText = Ref<Text>(value);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* value) {
    captionImage = Ref<Image>(value);
    RefreshShownValue();
}

void Dropdown::SetTemplate(GameObject* value) {
    templateObject = Ref<GameObject>(value);
    if (value) value->SetActive(expanded);
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* option = options.empty() ? nullptr : &options[static_cast<std::size_t>(value)];
    if (Text* caption = captionText.Get()) caption->SetText(option ? option->text : std::string());
    if (Image* image = captionImage.Get()) {
        image->SetSprite(option ? option->image : std::nullopt);
        image->SetEnabled(option && option->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (expanded)
        Hide();
    else
        Show();
}

void Dropdown::OnSubmit() { Show(); }
void Dropdown::OnCancel() { Hide(); }

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

}  // namespace Engine
