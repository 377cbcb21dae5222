/*
 * Starts one routine that waits, loads the named scene and records its progress each frame.
 */
#include "app/scenes/LoadScene.h"

#include <algorithm>
#include <cctype>

#include "engine/objects/Scene.h"

void LoadScene::Start() {
    // An empty name counts as blank, as all_of is true for no characters.
    const bool blank = std::all_of(SceneName.begin(), SceneName.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank) StartRoutine(LoadNext());
}

Engine::Routine LoadScene::LoadNext() {
    if (DelayTime > 0.0f)
        co_await Engine::WaitSeconds(DelayTime);
    else
        co_await Engine::EndOfFrame{};
    const auto load = Engine::Scenes::LoadAsync(SceneName, Engine::LoadMode::Single);
    if (!load) co_return;  // not a registered scene (logged)
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        progress = load->Progress();
        // Without this the load would hold at 0.9 and IsDone would not come true.
        if (progress + 1e-6f >= 0.9f) load->SetAllowSceneActivation(true);
        co_await Engine::NextFrame{};
    }
}
