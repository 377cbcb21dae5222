#include "engine/ui/UiRuntime.h"

#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::detail {
namespace {

void InstallFrameHook() {
    Loop::AddFrameHook([] { UiEndOfFrame(); });
}

void SyncTree(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) rect->Sync();
    for (int i = 0; i < object.ChildCount(); ++i) SyncTree(object.Child(i));
}

}  // namespace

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
    for (Canvas* canvas : Ui().canvases.Live())
        if (canvas->IsRootCanvas()) SyncTree(canvas->GetGameObject());
}

void UiEndOfFrame() {
    for (LayoutGroup* group : Ui().groups.Live()) group->CheckChildren();
    LayoutRebuilder::RebuildPending();
    SyncCanvasTrees();
}

}  // namespace Engine::detail
