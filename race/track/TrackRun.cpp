/*
 * Reads from a track file just what is needed to follow progress along a lap. ReadFile parses the
 * text with a filter that drops unwanted keys and passes the result to FromJson, which checks it
 * and builds the run. FromJson reads the nodes before the checkpoints, since checkpoints are
 * indices into the nodes. A fault throws, so a caller does not receive a half-filled run.
 */
#include "race/track/TrackRun.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/base/ContentFolder.h"

namespace Vexor::Drivora2 {
namespace {

// The check has to precede the lookup, because operator[] on a const JSON object requires the key
// to exist.
const Engine::Json& Key(const Engine::Json& object, const char* key, const std::string& at) {
    if (!object.is_object() || !object.contains(key)) throw std::invalid_argument(at + ": no \"" + key + "\"");
    return object[key];
}

float Number(const Engine::Json& value, const std::string& at) {
    if (!value.is_number()) throw std::invalid_argument(at + ": not a number");
    const double number = value.get<double>();
    // Tests the narrowed value, so a number that fits a double but not a float is refused.
    if (!std::isfinite(static_cast<float>(number))) throw std::invalid_argument(at + ": not finite as a float");
    return static_cast<float>(number);
}

}  // namespace

TrackRun TrackRun::FromJson(const Engine::Json& file) {
    TrackRun run;
    const Engine::Json& loop = Key(file, "IsLoop", "$");
    if (!loop.is_boolean()) throw std::invalid_argument("$.IsLoop: not a boolean");
    run.isLoop = loop.get<bool>();
    run.length = Number(Key(file, "Length", "$"), "$.Length");
    // A zero or negative lap length could not serve as the base of the distances computed below.
    if (run.length <= 0) throw std::invalid_argument("$.Length: not positive");
    const Engine::Json& nodes = Key(file, "Nodes", "$");
    if (!nodes.is_array() || nodes.empty()) throw std::invalid_argument("$.Nodes: not a list of nodes");
    run.along.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::string at = "$.Nodes[" + std::to_string(i) + "]";
        // Turns distance left into distance covered: with a length of 1000, a node 250 from the
        // finish lies at 750, and one at the finish lies at 1000.
        run.along.push_back(run.length - Number(Key(nodes[i], "DistanceToFinish", at), at + ".DistanceToFinish"));
    }
    const Engine::Json& checks = Key(file, "CheckPoints", "$");
    if (!checks.is_array()) throw std::invalid_argument("$.CheckPoints: not a list");
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const std::string at = "$.CheckPoints[" + std::to_string(i) + "]";
        if (!checks[i].is_number_integer()) throw std::invalid_argument(at + ": not an integer");
        const long long node = checks[i].get<long long>();
        // Tested while still a long long, so a huge index cannot wrap into range when it becomes
        // an int. With 5 nodes, 0 to 4 are accepted.
        if (node < 0 || node >= static_cast<long long>(run.along.size())) throw std::invalid_argument(at + ": not a node");
        run.checkPoints.push_back(static_cast<int>(node));
    }
    return run;
}

TrackRun TrackRun::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument(path.string() + ": does not open");
    std::stringstream text;
    text << in.rdbuf();
    // Only the run's keys are kept: the meshes and objects are most of the file.
    const Engine::Json::parser_callback_t keep = [](int depth, Engine::Json::parse_event_t event, Engine::Json& parsed) {
        // Returning false for a key drops it together with its value; events other than keys are
        // kept.
        if (event != Engine::Json::parse_event_t::key) return true;
        const std::string& key = parsed.get_ref<const std::string&>();
        // Depth 1 is the file's top object. Depth 3 is an object inside a top-level list, so of
        // each node just DistanceToFinish remains. A new key read by FromJson must be added here
        // too, or ReadFile will report it as missing.
        if (depth == 1) return key == "IsLoop" || key == "Length" || key == "Nodes" || key == "CheckPoints";
        if (depth == 3) return key == "DistanceToFinish";
        return true;
    };
    // The final false turns off parse exceptions; a syntax error then gives a discarded value,
    // which the next line turns into this function's own exception. An empty file ends there as
    // well.
    const Engine::Json file = Engine::Json::parse(text.str(), keep, false);
    if (file.is_discarded()) throw std::invalid_argument(path.string() + ": not JSON");
    return FromJson(file);
}

std::filesystem::path TrackRun::FileOf(int chapterIndex, int raceIndex) {
    // Chapter 0, race 3 gives "tracks/0-3.track.json", with both indices used as they are, without
    // adding 1.
    return Vexor::Lib::ContentFolder::Path() / "tracks" / (std::to_string(chapterIndex) + "-" + std::to_string(raceIndex) + ".track.json");
}

}  // namespace Vexor::Drivora2
