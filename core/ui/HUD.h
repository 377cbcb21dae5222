#pragma once
// Screen layers: each owns the frames of one band of the interface and keeps the stack of its
// open frames (bottom first; the top is the frame opened last).
#include <string>
#include <typeinfo>
#include <vector>

#include "core/ui/Frame.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"

namespace Vexor::Lib::UI {

/// One layer of frames. Frames come from the scene (`onSceneFrames`) or are made on demand from
/// the object templates named in `templateFrames` (a template's root holds its frame).
class HUD : public Engine::Component {
public:
    /// Rank in HUDManager's list.
    int order = 0;
    /// Names of the object templates frames may be made from.
    std::vector<std::string> templateFrames;
    /// Frames placed in the scene under the layer.
    std::vector<Engine::Ref<Frame>> onSceneFrames;
    /// Shown when the layer starts: a loaded frame, or a template frame that is copied (may be none).
    Engine::Ref<Frame> defaulFrame;
    /// Where created frames are placed; the layer's own object when unset.
    Engine::Ref<Engine::GameObject> container;

    /// Adds a template name to `templateFrames`.
    HUD& AddTemplate(std::string name);

    /// Opens a frame on top of the stack; hideCurrent replaces the top, pauseCurrent pauses it.
    /// Returns the frame, or nullptr when it cannot be opened here.
    virtual Frame* Show(Frame* frame, FrameCallback onCompleted = {}, bool instant = false, bool hideCurrent = false,
                        bool pauseCurrent = false);
    /// Shortcuts of Show.
    Frame* HideAndShow(Frame* frame) { return Show(frame, {}, false, true, false); }
    Frame* PauseAndShow(Frame* frame) { return Show(frame, {}, false, false, true); }
    Frame* HideAndShowInstant(Frame* frame) { return Show(frame, {}, true, true, false); }
    Frame* PauseAndShowInstant(Frame* frame) { return Show(frame, {}, true, false, true); }
    /// Hides an open frame; nullptr (with a warning) when it is not open here.
    virtual Frame* Hide(Frame* frame, FrameCallback onCompleted = {}, bool instant = false);
    Frame* HideInstant(Frame* frame) { return Hide(frame, {}, true); }
    /// Hides the top frame.
    Frame* Hide(FrameCallback onCompleted, bool instant) { return Hide(GetFrameOnTop(), std::move(onCompleted), instant); }
    Frame* Hide() { return Hide(GetFrameOnTop()); }
    /// Pauses an open frame; nullptr (with a warning) when it is not open here.
    virtual Frame* Pause(Frame* frame, FrameCallback onCompleted = {}, bool instant = false);
    Frame* Pause() { return Pause(GetFrameOnTop()); }
    /// Resumes an open frame; nullptr (with a warning) when it is not open here.
    virtual Frame* Resume(Frame* frame, FrameCallback onCompleted = {}, bool instant = false);
    Frame* Resume() { return Resume(GetFrameOnTop()); }
    /// Runs Back of the top frame, if any.
    virtual void Back();
    /// Hides, pauses or resumes every open frame instantly, top first; return the count before.
    int HideAll();
    int PauseAll();
    int ResumeAll();

    /// The loaded frame of class exactly T, else a new one from the first template of that class.
    template <typename T>
    T* GetFrame() {
        return static_cast<T*>(GetFrameOfClass(typeid(T)));
    }
    /// Show and Hide of the frame GetFrame<T> gives.
    template <typename T>
    T* Show(FrameCallback onCompleted = {}, bool instant = false, bool hideCurrent = false, bool pauseCurrent = false) {
        return dynamic_cast<T*>(Show(GetFrame<T>(), std::move(onCompleted), instant, hideCurrent, pauseCurrent));
    }
    template <typename T>
    T* Hide(FrameCallback onCompleted = {}, bool instant = false) {
        return dynamic_cast<T*>(Hide(static_cast<Frame*>(GetFrame<T>()), std::move(onCompleted), instant));
    }
    /// The first open frame, bottom first, that is a T (or derives from T).
    template <typename T>
    T* GetActiveFrame() {
        for (Frame* f : GetActiveFrames())
            if (T* t = dynamic_cast<T*>(f)) return t;
        return nullptr;
    }
    template <typename T>
    bool ContainsActiveFrame() {
        return GetActiveFrame<T>() != nullptr;
    }
    template <typename T>
    bool ContainsFrame() {
        for (Frame* f : GetLoadedFrames())
            if (dynamic_cast<T*>(f)) return true;
        return false;
    }
    /// The top frame when it is a T.
    template <typename T>
    T* GetFrameOnTop() {
        return dynamic_cast<T*>(GetFrameOnTop());
    }
    /// Closes the frames above the topmost open T (resuming it), or all of them and opens T.
    template <typename T>
    T* HideTo() {
        HideDownTo([](Frame& f) { return dynamic_cast<T*>(&f) != nullptr; });
        return Show<T>();
    }

    /// The top of the stack, or nullptr.
    Frame* GetFrameOnTop();
    bool IsFrameOnTop(const Frame* frame);
    /// Whether the layer owns the frame.
    bool ContainsFrame(const Frame* frame);
    /// Whether the frame is open on this layer.
    bool ContainsActiveFrame(const Frame* frame);
    int GetActiveFrameCount();
    int Order() const { return order; }
    /// The template names.
    const std::vector<std::string>& GetFrames() const { return templateFrames; }
    /// Every frame the layer owns, in order.
    std::vector<Frame*> GetLoadedFrames();
    /// The open frames, bottom first.
    std::vector<Frame*> GetActiveFrames();

    /// Initialises a new frame and starts following its open and closed events.
    virtual void InitializeFrame(Frame* frame);
    /// Stack upkeep when a frame of the layer opens or closes.
    virtual void OnFrameShowed(Frame& frame);
    virtual void OnFrameHidden(Frame& frame);
    /// Back-key handler for a layer class: runs Back when escape went down and a frame is open.
    virtual bool OnUpdate();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Hides every frame above the topmost match instantly and resumes that match.
    void HideDownTo(const std::function<bool(Frame&)>& match);

private:
    Frame* GetFrameOfClass(const std::type_info& type);
    /// Drops handles of destroyed frames from both lists.
    void Prune();
    bool IsLoaded(const Frame* frame) const;
    int IndexInStack(const Frame* frame) const;

    struct Followed {
        Engine::Ref<Frame> frame;
        Engine::ListenerId showed = 0;
        Engine::ListenerId hidden = 0;
    };
    std::vector<Engine::Ref<Frame>> loadedFrames;
    std::vector<Engine::Ref<Frame>> activeFrames;
    std::vector<Followed> followed;
};

/// A layer class with one live instance, found in the scene: `class PopupHUD : public HUDOf<PopupHUD>`.
template <typename T>
class HUDOf : public HUD {
public:
    /// The registered layer, else the first active T of the loaded scenes; nullptr (logged) when none.
    static T* Instance() {
        if (!instance) {
            instance = Engine::Ref<T>(Engine::FindObjectOfType<T>());
            if (!instance) Engine::Log::Error("[SINGLETON] Class {0} must be added to scene before run!", Engine::FullTypeName<T>());
        }
        return instance.Get();
    }
    /// Whether a live layer is registered.
    static bool HasInstance() { return static_cast<bool>(instance); }

    void Awake() override {
        HUD::Awake();
        if (!instance) {
            instance = Engine::Ref<T>(static_cast<T*>(this));
        } else if (instance.Id() != Id()) {
            Engine::Log::Warning("[SINGLETON] Class {0} is initialized multiple times!", Engine::FullTypeName<T>());
            Engine::Destroy(GetGameObject());
        }
    }
    void OnDestroy() override {
        HUD::OnDestroy();
        if (instance.Id() == Id()) instance.Reset();
    }

private:
    static inline Engine::Ref<T> instance;
};

}  // namespace Vexor::Lib::UI
