/*
 * Keeps a layer's loaded frames and the stack of open ones, whose last entry is the top. The stack
 * follows events: Show and Hide call the frame, its flag write raises onShowed or onHidden, and
 * the listeners added by InitializeFrame push or remove it. A frame hidden directly thus leaves
 * the stack too. Only frames in loadedFrames are stacked, and hiding the top resumes the frame
 * below.
 */
#include "core/ui/HUD.h"

#include <algorithm>

#include "core/ui/HUDManager.h"
#include "engine/input/Input.h"

namespace Vexor::Lib::UI {

using Engine::Log;

HUD& HUD::AddTemplate(std::string name) {
    templateFrames.push_back(std::move(name));
    return *this;
}

// Drops references to destroyed frames. Queries run it first so that counts and the top reflect
// frames that still exist.
void HUD::Prune() {
    std::erase_if(loadedFrames, [](const Engine::Ref<Frame>& f) { return f.IsNone(); });
    std::erase_if(activeFrames, [](const Engine::Ref<Frame>& f) { return f.IsNone(); });
}

bool HUD::IsLoaded(const Frame* frame) const {
    return frame && std::any_of(loadedFrames.begin(), loadedFrames.end(), [&](const Engine::Ref<Frame>& f) { return f.Get() == frame; });
}

int HUD::IndexInStack(const Frame* frame) const {
    for (std::size_t i = 0; i < activeFrames.size(); ++i)
        if (frame && activeFrames[i].Get() == frame) return static_cast<int>(i);
    return -1;
}

Frame* HUD::GetFrameOnTop() {
    Prune();
    return activeFrames.empty() ? nullptr : activeFrames.back().Get();
}

bool HUD::IsFrameOnTop(const Frame* frame) { return frame && GetFrameOnTop() == frame; }

bool HUD::ContainsFrame(const Frame* frame) {
    Prune();
    return IsLoaded(frame);
}

bool HUD::ContainsActiveFrame(const Frame* frame) {
    Prune();
    return IndexInStack(frame) >= 0;
}

int HUD::GetActiveFrameCount() {
    Prune();
    return static_cast<int>(activeFrames.size());
}

std::vector<Frame*> HUD::GetLoadedFrames() {
    Prune();
    std::vector<Frame*> out;
    for (const auto& f : loadedFrames) out.push_back(f.Get());
    return out;
}

std::vector<Frame*> HUD::GetActiveFrames() {
    Prune();
    std::vector<Frame*> out;
    for (const auto& f : activeFrames) out.push_back(f.Get());
    return out;
}

Frame* HUD::Show(Frame* frame, FrameCallback onCompleted, bool instant, bool hideCurrent, bool pauseCurrent) {
    if (!frame) return nullptr;
    // The frame already on top is returned as it is: no event is raised and onCompleted is not
    // run.
    if (IsFrameOnTop(frame)) return frame;
    if (!frame->Initialized()) InitializeFrame(frame);
    // Initialize binds a frame once, so one set up by another layer still names that layer and is
    // refused here.
    if (frame->Hud() != this) {
        Log::Warning("[HUD] The trying to open a frame {0} is not within the scope of the current hud {1}.", frame->Name(),
                     Engine::ShortTypeName(typeid(*this)));
        return nullptr;
    }
    // Taken out first so that it is not stacked twice. With [A, B, C], showing A leaves [B, C]; C
    // is then hidden, paused or left as asked, and A is pushed again, giving [B, C, A].
    if (const int index = IndexInStack(frame); index >= 0) {
        Log::Warning("[HUD] The trying to open a frame {0} has been opened before.", frame->Name());
        activeFrames.erase(activeFrames.begin() + index);
    }
    if (Frame* top = GetFrameOnTop()) {
        if (hideCurrent)
            Hide(top, {}, false);
        else if (pauseCurrent)
            Pause(top, {}, false);
    }
    // Raises onShowed, and OnFrameShowed does the push; nothing is added to the stack here.
    frame->Show(std::move(onCompleted), instant);
    return frame;
}

namespace {
Frame* NotOpened(Frame* frame) {
    Log::Warning("[HUD] The frame {0} has not been opened before.", frame->Name());
    return nullptr;
}
}  // namespace

Frame* HUD::Hide(Frame* frame, FrameCallback onCompleted, bool instant) {
    if (!frame) return nullptr;
    if (!ContainsActiveFrame(frame)) return NotOpened(frame);
    frame->Hide(std::move(onCompleted), instant);
    return frame;
}

Frame* HUD::Pause(Frame* frame, FrameCallback onCompleted, bool instant) {
    if (!frame) return nullptr;
    if (!ContainsActiveFrame(frame)) return NotOpened(frame);
    frame->Pause(std::move(onCompleted), instant);
    return frame;
}

Frame* HUD::Resume(Frame* frame, FrameCallback onCompleted, bool instant) {
    if (!frame) return nullptr;
    if (!ContainsActiveFrame(frame)) return NotOpened(frame);
    frame->Resume(std::move(onCompleted), instant);
    return frame;
}

void HUD::Back() {
    if (Frame* top = GetFrameOnTop()) top->Back();
}

namespace {
// Walks the live stack by index from the top; each call may shorten it.
template <typename Act>
int WalkFromTop(std::vector<Engine::Ref<Frame>>& stack, Act act) {
    // The count is taken before any call, so it is the number of frames visited at the start,
    // including those already in the wanted state. Hiding [A, B, C] removes C, B and A at indexes
    // 2, 1 and 0 and returns 3. The bound check in the loop covers a call that removes several
    // frames.
    const int count = static_cast<int>(stack.size());
    for (int i = count - 1; i >= 0; --i) {
        if (i >= static_cast<int>(stack.size())) continue;
        if (Frame* f = stack[i].Get()) act(*f);
    }
    return count;
}
}  // namespace

int HUD::HideAll() {
    Prune();
    return WalkFromTop(activeFrames, [](Frame& f) { f.Hide({}, true); });
}

int HUD::PauseAll() {
    Prune();
    return WalkFromTop(activeFrames, [](Frame& f) { f.Pause({}, true); });
}

int HUD::ResumeAll() {
    Prune();
    return WalkFromTop(activeFrames, [](Frame& f) { f.Resume({}, true); });
}

// With [A, B, C] and a match on A, C and B are hidden at once and A is resumed. When no frame
// matches, the whole stack is hidden.
void HUD::HideDownTo(const std::function<bool(Frame&)>& match) {
    Prune();
    for (int i = static_cast<int>(activeFrames.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(activeFrames.size())) continue;
        Frame* f = activeFrames[i].Get();
        if (!f) continue;
        if (match(*f)) {
            // Does nothing if hiding the frame above has already resumed this one; it matters when
            // the match was on top and paused from the start.
            f->Resume({}, false);
            return;
        }
        f->Hide({}, true);
    }
}

Frame* HUD::GetFrameOfClass(const std::type_info& type) {
    Prune();
    // Types are compared exactly, so a frame of a derived class does not answer for its base. A
    // loaded frame is reused before any template is copied.
    for (const auto& f : loadedFrames)
        if (typeid(*f.Get()) == type) return f.Get();
    Engine::GameObject* parent = container ? container.Get() : &GetGameObject();
    for (const std::string& name : templateFrames) {
        Engine::GameObject* original = Engine::Templates::IsRegistered(name) ? Engine::Templates::Get(name) : nullptr;
        const Frame* templateFrame = original ? original->GetComponent<Frame>() : nullptr;
        if (!templateFrame || typeid(*templateFrame) != type) continue;
        Engine::GameObject* copy = Engine::Templates::Instantiate(name, parent);
        Frame* frame = copy ? copy->GetComponent<Frame>() : nullptr;
        if (!frame) continue;
        // Must be listed before it is shown, since OnFrameShowed ignores frames that are not
        // loaded.
        loadedFrames.emplace_back(frame);
        InitializeFrame(frame);
        return frame;
    }
    Log::Error("[Frame] {0} can't load", Engine::ShortTypeName(type));
    return nullptr;
}

void HUD::InitializeFrame(Frame* frame) {
    if (!frame || frame->Initialized()) return;
    frame->GetGameObject().SetActive(false);
    // Comes before the listeners are added: Initialize writes both flags, and the onHidden it
    // raises should not reach this layer as a real close.
    frame->Initialize(this);
    const Engine::Ref<HUD> self(this);
    Followed f;
    f.frame = Engine::Ref<Frame>(frame);
    f.showed = frame->OnShowed().AddListener([self](Frame& shown) {
        if (HUD* hud = self.Get()) hud->OnFrameShowed(shown);
    });
    f.hidden = frame->OnHidden().AddListener([self](Frame& hidden) {
        if (HUD* hud = self.Get()) hud->OnFrameHidden(hidden);
    });
    followed.push_back(f);
}

void HUD::OnFrameShowed(Frame& frame) {
    // The event is raised on every write of the flag, even an unchanged one; the check for the top
    // keeps a repeated show from pushing the frame twice.
    if (IsFrameOnTop(&frame) || !IsLoaded(&frame)) return;
    frame.GetGameObject().SetAsLastSibling();
    activeFrames.emplace_back(frame);
}

void HUD::OnFrameHidden(Frame& frame) {
    Prune();
    if (!IsLoaded(&frame)) return;
    // Read before the erase, after which the frame could no longer be found on top. Hiding B in
    // [A, B, C] leaves [A, C] and resumes nothing; hiding C resumes B.
    const bool wasTop = IsFrameOnTop(&frame);
    if (const int index = IndexInStack(&frame); index >= 0) activeFrames.erase(activeFrames.begin() + index);
    if (wasTop && !activeFrames.empty()) Resume(activeFrames.back().Get(), {}, false);
}

bool HUD::OnUpdate() {
    // Escape counts as handled only while a frame is open; otherwise false is returned and nothing
    // is closed.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && GetActiveFrameCount() > 0) {
        Back();
        return true;
    }
    return false;
}

void HUD::Awake() {
    // Falls back to the layer's own object, so Start has a parent for the copy it may make.
    if (!container) container = Engine::Ref<Engine::GameObject>(GetGameObject());
    for (const auto& ref : onSceneFrames) {
        Frame* frame = ref.Get();
        if (!frame) continue;
        if (!frame->Initialized()) InitializeFrame(frame);
        loadedFrames.emplace_back(frame);
    }
}

void HUD::Start() {
    Frame* shown = defaulFrame.Get();
    if (!shown) return;
    // A default frame that is not among the loaded ones serves as a template: a copy is loaded and
    // shown, and the original stays untouched.
    if (!IsLoaded(shown)) {
        Frame& copy = Engine::Instantiate(*shown, container.Get());
        loadedFrames.emplace_back(copy);
        InitializeFrame(&copy);
        shown = &copy;
    }
    Show(shown, {}, false, false, false);
}

void HUD::OnEnable() { HUDManager::Add(this); }

void HUD::OnDisable() { HUDManager::Remove(this); }

// Frames may outlive the layer, so its listeners are removed with the handles kept in `followed`,
// leaving those of others in place.
void HUD::OnDestroy() {
    for (const Followed& f : followed)
        if (Frame* frame = f.frame.Get()) {
            frame->OnShowed().RemoveListener(f.showed);
            frame->OnHidden().RemoveListener(f.hidden);
        }
    followed.clear();
}

}  // namespace Vexor::Lib::UI
