#pragma once
// The base of popups: a title, a message, a close button, closing by a tap outside the box,
// and actions run around closing. Every show clears what the last showing set, so callers
// set texts and actions after the show call.
#include <functional>
#include <string>

#include "core/ui/TwynFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Vexor::Lib::UI {

/// A popup frame with the common parts; any part may be absent.
class BasePopup : public TwynFrame {
public:
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> messageText;
    /// The area around the popup's box: a tap on it closes the popup.
    Engine::Ref<Engine::Button> closeTap;
    Engine::Ref<Engine::Button> closeButton;
    /// An extra text by the close button.
    Engine::Ref<Engine::Text> closeText;

    /// Shows (and fills) or hides the title.
    BasePopup& SetTitle(const std::string& title, bool show = true);
    /// Shows (and fills) or hides the message.
    BasePopup& SetMessage(const std::string& message, bool show = true);
    /// Shows (and fills) or hides the text by the close button.
    BasePopup& SetCloseContent(const std::string& content, bool show = true);
    /// Shows or hides the tap area, and when showing sets whether it reacts.
    BasePopup& SetTapState(bool interactable, bool show = true);
    /// Shows or hides the close button, and when showing sets whether it reacts.
    BasePopup& SetCloseState(bool interactable, bool show = true);
    /// The action run once the popup has been told to close; cleared by every show.
    BasePopup& OnClose(std::function<void()> action);
    /// The action run before the popup closes; kept across shows.
    BasePopup& OnPreClose(std::function<void()> action);

    /// Stops the tap area, runs the pre-close action, hides the popup, then runs the close action.
    void Close();
    /// Run by the close button and the tap area: Close().
    virtual void OnCloseButtonClicked() { Close(); }
    /// Close(), returning the popup.
    Frame& Back() override;
    /// The tweened show, then the title, message and close text hidden, the close button and
    /// tap area shown and reacting, and no close action.
    void OnShow(FrameCallback onCompleted, bool instant) override;

    void Start() override;

private:
    std::function<void()> closeAction;
    std::function<void()> preCloseAction;
};

/// Gives a popup class setters of BasePopup that return the class itself, so chains go on
/// into its own setters: `Show<CommandPopup>()->SetMessage(text).SetOnConfirm(retry)`.
template <typename Self, typename Base = BasePopup>
class ChainedPopup : public Base {
public:
    Self& SetTitle(const std::string& title, bool show = true) { return Chain(Base::SetTitle(title, show)); }
    Self& SetMessage(const std::string& message, bool show = true) { return Chain(Base::SetMessage(message, show)); }
    Self& SetCloseContent(const std::string& content, bool show = true) { return Chain(Base::SetCloseContent(content, show)); }
    Self& SetTapState(bool interactable, bool show = true) { return Chain(Base::SetTapState(interactable, show)); }
    Self& SetCloseState(bool interactable, bool show = true) { return Chain(Base::SetCloseState(interactable, show)); }
    Self& OnClose(std::function<void()> action) { return Chain(Base::OnClose(std::move(action))); }
    Self& OnPreClose(std::function<void()> action) { return Chain(Base::OnPreClose(std::move(action))); }

private:
    Self& Chain(BasePopup&) { return static_cast<Self&>(*this); }
};

}  // namespace Vexor::Lib::UI
