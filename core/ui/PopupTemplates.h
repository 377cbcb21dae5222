#pragma once
// Popup templates built in code: a dimmed tap area over the whole layer, a centred box with a
// title, a message and a close button, and fade-and-scale show and hide animations.
#include <string>

#include "core/ui/BasePopup.h"
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace Vexor::Lib::UI {

/// Pieces of popup templates.
class PopupBuilder {
public:
    /// Makes `root` a popup covering its parent and wires `popup`'s common parts; returns the box.
    static Engine::GameObject& BuildBase(Engine::GameObject& root, BasePopup& popup, Engine::Vector2 boxSize = {640.0f, 400.0f});
    /// An empty child of `size` centred at `pos` from the parent's centre.
    static Engine::GameObject& AddNode(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos, Engine::Vector2 size);
    /// An image that takes no pointer input, placed as AddNode places it.
    static Engine::Image& AddPicture(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos, Engine::Vector2 size);
    /// A picture filled horizontally from the left, for bars.
    static Engine::Image& AddFilledBar(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos, Engine::Vector2 size);
    /// A label centred at `pos` from the parent's centre.
    static Engine::Text& AddLabel(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos, Engine::Vector2 size);
    /// A text input with an image, its text in a label child named "Text".
    static Engine::InputField& AddInput(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos, Engine::Vector2 size);
    /// A button with an image and a label child named "Label".
    static Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos,
                                     Engine::Vector2 size = {200.0f, 70.0f});
    /// The label of a button made by AddButton.
    static Engine::Text* ButtonLabel(Engine::Button& button);
    /// A progress bar the player cannot drag (0 to 1, filled from the left) named "Progress".
    static Engine::Slider& AddProgressBar(Engine::GameObject& parent, Engine::Vector2 pos, Engine::Vector2 size);
};

/// Registers the templates "CommandPopup", "ConfirmPopup" and "ConfirmPopupReward".
void RegisterCommonPopupTemplates();

}  // namespace Vexor::Lib::UI
