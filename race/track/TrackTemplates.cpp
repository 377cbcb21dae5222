/*
 * Connects track files to the template registry, so that instantiating a path builds the track
 * into a root object. Register reads the file at once, while RegisterOnFirstUse puts the reading
 * off until the template is built. Both call PrepareReading first, because Load depends on the
 * reader it registers.
 */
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

namespace {

void PrepareReading() {
    RaceLayers::Register();
    Engine::Resources::RegisterReader<TrackFile>("TrackFile", [](const Engine::Json& j) { return TrackFile::Read(j); });
}

/// The track of `file`; nullptr, logged as the template `path` having none, when it does not read.
std::shared_ptr<const TrackFile> Load(const std::string& path, std::string_view file) {
    // The reader is chosen by the type TrackFile, so PrepareReading must have run by now.
    std::shared_ptr<const TrackFile> track = Engine::Resources::Load<TrackFile>(file);
    if (!track) Engine::Log::Error("[Track] {0} has no template: its file {1} could not be read", path, std::string(file));
    return track;
}

}  // namespace

bool TrackTemplates::Register(const std::string& path, std::string_view file) {
    PrepareReading();
    const std::shared_ptr<const TrackFile> track = Load(path, file);
    if (!track) return false;
    // The callback holds a share of the track, which keeps it alive for as long as the template is
    // registered.
    Engine::Templates::Register(path, [track](Engine::GameObject& root) { track->Build(root); });
    return true;
}

void TrackTemplates::RegisterOnFirstUse(const std::string& path, std::string_view file) {
    PrepareReading();
    // Read once: a template built again (after Templates::Reset) reuses the track.
    auto track = std::make_shared<std::shared_ptr<const TrackFile>>();
    // The file name is copied into a string because the view may no longer be valid when the
    // callback runs.
    Engine::Templates::RegisterFallible(path, [path, file = std::string(file), track](Engine::GameObject& root) {
        if (!*track) *track = Load(path, file);
        if (!*track) return false;
        (*track)->Build(root);
        return true;
    });
}

int TrackTemplates::RegisterBuiltIn() {
    for (const BuiltInTrack& t : BuiltIn()) RegisterOnFirstUse(t.templatePath, t.file);
    // Counts registrations, not readable files; no track file has been opened at this point.
    return static_cast<int>(BuiltIn().size());
}

}  // namespace Vexor::Drivora2
