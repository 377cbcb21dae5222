#pragma once
// The run of a track as a track file gives it: its lap length, whether it is a circuit, each
// node's distance along the run and the lap checkpoints. Enough to follow a car's progress from
// its nearest node without building the track.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// The run of one track.
struct TrackRun {
    bool isLoop = false;
    float length = 0.0f;           // one lap from start to finish (m)
    std::vector<float> along;      // per node: length - its distance to the finish (m)
    std::vector<int> checkPoints;  // lap checkpoints as node indices, start to finish

    /// The run of a track file's JSON; std::invalid_argument naming the first fault (a key that
    /// is missing or of a wrong type, a length that is not positive, a checkpoint outside the nodes).
    static TrackRun FromJson(const Engine::Json& file);
    /// Reads the run of a track file, skipping its meshes and objects while parsing; throws
    /// std::invalid_argument as FromJson does, or when the file does not open or parse.
    static TrackRun ReadFile(const std::filesystem::path& path);
    /// The track file of a story race under the content folder: "tracks/<chapter>-<race>.track.json".
    static std::filesystem::path FileOf(int chapterIndex, int raceIndex);
};

}  // namespace Vexor::Drivora2
