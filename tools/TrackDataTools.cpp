/*
 * Parses chapter and track numbers from dash-separated text, and lays introduction paths along a
 * navigation graph. Both getChapterAndTrack overloads cut the text with TwoParts; a track's ID
 * must then hold bare numbers, while a name may have other characters round its digits. Gen
 * reaches the graph through the track above its object and walks it with NodeFurther, so the
 * graph's nodes and their NextNodes must be filled in beforehand. Parsing reports bad text by
 * throwing, path generation by logging.
 */
#include "tools/TrackDataTools.h"

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/spline/SmoothPath.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Engine::Vector3;

namespace {

// std::stoi stops at the first character it cannot use, so the count it reports must cover the
// whole part: "12a" uses 2 of 3 characters and is refused. Its own exceptions, for no number or
// one too large for int, end in the same std::invalid_argument.
int WholeNumber(const std::string& part, std::string_view text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(part, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != part.size()) throw std::invalid_argument("'" + std::string(text) + "' is not two numbers joined by '-'");
    return value;
}

// Only the first run of digits counts: "Track 10b2" gives 10. The run still passes through
// WholeNumber, which refuses one too large for int.
int FirstDigits(const std::string& part, std::string_view text) {
    static const std::regex digits("\\d+");
    std::smatch match;
    if (!std::regex_search(part, match, digits)) throw std::invalid_argument("'" + std::string(text) + "' has a part without digits");
    return WholeNumber(match.str(), text);
}

/// The first two parts of `text` split at '-'; throws when there is no second part.
std::pair<std::string, std::string> TwoParts(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) throw std::invalid_argument("'" + std::string(text) + "' has no part after '-'");
    const std::string_view rest = text.substr(dash + 1);
    return {std::string(text.substr(0, dash)), std::string(rest.substr(0, rest.find('-')))};
}

}  // namespace

std::pair<int, int> ReadTrackData::getChapterAndTrack(const TrackInfor& trackInfor) {
    const auto [chapter, track] = TwoParts(trackInfor.ID);
    return {WholeNumber(chapter, trackInfor.ID), WholeNumber(track, trackInfor.ID)};
}

std::pair<int, int> ReadTrackData::getChapterAndTrack(std::string_view name) {
    const auto [chapter, track] = TwoParts(name);
    return {FirstDigits(chapter, name), FirstDigits(track, name)};
}

// Distances are summed link by link, so the result is the first node at or beyond `metres`: with
// nodes 20 m apart, 75 m ends at the fourth link, 80 m on. Bounding the steps by the node count
// keeps a circuit shorter than `metres` from being walked for ever.
NodeInfor* GenerateIntroducePath::NodeFurther(SplineInfor& graph, NodeInfor& from, float metres) {
    const int count = static_cast<int>(graph.NodePoints().size());
    NodeInfor* current = &from;
    float travelled = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (travelled >= metres || current->NextNodes.empty()) return current;
        NodeInfor* next = graph.NodePoints().at(static_cast<std::size_t>(current->NextNodes.front())).Get();
        travelled += Vector3::Distance(current->Position, next->Position);
        current = next;
    }
    Engine::Log::Error("Khong tim duoc node!");
    return nullptr;
}

void GenerateIntroducePath::Gen() {
    const TrackInfor* track = GetGameObject().GetComponentInParent<TrackInfor>(true);
    SplineInfor* graph = track ? track->splineInfor.Get() : nullptr;
    if (!graph || graph->NodePoints().empty()) {
        Engine::Log::Error("[GenerateIntroducePath] {0} is not under a track with a navigation graph", GetGameObject().Name());
        return;
    }
    const auto& nodes = graph->NodePoints();
    for (Engine::SmoothPath* path : GetGameObject().GetComponentsInChildren<Engine::SmoothPath>(true)) {
        if (path->Waypoints().size() < 3) {
            Engine::Log::Error("[GenerateIntroducePath] the path {0} has fewer than three waypoints", path->GetGameObject().Name());
            return;
        }
        const int index = static_cast<int>(Engine::Random::Range(0.0f, 0.7f * static_cast<float>(nodes.size())));
        NodeInfor* node = nodes[static_cast<std::size_t>(std::min(index, static_cast<int>(nodes.size()) - 1))].Get();
        Engine::GameObject& object = path->GetGameObject();
        object.SetPositionAndRotation(node->Position, Engine::Quaternion::identity);
        auto& waypoints = path->EditWaypoints();
        // Waypoints are local to the path object, so it must be moved first. Here the node is the
        // object's own origin, which leaves just the 4 m rise.
        waypoints[0].position = object.InverseTransformPoint(node->Position) + Vector3::up * 4.0f;
        for (std::size_t w = 1; w < 3; ++w) {
            // The walk continues from the node last reached. At a node without a next, NodeFurther
            // returns that same node, and the remaining waypoints coincide there.
            node = NodeFurther(*graph, *node);
            if (!node) break;
            waypoints[w].position = object.InverseTransformPoint(node->Position) + Vector3::up * 4.0f;
        }
        // The waypoints were changed in place, so distances cached from the old ones must be
        // dropped after the last edit.
        path->InvalidateDistanceCache();
    }
}

}  // namespace Vexor::Drivora2
