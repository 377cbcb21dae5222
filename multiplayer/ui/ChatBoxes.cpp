/*
 * Holds the lobby chat box and the room chat box built on it, both keeping one growing log string
 * that is rewritten whole into the text widget. A press of send takes the input's text through the
 * shared length check; only the room box then passes it on, to the portal and the chat log.
 * Received lines come in through OnGlobalChat, which also raises the new-message dot while the box
 * counts as closed.
 */
#include "multiplayer/ui/ChatBoxes.h"

#include "app/content/DataManager.h"
#include "backend/connection/WSLog.h"
#include "engine/platform/Log.h"
#include "multiplayer/GameNetPortal.h"

namespace Vexor::Drivora2 {

// Counts from lead bytes alone, without decoding. "é" (C3 A9) gives 1 and a four-byte emoji gives
// 2, so 20 such emoji reach the limit of 40 and a 21st is refused.
std::size_t GlobalChatGUI::Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
    }
    return units;
}

bool GlobalChatGUI::Acceptable(const std::string& text) {
    const std::size_t units = Utf16Units(text);
    if (units == 0) {
        Engine::Log::Info("Empty");
        return false;
    }
    if (units > kMaxLineUnits) {
        Engine::Log::Info("Longer 40 characters");
        return false;
    }
    return true;
}

void GlobalChatGUI::SetUp() {
    // Listeners add up, so a second run would make one press act twice.
    if (setUp) return;
    setUp = true;
    if (btnSend) btnSend->OnClick().AddListener([this] { OnSendButtonClicked(); });
    if (btnOpen) btnOpen->OnClick().AddListener([this] { OnOpenButtonClicked(); });
    if (ipMessage) ipMessage->OnValueChanged().AddListener([this](const std::string& text) { OnMessageInputChanged(text); });
    stringAllChat.clear();
    ShowAllChats();
    if (btnSend) btnSend->SetInteractable(false);
}

void GlobalChatGUI::OnSendButtonClicked() {
    // A refused line stays in the input, so the player can shorten it.
    if (!ipMessage || !Acceptable(ipMessage->GetText())) return;
    ipMessage->SetText({});
}

void GlobalChatGUI::OnOpenButtonClicked() {
    // The old state picks the animation, because isOpen is already flipped when Open or Close
    // runs.
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (wasOpen)
        Close();
    else
        Open();
}

void GlobalChatGUI::Show() {
    isOpen = true;
    if (goNoti) goNoti->SetActive(false);
    ShowAllChats();
}

void GlobalChatGUI::OnGlobalChat(const std::string& newMessage) {
    // No separator is added; a line break has to be part of newMessage.
    stringAllChat += newMessage;
    ShowAllChats();
    if (!isOpen && goNoti) goNoti->SetActive(true);
}

void GlobalChatGUI::Open() {
    if (openAnimation) openAnimation->Play();
    if (goNoti) goNoti->SetActive(false);
}

void GlobalChatGUI::Close() {
    if (closeAnimation) closeAnimation->Play();
}

void GlobalChatGUI::ShowAllChats() {
    if (txtChat) txtChat->SetText(stringAllChat);
}

void GlobalChatGUI::OnMessageInputChanged(const std::string& text) {
    if (btnSend) btnSend->SetInteractable(!text.empty());
}

void GlobalChatGUI::Wire(Engine::GameObject& holder, GlobalChatGUI& box) {
    box.txtChat = Engine::Ref<Engine::Text>(holder.CreateChild("txtChat").AddComponent<Engine::Text>());
    box.ipMessage = Engine::Ref<Engine::InputField>(holder.CreateChild("ipMessage").AddComponent<Engine::InputField>());
    box.btnSend = Engine::Ref<Engine::Button>(holder.CreateChild("btnSend").AddComponent<Engine::Button>());
    box.btnOpen = Engine::Ref<Engine::Button>(holder.CreateChild("btnOpen").AddComponent<Engine::Button>());
    Engine::GameObject& dot = holder.CreateChild("goNoti");
    dot.SetActive(false);
    box.goNoti = Engine::Ref<Engine::GameObject>(dot);
}

void RoomChatGUI::SetUp() {
    if (setUp) return;
    setUp = true;
    if (btnSend) btnSend->OnClick().AddListener([this] { OnSendButtonClicked(); });
    stringAllChat.clear();
    ShowAllChats();
}

void RoomChatGUI::Activated() {
    stringAllChat.clear();
    ShowAllChats();
}

void RoomChatGUI::OnSendButtonClicked() {
    if (!ipMessage) return;
    const std::string text = ipMessage->GetText();
    // Cleared after the copy is taken and before the checks, so a refused line disappears too,
    // unlike in the lobby box.
    ipMessage->SetText({});
    if (!Acceptable(text)) return;
    const Vexor::Drivora::DataManager* data = Vexor::Drivora::DataManager::Instance();
    if (data && data->DefaultConfig && data->DefaultConfig->HaveBadWord(text)) {
        Engine::Log::Info("Bad Word");
        return;
    }
    // The sent line is not added to the log here; it shows once it comes back through OnRoomChat.
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->RequestChat(text);
    WSLog::WriteLogChat(text);
}

}  // namespace Vexor::Drivora2
