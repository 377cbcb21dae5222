#include "race/track/TrackTemplates.h"

#include <memory>

#include "engine/content/Resources.h"
#include "engine/objects/Templates.h"
#include "engine/platform/Log.h"
#include "race/track/RaceLayers.h"
#include "race/track/TrackFile.h"

namespace Vexor::Drivora2 {

const std::vector<BuiltInTrack>& TrackTemplates::BuiltIn() {
    static const std::vector<BuiltInTrack> tracks = {
        {"Tracks/C1/Track 0-0", "tracks/0-0.track.json"},
        {"Tracks/C1/Track 0-1", "tracks/0-1.track.json"},
    };
    return tracks;
}

bool TrackTemplates::Register(const std::string& path, std::string_view file) {
    RaceLayers::Register();
    Engine::Resources::RegisterReader<TrackFile>("TrackFile", [](const Engine::Json& j) { return TrackFile::Read(j); });
    const std::shared_ptr<const TrackFile> track = Engine::Resources::Load<TrackFile>(file);
    if (!track) {
        Engine::Log::Error("[Track] {0} has no template: its file {1} could not be read", path, std::string(file));
        return false;
    }
    Engine::Templates::Register(path, [track](Engine::GameObject& root) { track->Build(root); });
    return true;
}

int TrackTemplates::RegisterBuiltIn() {
    int registered = 0;
    for (const BuiltInTrack& t : BuiltIn()) registered += Register(t.templatePath, t.file) ? 1 : 0;
    return registered;
}

}  // namespace Vexor::Drivora2
