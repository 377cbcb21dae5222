#include "app/screens/WaitingPopup.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/ui/PopupTemplates.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

namespace {
// The current call stack, one frame a line, for tracking who opens and closes the popup. Naming
// a frame scans the symbol tables, and the popup opens and closes from the same few places, so
// each address is named once and its line kept.
std::string CallStack() {
    static std::unordered_map<void*, std::string> lines;
    constexpr std::size_t kMaxLines = 4096;
    void* frames[32];
    const int count = backtrace(frames, 32);
    std::string out;
    for (int i = 1; i < count; ++i) {
        auto line = lines.find(frames[i]);
        if (line == lines.end()) {
            const std::unique_ptr<char*, decltype(&std::free)> name(backtrace_symbols(&frames[i], 1), &std::free);
            if (!name) return out;
            if (lines.size() >= kMaxLines) lines.clear();
            line = lines.emplace(frames[i], name.get()[0]).first;
        }
        out += line->second;
        out += '\n';
    }
    return out;
}

template <typename P>
void Build(Engine::GameObject& root) {
    auto& popup = root.AddComponent<P>();
    Engine::GameObject& box = Vexor::Lib::UI::PopupBuilder::BuildBase(root, popup, {600.0f, 240.0f});
    popup.txtMessage = Engine::Ref<Engine::Text>(Vexor::Lib::UI::PopupBuilder::AddLabel(box, "Waiting", {0.0f, 0.0f}, {540.0f, 120.0f}));
    // Modal: nothing the player taps closes it.
    popup.closeTap->SetInteractable(false);
    popup.closeTap.Reset();
    popup.closeButton->GetGameObject().SetActive(false);
    popup.closeButton.Reset();
}
}  // namespace

void WaitingPopup::setText(const std::string& msg) {
    if (Engine::Text* label = txtMessage.Get()) label->SetText(msg);
}

void WaitingPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    Engine::Log::Warning("Show Waiting Popup");
    if (Engine::Log::Observed()) Engine::Log::Warning("{0}", CallStack());
}

void WaitingPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    TwynFrame::OnHide(std::move(onCompleted), instant);
    setText("");
    Engine::Log::Warning("Hide Waiting Popup");
    if (Engine::Log::Observed()) Engine::Log::Warning("{0}", CallStack());
}

void WaitingPopup::RegisterTemplates() {
    Engine::Templates::Register("WaitingPopup", [](Engine::GameObject& root) { Build<WaitingPopup>(root); });
    Engine::Templates::Register("InitWaitingPopup", [](Engine::GameObject& root) { Build<InitWaitingPopup>(root); });
}

}  // namespace Vexor::Drivora2
