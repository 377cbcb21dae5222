#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }

}  // namespace

bool InputField::Accepts(char32_t c, const std::u32string& current) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::IntegerNumber:
        case ContentType::Pin: return IsDigit(c) || (c == U'-' && current.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && current.empty()) || (c == U'.' && current.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            if (IsLetter(c)) return true;
            // Spaces and apostrophes only between letters, never two in a row.
            return (c == U' ' || c == U'\'') && !current.empty() && current.back() != U' ' && current.back() != U'\'';
        case ContentType::EmailAddress:
            if (IsDigit(c) || IsAsciiLetter(c)) return true;
            if (c == U'@') return current.find(U'@') == std::u32string::npos;
            if (c == U'.') return !current.empty() && current.back() != U'.';
            return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
    }
    return false;
}

std::string InputField::Filter(std::string_view value) const {
    std::u32string out;
    for (char32_t c : Utf8::Decode(value)) {
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        if (c == U'\n' && lineType != LineType::SingleLine) {
            out.push_back(c);
            continue;
        }
        if (Accepts(c, out)) out.push_back(c);
    }
    return Utf8::Encode(out);
}

void InputField::SetText(std::string value) { Apply(Filter(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Apply(Filter(value), false); }

void InputField::Apply(std::string value, bool notify) {
    if (value == text) return;
    text = std::move(value);
    ShowText();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::SetCharacterLimit(int value) {
    characterLimit = value < 0 ? 0 : value;
    Apply(Filter(text), true);
}

void InputField::SetTextComponent(Text* value) {
    textComponent = Ref<Text>(value);
    ShowText();
}

void InputField::SetPlaceholder(GameObject* value) {
    placeholder = Ref<GameObject>(value);
    ShowText();
}

void InputField::ShowText() {
    if (Text* label = textComponent.Get()) {
        const bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
        label->SetText(hidden ? std::string(static_cast<std::size_t>(Utf8::Length(text)), '*') : text);
    }
    if (GameObject* p = placeholder.Get()) p->SetActive(text.empty());
}

void InputField::ActivateInputField() {
    if (focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
    originalText = text;
    if (EventSystem::CurrentSelected() != &GetGameObject()) Select();
}

void InputField::DeactivateInputField() { EndEdit(false, false); }

void InputField::EndEdit(bool submit, bool cancel) {
    if (!focused) return;
    focused = false;
    if (cancel) Apply(originalText, true);
    if (submit) onSubmit.Invoke(text);
    onEndEdit.Invoke(text);
}

void InputField::Type(std::string_view characters) {
    if (!focused || readOnly) return;
    std::u32string current = Utf8::Decode(text);
    bool submit = false;
    for (char32_t c : Utf8::Decode(characters)) {
        if (c == U'\b') {
            if (!current.empty()) current.pop_back();
        } else if (c == U'\n' || c == U'\r') {
            if (lineType == LineType::MultiLineNewline) {
                if (characterLimit == 0 || static_cast<int>(current.size()) < characterLimit) current.push_back(U'\n');
            } else {
                submit = true;
                break;
            }
        } else if ((characterLimit == 0 || static_cast<int>(current.size()) < characterLimit) && Accepts(c, current)) {
            current.push_back(c);
        }
    }
    Apply(Utf8::Encode(current), true);
    if (submit) EndEdit(true, false);
}

bool InputField::OnUpdateSelected() {
    if (!focused) return false;
    const std::string typed = Input::InputString();
    const bool typedReturn = typed.find_first_of("\r\n") != std::string::npos;
    if (!typed.empty()) Type(typed);
    if (!focused) return true;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(false, true);
    } else if (!typedReturn && lineType != LineType::MultiLineNewline &&
               (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))) {
        EndEdit(true, false);
    }
    return true;
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit() {
    if (!focused) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    EndEdit(false, false);
    Selectable::OnDeselect();
}

void InputField::OnDisable() {
    EndEdit(false, false);
    Selectable::OnDisable();
}

}  // namespace Engine
