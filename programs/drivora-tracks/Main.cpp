// Builds the built-in tracks: every road network "tracks/*.road.json" of the content folder becomes
// the track file "tracks/{ID}.track.json" beside it (the ID a plain name, so the file stays in
// tracks/). With --check, compares instead of writing. A faulty network is reported with its file.
//   drivora-tracks [--check] [content-folder]
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Json.h"
#include "race/track/TrackFile.h"
#include "tools/TrackExporter.h"

namespace fs = std::filesystem;

// Exits 0 when each network was written or, with --check, matched; 1 when none was found or at
// least one failed; 2 for an unknown option. A failed network is counted and the rest still run.
int main(int argc, char** argv) {
    bool check = false;
    std::optional<fs::path> folder;
    // The flag and the folder may come in either order; of several folders the last one counts.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "usage: drivora-tracks [--check] [content-folder]\n";
            return 2;
        } else
            folder = arg;
    }
    const fs::path tracks = folder.value_or(Engine::Resources::Folder()) / "tracks";
    std::vector<fs::path> networks;
    // With an error code, a missing folder gives an empty loop instead of an exception, and is
    // reported together with the case of no networks.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(tracks, error))
        if (entry.path().filename().string().ends_with(".road.json")) networks.push_back(entry.path());
    if (error || networks.empty()) {
        std::cerr << "drivora-tracks: no road network in " << tracks.string() << "\n";
        return 1;
    }
    // Directory order is unspecified; sorting makes the order of work and output repeatable.
    std::sort(networks.begin(), networks.end());
    int failures = 0;
    for (const fs::path& file : networks) {
        const std::optional<std::string> text = Engine::DataFiles::ReadFile(file);
        // An unreadable file skips the parse and ends in the same message as text that is not a
        // JSON object.
        const std::optional<Engine::Json> network = text ? Engine::ParseJson(*text, file.string()) : std::nullopt;
        if (!network || !network->is_object()) {
            std::cerr << "drivora-tracks: " << file.string() << " is not a road network\n";
            ++failures;
            continue;
        }
        try {
            // Built in both modes, so --check also reports a network that cannot be built.
            const std::string built = Vexor::Drivora2::TrackFile::Text(Vexor::Drivora2::TrackExporter::Build(*network));
            const fs::path out = tracks / (Engine::JsonGet(*network, "ID", "") + ".track.json");
            // An ID of "a/b" would give the parent tracks/a, and an absolute ID would replace the
            // folder altogether. Either throws here, before the file is read or written, and is
            // counted in the catch below.
            if (out.parent_path() != tracks) throw std::invalid_argument("its ID does not name a file in " + tracks.string());
            if (check) {
                // Compares the whole text. ReadFile gives an optional, so a track file that cannot
                // be read equals no text and counts as different.
                const bool same = Engine::DataFiles::ReadFile(out) == built;
                std::cout << out.filename().string() << (same ? ": up to date\n" : ": differs from a fresh build\n");
                failures += same ? 0 : 1;
            } else if (Engine::DataFiles::WriteFileAtomic(out, built)) {
                std::cout << out.filename().string() << ": written\n";
            } else {
                std::cerr << "drivora-tracks: cannot write " << out.string() << "\n";
                ++failures;
            }
        } catch (const std::exception& e) {
            std::cerr << "drivora-tracks: " << file.string() << ": " << e.what() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
