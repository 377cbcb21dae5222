#pragma once
// Small shared widgets: the button sound relay, the two-object toggle and two text holders.
#include <functional>
#include <string>

#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora::GUI {

/// Gives the button on its object its interface sound.
class ExtendButton : public Engine::Component {
public:
    enum class ButtonSound { Click = 0, Back = 1, Option = 2 };
    ButtonSound buttonSound = ButtonSound::Click;

    void Awake() override;

private:
    Engine::Ref<Engine::Button> button;
};

}  // namespace Vexor::Drivora::GUI

/// Shows one of two objects for an on and an off state.
class CustomToggle : public Engine::Component {
public:
    /// Told whether `On` is active after every toggle.
    std::function<void(bool)> OnToggle;
    Engine::Ref<Engine::GameObject> On;
    Engine::Ref<Engine::GameObject> Off;

    /// Shows `On` and hides `Off` when isActive, the reverse otherwise.
    void Active(bool isActive);
    /// Flips both objects, then calls OnToggle.
    void _Toggle();
};

namespace Vexor::Drivora2 {

/// Holds a label to write and an object to hide.
class ChangeTextUI : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> go;
    Engine::Ref<Engine::Text> text;
    void ChangeText(const std::string& str);
    void Hide();
};

/// Holds the scroll bar of an intro text; no behaviour of its own.
class ScrollTextIntro : public Engine::Component {
public:
    Engine::Ref<Engine::Scrollbar> scrollbar;
};

}  // namespace Vexor::Drivora2
