#include "engine/ui/UiRuntime.h"

#include <functional>

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::detail {
namespace {

void InstallFrameHook() {
    Loop::AddFrameHook([] { UiEndOfFrame(); });
}

void SyncTree(GameObject& object, int& count) {
    if (auto* rect = object.GetComponentExact<RectTransform>()) {
        rect->Sync();
        ++count;
    }
    for (int i = 0; i < object.ChildCount(); ++i) SyncTree(object.Child(i), count);
}

/// Whether an ancestor of `object` changed itself after epoch `since`.
bool AncestorChanged(const GameObject& object, std::uint64_t since) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (o->ChangeStamp() > since) return true;
    return false;
}

/// Whether `object`, one below it, or (changing what is active or how large it is) one above it changed after `since`.
bool ChangedAround(const GameObject& object, std::uint64_t since) {
    return object.SubtreeChangeStamp() > since || AncestorChanged(object, since);
}

}  // namespace

/// Puts in step the RectTransforms of a canvas tree that changed after an epoch, with everything below them.
struct CanvasSync {
    /// `all`: an object above changed, so this one and all below it are put in step. Below the
    /// root, `parent` is the parent object's rectangle (nullptr: none) and `parentSize` its size:
    /// putting rectangles in step moves them and sizes none, so each size is worked out once on
    /// the way down rather than again up to the root for every rectangle.
    static void Tree(GameObject& object, std::uint64_t since, bool all, bool root, int& count, const RectTransform* parent = nullptr,
                     const Vector2& parentSize = Vector2::zero) {
        all = all || object.ChangeStamp() > since;
        if (!all && object.SubtreeChangeStamp() <= since) return;
        RectTransform* rect = object.GetComponentExact<RectTransform>();
        if (all && rect) {
            // The root also brings the rectangles above the canvas in step; below it the parent already is.
            if (root)
                rect->Sync();
            else
                rect->SyncSelfIn(parent, parentSize);
            ++count;
        }
        if (object.ChildCount() == 0) return;
        const Vector2 size = !rect ? Vector2::zero : root ? rect->ComputedSize() : rect->ComputedSizeIn(parentSize);
        for (int i = 0; i < object.ChildCount(); ++i) Tree(object.Child(i), since, all, false, count, rect, size);
    }
};

UiState& Ui() {
    static UiState state;
    static const bool installed = [] {
        InstallFrameHook();
        Loop::AddResetHook([] {
            state = UiState{};
            ResetEventSystem();
            ResetLayoutQueue();
            InstallFrameHook();
        });
        return true;
    }();
    (void)installed;
    return state;
}

void SyncCanvasTrees() {
    int count = 0;
    for (Canvas* canvas : Ui().canvases.Live())
        if (canvas->IsRootCanvas()) SyncTree(canvas->GetGameObject(), count);
    Ui().lastSyncCount = count;
}

void UiEndOfFrame() {
    UiState& ui = Ui();
    const std::uint64_t since = ui.syncedEpoch;
    // Most frames change no object, queue no layout and keep the screen: nothing to visit. The
    // epoch stays, so the next change is still stamped after it.
    if (GameObject::LatestChangeStamp() <= since && LayoutRebuilder::PendingCount() == 0 && Screen::Width() == ui.screenWidth &&
        Screen::Height() == ui.screenHeight) {
        ui.lastSyncCount = 0;
        return;
    }
    ui.groups.ForEach([&](LayoutGroup& group) {
        if (ChangedAround(group.GetGameObject(), since)) group.CheckChildren();
    });
    LayoutRebuilder::RebuildPending();
    // A new screen size resizes every screen canvas.
    const bool screenChanged = Screen::Width() != ui.screenWidth || Screen::Height() != ui.screenHeight;
    int count = 0;
    ui.canvases.ForEach([&](Canvas& canvas) {
        GameObject& object = canvas.GetGameObject();
        if (!screenChanged && !ChangedAround(object, since)) return;
        if (canvas.IsRootCanvas()) CanvasSync::Tree(object, since, screenChanged || AncestorChanged(object, since), true, count);
    });
    ui.lastSyncCount = count;
    ui.screenWidth = Screen::Width();
    ui.screenHeight = Screen::Height();
    // What the pass itself moved is in step: later changes come after this epoch.
    ui.syncedEpoch = GameObject::AdvanceChangeEpoch();
}

void UiEndOfFrameFull() {
    UiState& ui = Ui();
    for (LayoutGroup* group : ui.groups.Live()) group->CheckChildren();
    LayoutRebuilder::RebuildPending();
    SyncCanvasTrees();
    ui.screenWidth = Screen::Width();
    ui.screenHeight = Screen::Height();
    ui.syncedEpoch = GameObject::AdvanceChangeEpoch();
}

}  // namespace Engine::detail
