#pragma once
// Text entry.
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Text;

/// What characters an input field accepts.
enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
/// Single line (return ends the edit and submits) or several lines (return adds a line).
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

/// An editable text. A click (or Select/ActivateInputField) starts editing; while editing,
/// the characters typed (Input's text, or Type) are appended when the content type accepts them
/// and the character limit leaves room; "\b" removes the last character; return submits
/// (single line and MultiLineSubmit): onSubmit, then the edit ends with onEndEdit; escape
/// restores the text the edit began with and ends it (onEndEdit, no submit); losing the
/// selection ends it (onEndEdit). The text component shows the text (as '*' for passwords and
/// pins); the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler, public ISubmitHandler {
public:
    /// The text entered.
    const std::string& GetText() const { return text; }
    /// Sets the text (cut to the limit and filtered by the content type); listeners hear of a change.
    void SetText(std::string value);
    /// Sets the text without notify.
    void SetTextWithoutNotify(std::string value);
    /// Most characters (code points) the text may hold; 0 means no limit.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);
    /// Characters accepted (default standard: any printable).
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType value) { contentType = value; }
    /// Single line (default) or several.
    LineType GetLineType() const { return lineType; }
    void SetLineType(LineType value) { lineType = value; }
    /// Whether typing is refused.
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool value) { readOnly = value; }
    /// The label that shows the text; may be none.
    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* value);
    /// Shown while the text is empty; may be none.
    GameObject* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(GameObject* value);

    /// Editing is in progress.
    bool IsFocused() const { return focused; }
    /// Selects the field and starts editing.
    void ActivateInputField();
    /// Ends editing (onEndEdit).
    void DeactivateInputField();
    /// Types characters as the keyboard would (only while editing and not read-only).
    void Type(std::string_view characters);

    /// Every change of the text.
    Event<const std::string&>& OnValueChanged() { return onValueChanged; }
    /// The edit ended (with the final text).
    Event<const std::string&>& OnEndEdit() { return onEndEdit; }
    /// Return was pressed on a single-line field (before the edit ends).
    Event<const std::string&>& OnSubmitText() { return onSubmit; }

    void OnPointerClick(PointerEventData& e) override;
    bool OnUpdateSelected() override;
    void OnSubmit() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;

private:
    bool Accepts(char32_t c, const std::u32string& current) const;
    std::string Filter(std::string_view value) const;
    void Apply(std::string value, bool notify);
    void ShowText();
    void EndEdit(bool submit, bool cancel);

    std::string text;
    std::string originalText;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    bool focused = false;
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;
};

}  // namespace Engine
