#pragma once
// The game's scenes by name: the built-in ones and the ones the content store holds, whose
// objects are built in code under the same names.
#include <string>
#include <vector>

namespace Vexor::Drivora {

/// Names of the game's scenes and their registration.
struct GameScenes {
    static constexpr const char* kLogin = "Login-Scene";
    static constexpr const char* kLoading = "Loading-Scene";
    static constexpr const char* kGarage = "Garage";
    static constexpr const char* kRestartGame = "RestartGame";
    static constexpr const char* kEndGameStage = "EndGameStage-Scene";
    static constexpr const char* kWorldmapLogic = "Worldmap_Final_Logic";
    /// The downloadable world map.
    static constexpr const char* kWorldmap = "Worldmap_Final";

    /// The downloadable scene of a story chapter (1-based): "Chapter0" and the number in decimal.
    static std::string ChapterScene(int chapter);
    /// The built-in scenes in build order; a scene's build index is its place here.
    static const std::vector<std::string>& BuiltIn();
    /// The downloadable scenes of the shipped store.
    static const std::vector<std::string>& InStore();
    /// Registers every built-in and store scene not yet registered, each empty; a program that
    /// registered a scene of its own before keeps it.
    static void Register();
};

}  // namespace Vexor::Drivora
