#pragma once
// Drop-down lists.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Assets.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Image;
class Text;

/// One entry of a drop-down.
struct DropdownOption {
    std::string text;
    std::optional<Sprite> image;
};

/// A choice among options. A click opens the list (Show) or closes it; choosing an option
/// (ChooseOption, as a click on its row would) sets the value and closes the list. The caption
/// text and image show the chosen option. The template object, when set, is shown while open.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    /// The options, in order.
    const std::vector<DropdownOption>& Options() const { return options; }
    /// Replaces the options; the value is clamped to them and the caption refreshed.
    void SetOptions(std::vector<DropdownOption> value);
    /// Appends options (texts only, or with images); the caption is refreshed.
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& more);
    void ClearOptions();
    /// Index of the chosen option (0 when there are none).
    int Value() const { return value; }
    /// Clamps to the options; listeners hear of a change.
    void SetValue(int index);
    /// Sets the value without notify.
    void SetValueWithoutNotify(int index);
    Event<int>& OnValueChanged() { return onValueChanged; }

    /// Whether the list is open.
    bool IsExpanded() const { return expanded; }
    /// Opens the list (when active, interactable and there are options).
    void Show();
    /// Closes the list.
    void Hide();
    /// Chooses an option of the open list and closes it (ignored when closed or out of range).
    void ChooseOption(int index);

    /// The label that shows the chosen option's text; may be none.
    Text* CaptionText() const { return captionText.Get(); }
    void SetCaptionText(Text* value);
    /// The image that shows the chosen option's picture (disabled without one); may be none.
    Image* CaptionImage() const { return captionImage.Get(); }
    void SetCaptionImage(Image* value);
    /// The list object shown while open (kept inactive otherwise); may be none.
    GameObject* Template() const { return templateObject.Get(); }
    void SetTemplate(GameObject* value);
    /// Shows the chosen option in the caption.
    void RefreshShownValue();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnCancel() override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);

    std::vector<DropdownOption> options;
    int value = 0;
    bool expanded = false;
    Event<int> onValueChanged;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<GameObject> templateObject;
};

}  // namespace Engine
