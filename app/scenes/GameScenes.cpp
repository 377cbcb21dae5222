/*
 * Lists the scenes by name and registers them with empty builders; the position in BuiltIn is also
 * the build index SceneLoader looks up.
 */
#include "app/scenes/GameScenes.h"

#include "engine/objects/Scene.h"

namespace Vexor::Drivora {

// Chapter 3 gives "Chapter03", and 10 would give "Chapter010", as the 0 is fixed text.
std::string GameScenes::ChapterScene(int chapter) { return "Chapter0" + std::to_string(chapter); }

const std::vector<std::string>& GameScenes::BuiltIn() {
    static const std::vector<std::string> scenes = {kLogin, kLoading, kGarage, kRestartGame, kEndGameStage, kWorldmapLogic};
    return scenes;
}

const std::vector<std::string>& GameScenes::InStore() {
    static const std::vector<std::string> scenes = {kWorldmap, ChapterScene(1), ChapterScene(2), ChapterScene(3)};
    return scenes;
}

void GameScenes::Register() {
    for (const std::vector<std::string>* names : {&BuiltIn(), &InStore()})
        for (const std::string& name : *names)
            if (!Engine::Scenes::IsRegistered(name)) Engine::Scenes::Register(name, [](Engine::Scene&) {});
}

}  // namespace Vexor::Drivora
