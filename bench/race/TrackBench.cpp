// The per-frame progress query of a race (nearest node, its distance to the finish, progress) for
// 8 cars on a circuit of about 2,000 nodes built by the track builder, beside a brute-force scan
// of every node for the same cars.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/objects/Objects.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackFile.h"
#include "race/track/TrackInfor.h"
#include "tools/TrackExporter.h"

using namespace Engine;
using namespace Vexor::Drivora2;

namespace {

// Circuit describes a closed track as JSON; Race builds it, indexes its nodes and works out the
// car positions for a run of frames, all before timing starts. Both benchmarks replay those
// positions, one frame of cars an iteration, find the node nearest to each car and turn its
// distance to the finish into progress. They differ in how the node is found, so the gap between
// their times is what the tree saves over the scan.
constexpr int kCars = 8;
constexpr int kFramesOfPositions = 1024;

/// A rounded square circuit with 1,480 m sides: about 2,000 nodes 3 m apart.
Json Circuit() {
    // Each line stops 25 m short of its corners to leave room for the junctions: N runs from z =
    // 25 to 1505, and junction A sits at z = far = 1530. The straights total 5,920 m, about 1,973
    // nodes at 3 m.
    const float side = 1480.0f, corner = 25.0f, far = side + 2.0f * corner;
    const Json segment = Json::array({{{"End", 1}, {"PolyLength", 10}, {"RoadWidth", 9}, {"RoadSideWidth", 2.5}, {"UVLength", 20}}});
    auto line = [&](const char* name, Json a, Json b) {
        return Json{
            {"Name", name}, {"Points", Json::array({{{"Position", a}}, {{"Position", b}}})}, {"Smooth", 400}, {"Segments", segment}};
    };
    // An arm joins the end of `in` to the start of `out`, so each line must list its points in
    // driving order.
    auto junction = [](const char* name, Json at, const char* in, const char* out) {
        return Json{{"Name", name},
                    {"Position", at},
                    {"Arms", Json::array({{{"Line1", in}, {"IsLine1Start", false}, {"Line2", out}, {"IsLine2Start", true}}})}};
    };
    return Json{
        {"ID", "9-0"},
        {"Lines", Json::array({line("N", {0, 0, corner}, {0, 0, corner + side}), line("E", {corner, 0, far}, {corner + side, 0, far}),
                               line("S", {far, 0, corner + side}, {far, 0, corner}), line("W", {corner + side, 0, 0}, {corner, 0, 0})})},
        {"Junctions", Json::array({junction("A", {0, 0, far}, "N", "E"), junction("B", {far, 0, far}, "E", "S"),
                                   junction("C", {far, 0, 0}, "S", "W"), junction("D", {0, 0, 0}, "W", "N")})},
        {"Track",
         {{"Nodes", Json::array({{{"Line", "N"}},
                                 {{"Cross", "A"}},
                                 {{"Line", "E"}},
                                 {{"Cross", "B"}},
                                 {{"Line", "S"}},
                                 {{"Cross", "C"}},
                                 {{"Line", "W"}},
                                 {{"Cross", "D"}}})},
          {"Loop", true},
          {"LoopCount", 3},
          {"Start", 0.0},
          {"End", 0.0}}},
        {"StartAt", 0},
        {"Trigger", {24, 6, 2}},
        {"IntroSeed", 1}};
}

/// The built circuit, woken in a scene, and where the cars are on each of a run of frames.
struct Race {
    Race() {
        // Static, so the circuit is exported and read once; each Race then builds its own objects
        // from it.
        static const std::unique_ptr<TrackFile> file = TrackFile::Read(TrackExporter::Build(Circuit()));
        GameObject& root = GameObject::Create("Track");
        file->Build(root);
        track = root.GetComponent<TrackInfor>();
        graph = track->splineInfor.Get();
        graph->BuildKDTree();
        for (const auto& node : graph->NodePoints()) positions.push_back(node->Position);
        // The cars spread round the lap, 4 m off the racing line, moving about 1 m a frame.
        const std::size_t count = positions.size();
        for (int frame = 0; frame < kFramesOfPositions; ++frame)
            for (int car = 0; car < kCars; ++car) {
                // With 2,000 nodes, car 3 starts at node 750 and is at 752 in frame 7. Integer
                // division holds a car on a node for three frames, then moves it on by one.
                const std::size_t at = (static_cast<std::size_t>(car) * count / kCars + static_cast<std::size_t>(frame) / 3) % count;
                const Vector3 side = Vector3::Cross(Vector3::up, graph->NodePoints()[at]->Direction).normalized();
                cars.push_back(positions[at] + side * (car % 2 == 0 ? 4.0f : -4.0f) + Vector3::up * 0.5f);
            }
    }
    TrackInfor* track = nullptr;
    SplineInfor* graph = nullptr;
    // Same order as NodePoints(), so an index found here is valid there; the brute-force scan
    // relies on it.
    std::vector<Vector3> positions;
    // Stored frame by frame: car 2 of frame 5 is at 5 * 8 + 2 = 42.
    std::vector<Vector3> cars;
    int circuit[kCars] = {};
};

/// Race progress: lap length less the distance left, plus a lap per completed circuit.
float Progress(const TrackInfor& track, float lengthToEnd, int circuit) {
    // On a 6,000 m lap with 1,500 m left and 2 circuits done, this gives 6,000 - 1,500 + 12,000 =
    // 16,500 m.
    return track.Length() - lengthToEnd + track.Length() * static_cast<float>(circuit);
}

void BM_ProgressQuery_KdTree(benchmark::State& state) {
    Race race;
    std::size_t frame = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        // The positions repeat after 1,024 iterations, so the loop can run for any count without
        // leaving the array.
        const Vector3* at = &race.cars[(frame++ % kFramesOfPositions) * kCars];
        for (int car = 0; car < kCars; ++car) {
            const NodeInfor& nearest = race.graph->GetNodeNearestPosition(at[car]);
            sum += Progress(*race.track, nearest.DistanceToFinish, race.circuit[car]);
        }
        // Keeps the compiler from dropping the queries as unused work.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = static_cast<double>(race.positions.size());
    // Counts 8 cars for each iteration and inverts the rate: an iteration of 200 ns reads as 25 ns
    // a car.
    state.counters["per_car"] = benchmark::Counter(kCars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ProgressQuery_BruteForce(benchmark::State& state) {
    Race race;
    std::size_t frame = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        const Vector3* at = &race.cars[(frame++ % kFramesOfPositions) * kCars];
        for (int car = 0; car < kCars; ++car) {
            std::size_t best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < race.positions.size(); ++i) {
                // Squared distances rank the nodes as true distances would, without a square root
                // for each node.
                const float d = (race.positions[i] - at[car]).sqrMagnitude();
                // The strict comparison keeps the lowest index when two nodes are equally near.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            sum += Progress(*race.track, race.graph->NodePoints()[best]->DistanceToFinish, race.circuit[car]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = static_cast<double>(race.positions.size());
    state.counters["per_car"] = benchmark::Counter(kCars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ProgressQuery_KdTree);
BENCHMARK(BM_ProgressQuery_BruteForce);
