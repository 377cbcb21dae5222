#pragma once
// The chat boxes: the lobby box (input and log, sends nothing) and the room box, which sends
// accepted lines to the room's server and shows the lines the server hands back.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/ui/TwynAnimation.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Vexor::Drivora2 {

/// The lobby's chat box and the base of the room's.
class GlobalChatGUI : public Engine::Component {
public:
    /// Longest line, in UTF-16 units.
    static constexpr std::size_t kMaxLineUnits = 40;

    Engine::Ref<Engine::Text> txtChat;
    Engine::Ref<Engine::InputField> ipMessage;
    Engine::Ref<Engine::Button> btnSend;
    Engine::Ref<Engine::Button> btnOpen;
    Engine::Ref<Engine::GameObject> goNoti;
    Engine::Ref<Vexor::Lib::UI::TwynAnimation> openAnimation, closeAnimation;
    std::string stringAllChat;
    bool isOpen = false;

    void Start() override { SetUp(); }
    void OnEnable() override { Activated(); }
    void OnDisable() override { Deactivated(); }

    /// Binds the controls and empties the log (once).
    virtual void SetUp();
    /// Runs each time the box becomes active; nothing for the lobby box.
    virtual void Activated() {}
    /// Runs each time the box becomes inactive; nothing.
    virtual void Deactivated() {}
    /// The send button: refuses empty and over-long lines, clears the input; sends nothing.
    virtual void OnSendButtonClicked();
    /// The open button: flips open and closed.
    virtual void OnOpenButtonClicked();

    /// The box counts as open, the dot hides and the log is drawn.
    void Show();
    /// Appends a line as it stands; while closed the new-message dot shows.
    void OnGlobalChat(const std::string& newMessage);
    /// Plays the open animation and hides the dot.
    void Open();
    /// Plays the close animation.
    void Close();
    /// Writes the log into the log text.
    void ShowAllChats();
    /// The send button can be pressed exactly when the input holds text.
    void OnMessageInputChanged(const std::string& text);

    /// The number of UTF-16 units of a UTF-8 text.
    static std::size_t Utf16Units(std::string_view text);
    /// Adds the box's controls under `root` and returns the box of type T.
    template <typename T>
    static T& Build(Engine::GameObject& root) {
        Engine::GameObject& holder = root.CreateChild("Chat");
        T& box = holder.AddComponent<T>();
        Wire(holder, box);
        return box;
    }

protected:
    bool setUp = false;
    /// The line in the input, or none (logged) when it is empty or too long.
    static bool Acceptable(const std::string& text);

private:
    static void Wire(Engine::GameObject& holder, GlobalChatGUI& box);
};

/// The room's chat box.
class RoomChatGUI : public GlobalChatGUI {
public:
    /// Binds the send button and empties the log.
    void SetUp() override;
    /// Each showing of the room screen starts with an empty log.
    void Activated() override;
    void Deactivated() override {}
    /// Clears the input, then refuses empty, over-long and bad lines; sends the rest to the room and the chat log.
    void OnSendButtonClicked() override;
    /// A line received from the room.
    void OnRoomChat(const std::string& message) { OnGlobalChat(message); }
};

}  // namespace Vexor::Drivora2
