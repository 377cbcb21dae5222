// The built-in tracks as templates: they load, they hold what the race reads, a car-sized box rests
// on their roads, and a faulty file gives no template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/content/Resources.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFiles.h"
#include "engine/spline/SmoothPath.h"
#include "engine/time/Time.h"
#include "race/track/Finish.h"
#include "race/track/RaceLayers.h"
#include "race/track/SignRoad.h"
#include "race/track/TrackFile.h"
#include "race/track/TrackTemplates.h"
#include "tests/race/track/JsonNear.h"
#include "tests/race/track/TrackRigs.h"
#include "tests/support/TempDataFolder.h"

using namespace TrackRigs;
using Engine::Json;
using Engine::LogLevel;

namespace {

// Points the resource folder at the real content for the length of one test and clears it
// afterwards, so the folder does not leak into other tests.
class TrackTemplatesTest : public EngineTest {
protected:
    TrackTemplatesTest() { Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR); }
    ~TrackTemplatesTest() override { Engine::Resources::SetFolder({}); }

    // Returns the TrackInfor of a fresh instance. The built-in tracks are registered on the first
    // call that finds the path unknown, so a test may call this repeatedly.
    static TrackInfor& Load(const char* path) {
        if (!Templates::IsRegistered(path)) {
            EXPECT_EQ(TrackTemplates::RegisterBuiltIn(), 2);
        }
        GameObject* track = Templates::Instantiate(path);
        EXPECT_NE(track, nullptr) << path;
        return *track->GetComponent<TrackInfor>();
    }
    // Parses the track's file directly, without the track loader, so that what the loader and
    // writer produce can be compared with the source text.
    static Json File(const std::string& name) {
        return Json::parse(*Engine::DataFiles::ReadFile(std::filesystem::path(DRIVORA_CONTENT_DIR) / "tracks" / name));
    }
};

/// What each built-in track must be.
struct Expected {
    const char* path;
    const char* file;
    const char* id;
    int nodes;
    bool loop;
    int laps;
    // In metres, as a rough figure: the test allows 5 percent either way, so 1800 accepts 1710 to
    // 1890.
    float length;
    int subTracks;
    // Two for each stretch that has no alternative route. The circuit is one such stretch, giving
    // 2; the sub-track of the other splits its route into a part before the fork and a part after
    // the join, giving 4.
    int checkPoints;
};

// A change to a built-in track's nodes, laps, length or forks must be matched here.
const Expected kTracks[] = {
    {"Tracks/C1/Track 0-0", "0-0.track.json", "0-0", 593, true, 3, 1800.0f, 0, 2},
    {"Tracks/C1/Track 0-1", "0-1.track.json", "0-1", 717, false, 1, 1500.0f, 1, 4},
};

}  // namespace

TEST_F(TrackTemplatesTest, BothTracksLoadWithTheirGraphStartFinishAndCheckpoints) {
    for (const Expected& e : kTracks) {
        SCOPED_TRACE(e.path);
        TrackInfor& track = Load(e.path);
        SplineInfor& graph = *track.splineInfor;
        const LevelTrack& asset = *track.TrackData->Data;
        EXPECT_EQ(track.ID, e.id);
        EXPECT_EQ(static_cast<int>(graph.NodePoints().size()), e.nodes);
        EXPECT_EQ(track.IsLoop(), e.loop);
        EXPECT_EQ(asset.IsLoop, e.loop);
        EXPECT_EQ(asset.LoopCount, e.laps);
        EXPECT_NEAR(track.Length(), e.length, e.length * 0.05f);
        // The length is held twice, in the asset and in the TrackInfor, and the two must agree.
        EXPECT_FLOAT_EQ(asset.Length, track.Length());
        EXPECT_EQ(static_cast<int>(asset.SubTrack.size()), e.subTracks);
        EXPECT_EQ(track.SpawnPos.size(), 8u);
        ASSERT_TRUE(track.StartCollider && track.FinishCollider);
        EXPECT_TRUE(track.StartCollider->IsTrigger());
        EXPECT_TRUE(track.FinishCollider->IsTrigger());
        EXPECT_NE(track.FinishObject->GetComponentInChildren<Finish>(true), nullptr);
        // A loop shares one node between start and finish; an open track has two different ones.
        EXPECT_EQ(track.StartNodeInfor.Get() == track.FinishNodeInfor.Get(), e.loop);
        EXPECT_EQ(track.GetGameObject().GetComponentsInChildren<Engine::SmoothPath>(true).size(), 2u);

        // Two checkpoints, at a third and two thirds, on each stretch of one run, from the start.
        SequenceList runs = track.GetSequencesFromStartToEnd();
        // The runs come back with the finish end first, while the checkpoints are listed from the
        // start, so the order is turned round before comparing.
        std::reverse(runs.begin(), runs.end());
        std::vector<NodeInfor*> expected;
        for (const auto& run : runs) {
            // Parallel routes between a fork and its join carry the same LevelBranch. A count
            // above 1 means that a car may take another way round, so a checkpoint there could be
            // missed.
            const auto sameLevel =
                std::count_if(runs.begin(), runs.end(), [&](const auto& r) { return r->LevelBranch == run->LevelBranch; });
            if (sameLevel != 1) continue;
            // Integer division, then doubling: a run of 100 nodes gives k = 33 and checkpoints at
            // its indices 33 and 66.
            const std::size_t k = run->NodeInfors.size() / 3;
            expected.push_back(run->NodeInfors[k].Get());
            expected.push_back(run->NodeInfors[2 * k].Get());
        }
        std::vector<NodeInfor*> checkPoints;
        for (const auto& c : track.CheckPoints()) checkPoints.push_back(c.Get());
        EXPECT_EQ(checkPoints, expected);
        EXPECT_EQ(static_cast<int>(checkPoints.size()), e.checkPoints);

        // The distance to the finish runs from the lap's length at the start down to 0.
        EXPECT_NEAR(track.StartNodeInfor->DistanceToFinish, e.loop ? 0.0f : track.Length(), 1.0f);
        EXPECT_FLOAT_EQ(track.FinishNodeInfor->DistanceToFinish, 0.0f);
        // On a loop the start node is also the finish and has distance 0, so the range begins one
        // node later and ends on the shared node. Otherwise the first comparison below would see
        // the distance jump from 0 up to a whole lap.
        const std::vector<NodeInfor*> lap =
            e.loop ? graph.GetNodeRange(*track.StartNodeInfor->NextNodesList()[0], *track.FinishNodeInfor) : track.GetNodesStartToEnd();
        // Guards the loop below, which would pass without checking anything on an empty or
        // single-node list.
        ASSERT_GT(lap.size(), 300u);
        // The 4 m allowance covers the loop, where the first node of this list is already one step
        // past the start.
        EXPECT_NEAR(lap.front()->DistanceToFinish, track.Length(), 4.0f);
        // Equal neighbours are allowed, but the distance may not rise from one node to the next.
        for (std::size_t i = 1; i < lap.size(); ++i)
            ASSERT_LE(lap[i]->DistanceToFinish, lap[i - 1]->DistanceToFinish) << "node " << lap[i]->PosInList;
    }
}

TEST_F(TrackTemplatesTest, TheCircuitBendsRightAfterNode230AndTheRunHasASubRouteAndARunOut) {
    TrackInfor& circuit = Load("Tracks/C1/Track 0-0");
    NodeInfor& after230 = *circuit.splineInfor->NodePoints()[231];
    // A positive TurnLeftRight means a bend to the right; 0 means straight, which the next check
    // expects exactly for nodes 0 to 100.
    EXPECT_GT(after230.TurnLeftRight, 0.5f) << "a right-hand bend";
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(circuit.splineInfor->NodePoints()[i]->TurnLeftRight, 0.0f) << "straight at node " << i;
    EXPECT_GT(circuit.splineInfor->NodePoints().size(), 330u);
    EXPECT_EQ(circuit.splineInfor->NodePoints()[0]->GetGameObject().SiblingIndex(), 0);

    TrackInfor& run = Load("Tracks/C1/Track 0-1");
    const auto& nodes = run.splineInfor->NodePoints();
    const RaceTrack& sub = *run.TrackData->Data->SubTrack[0];
    // A fork shows as two next nodes where the sub-track leaves, and a join as two previous nodes
    // where it comes back.
    EXPECT_EQ(nodes[static_cast<std::size_t>(sub.Start)]->NextNodes.size(), 2u);
    EXPECT_EQ(nodes[static_cast<std::size_t>(sub.End)]->PrevNodes.size(), 2u);
    // Finds the first node flagged as the end of a spline, which must lie beyond the finish.
    const auto end = std::find_if(nodes.begin(), nodes.end(), [](const auto& n) { return n->IsEndSpline; });
    ASSERT_NE(end, nodes.end());
    EXPECT_GT((*end)->PosInList, run.FinishNodeInfor->PosInList) << "the road runs on past the finish";
    // Distances go on below zero past the finish, so less than -150 means over 150 m of road to
    // run out on.
    EXPECT_LT((*end)->DistanceToFinish, -150.0f);
    // Starts one node after the finish, whose own distance is exactly 0, and includes the end
    // node.
    for (std::size_t i = static_cast<std::size_t>(run.FinishNodeInfor->PosInList) + 1; i <= static_cast<std::size_t>((*end)->PosInList);
         ++i)
        EXPECT_LT(nodes[i]->DistanceToFinish, 0.0f);
    // Sign data is optional on a node, but where it is present it must refer to a sign.
    for (const auto& n : nodes) EXPECT_NE(n->NearestSignRoadData.has_value() && !n->NearestSignRoadData->signRoad, true);
}

TEST_F(TrackTemplatesTest, ProgressThroughTheJunctionsOfTheRunMovesNodeByNodeAlongTheMainRoute) {
    // The run's sub-route leaves the main road (along x = 0) at z = 300 and rejoins it at z = 720.
    // Its first and last points lie on the main road; were they nodes, a car there would swap
    // between the two routes' distances to the finish (about 150 m apart).
    TrackInfor& run = Load("Tracks/C1/Track 0-1");
    SplineInfor& graph = *run.splineInfor;
    // Sub-route nodes are taken to sit at the end of the list, one per point, so the list size
    // less the number of sub-route points is the index of the first one. Any lower index belongs
    // to the main route.
    const int firstSubNode =
        static_cast<int>(graph.NodePoints().size()) - static_cast<int>(run.TrackData->Data->SubTrack[0]->Points.size());
    // Drives along the centre line and 3 m to either side of it, since a car off centre comes
    // closer to the nodes of the other route.
    for (float side : {-3.0f, 0.0f, 3.0f}) {
        // The two ranges enclose the fork at z = 300 and the join at z = 720, with at least 40 m
        // on both sides.
        for (const auto& [from, to] : {std::pair(260.0f, 380.0f), std::pair(660.0f, 760.0f)}) {
            const NodeInfor* previous = nullptr;
            // Half a metre is far below the spacing of the nodes, so the nearest node either stays
            // the same or moves on by one. The first range takes 241 samples.
            for (float z = from; z <= to; z += 0.5f) {
                SCOPED_TRACE(testing::Message() << "x " << side << ", z " << z);
                const NodeInfor& nearest = graph.GetNodeNearestPosition({side, 0.5f, z});
                ASSERT_LT(nearest.PosInList, firstSubNode) << "a sub-route node on the main road";
                // The first sample of a range has nothing to be compared with.
                if (previous) {
                    // Progress (length less the distance to the finish) moves by the step between nodes.
                    const float step = previous->DistanceToFinish - nearest.DistanceToFinish;
                    EXPECT_GE(step, 0.0f);
                    // Progress may not exceed the straight distance between the two nodes; the
                    // centimetre is for rounding. When the nearest node has not changed, both
                    // sides start from 0.
                    EXPECT_LE(step, Vector3::Distance(previous->Position, nearest.Position) + 0.01f);
                    EXPECT_LE(step, 6.01f) << "no more than the widest gap between nodes of the junction curve";
                }
                // The graph hands out a reference to its own node, so the pointer is still good in
                // the next round.
                previous = &nearest;
            }
        }
    }
}

TEST_F(TrackTemplatesTest, TheRaceLayersAreNamedAndAWreckPassesThroughTheCars) {
    RaceLayers::Register();
    EXPECT_EQ(LayerMask::NameToLayer("Road"), RaceLayers::Road);
    EXPECT_EQ(LayerMask::NameToLayer("Car"), RaceLayers::Car);
    EXPECT_EQ(LayerMask::NameToLayer("Car Dead"), RaceLayers::CarDead);
    // The pair is asked for in both orders because the rule must hold whichever layer is named
    // first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(RaceLayers::Car, RaceLayers::CarDead));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(RaceLayers::CarDead, RaceLayers::Car));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(RaceLayers::CarDead, RaceLayers::CarDead)) << "two wrecks pass through each other";
    // The exemption must stay narrow: live cars still collide with each other.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(RaceLayers::Car, RaceLayers::Car));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(RaceLayers::CarDead, RaceLayers::Road)) << "a wreck still lies on the road";
}

TEST_F(TrackTemplatesTest, ABoxDroppedOnTheRoadRestsOnRoadTaggedAsAStreet) {
    for (const Expected& e : kTracks) {
        SCOPED_TRACE(e.path);
        Loop::Reset();
        TrackInfor& track = Load(e.path);
        const int road = LayerMask::NameToLayer("Road");
        // Stops here if the layer has no number or a wrong one, because the ray's mask and the
        // layer comparison below both depend on it.
        ASSERT_EQ(road, RaceLayers::Road);
        // One box on the grid, one in the middle of the first junction's turn.
        const Bounds junction = track.GetGameObject().Find("Roads/Cross J1")->GetComponent<MeshCollider>()->SharedMesh()->GetBounds();
        std::vector<GameObject*> boxes;
        // The junction's position is the node nearest the centre of its mesh bounds, which puts
        // the box on the driving line and not merely somewhere inside the bounds.
        for (const Vector3& at : {track.SpawnPos[0]->Position(), track.splineInfor->GetNodeNearestPosition(junction.center).Position}) {
            GameObject& box = GameObject::Create("Box");
            // Released 2 m above the point, so the box has to fall and be stopped by the road
            // collider instead of starting in contact with it.
            box.SetPosition(at + Vector3::up * 2.0f);
            box.AddComponent<Rigidbody>().SetMass(1.0f);
            box.AddComponent<BoxCollider>();
            boxes.push_back(&box);
        }
        // 150 fixed steps give the box time to fall and come to rest before anything is measured.
        Loop::Advance(150, Time::FixedDeltaTime());
        for (GameObject* box : boxes) {
            RaycastHit hit;
            // The ray starts at the centre of the box, but the mask admits only the Road layer, so
            // the box itself cannot be the hit.
            ASSERT_TRUE(Physics::Raycast(box->Position(), Vector3::down, hit, 5.0f, LayerMask::GetMask({"Road"})));
            EXPECT_EQ(hit.collider->GetGameObject().Layer(), road);
            EXPECT_EQ(hit.collider->GetGameObject().Tag(), "street") << "the cars' default surface";
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << "on the driving surface";
            // The road is at y = 0 and the box is 1 m high, so its centre rests at 0.5. A lower
            // value would mean that it sank in or fell through.
            EXPECT_NEAR(box->Position().y, 0.5f, 0.05f);
            // Height alone could be caught in passing; a speed near 0 shows that the box has
            // settled.
            EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().magnitude(), 0.0f, 0.05f);
        }
    }
}

TEST_F(TrackTemplatesTest, AWokenTrackFindsNearestNodesAndSignsFindTheirNodes) {
    TrackInfor& track = Load("Tracks/C1/Track 0-1");
    SplineInfor& graph = *track.splineInfor;
    const Vector3 spawn = track.SpawnPos[0]->Position();
    NodeInfor& nearest = graph.GetNodeNearestPosition(spawn);
    // Neighbouring nodes are a few metres apart, so a grid position on the road must have one
    // within 4 m.
    EXPECT_LT(Vector3::Distance(nearest.Position, spawn), 4.0f);
    for (SignRoad* sign : track.RoadSignContainer->GetComponentsInChildren<SignRoad>(true)) {
        ASSERT_NE(sign->NearestNodeInfor(), nullptr);
        // Signs stand beside the road, hence a wider limit than for a spawn point.
        EXPECT_LT(Vector3::Distance(sign->NearestNodeInfor()->Position, sign->GetGameObject().Position()), 10.0f);
    }
}

TEST_F(TrackTemplatesTest, WritingALoadedTrackGivesBackItsFile) {
    for (const Expected& e : kTracks) {
        SCOPED_TRACE(e.path);
        const TrackInfor& track = Load(e.path);
        // An empty string means no difference. Numbers may differ by 2e-4, as they pass through
        // floats on the way in and out.
        const std::string difference = JsonDifference(TrackFile::Write(track), File(e.file), 2e-4);
        EXPECT_EQ(difference, "");
    }
}

namespace {

/// A content folder of its own, holding one small track file.
class FaultyTrackTest : public TrackTemplatesTest {
protected:
    // The base constructor has already chosen the built-in content, so this replaces it with the
    // temporary folder. The layers are registered because a track file stores them by name, and
    // both writing and reading need the names resolved.
    FaultyTrackTest() {
        std::filesystem::create_directories(folder / "tracks");
        Engine::Resources::SetFolder(folder);
        RaceLayers::Register();
    }
    /// The file of a 20-node track with everything a track file holds, one of each.
    static Json SmallTrack() {
        // Nodes 0 to 19 stand at z = 0 to 57, so the start at z = 6 is node 2 and the finish at z
        // = 51 is node 17.
        const Track t = MakeTrack(Asset(Straight({0, 0, 0}, {0, 0, 3}, 20)));
        t.info->ID = "9-9";
        GameObject& start = t.root->CreateChild("Start");
        start.SetPosition({0, 0, 6});
        start.CreateChild("spawn 0");
        GameObject& finish = t.root->CreateChild("Finish");
        finish.SetPosition({0, 0, 51});
        for (GameObject* o : {&start, &finish}) o->CreateChild("Line").AddComponent<BoxCollider>().SetIsTrigger(true);
        t.info->StartObject = Ref<GameObject>(start);
        t.info->FinishObject = Ref<GameObject>(finish);
        t.info->StartCollider = Ref<Collider>(start.Find("Line")->GetComponent<BoxCollider>());
        t.info->FinishCollider = Ref<Collider>(finish.Find("Line")->GetComponent<BoxCollider>());
        t.info->GetSpawnPos();
        GameObject& signs = t.root->CreateChild("Road Signs");
        signs.CreateChild("Sign").AddComponent<SignRoad>().Sign = SignRoad::RoadSign::Left;
        signs.Child(0).SetPosition({5, 0, 40});
        t.info->RoadSignContainer = Ref<GameObject>(signs);
        GameObject& ground = t.root->CreateChild("Road");
        ground.SetLayer(RaceLayers::Road);
        auto mesh = std::make_shared<Mesh>();
        // Four vertices make two triangles, so valid vertex indices are 0 to 3. The faulty cases
        // rely on this.
        mesh->SetVertices({{-5, 0, 0}, {-5, 0, 60}, {5, 0, 0}, {5, 0, 60}});
        mesh->SetTriangles({0, 1, 2, 2, 1, 3});
        ground.AddComponent<MeshCollider>().SetSharedMesh(mesh);
        t.root->CreateChild("Path").AddComponent<SmoothPath>().SetWaypoints({{{0, 4, 0}}, {{0, 4, 10}}, {{0, 4, 20}}});
        t.graph->CalculateSignRoadData();
        // Must come before the next line, which dereferences the finish node that ReCalculate
        // finds.
        t.info->ReCalculate();
        t.graph->CalculateLengthToFinish(*t.info->FinishNodeInfor);
        Json file = TrackFile::Write(*t.info);
        // The Json is a value of its own, so the scene objects can go at once; otherwise this
        // track would remain beside the ones a test loads.
        DestroyNow(*t.root);
        return file;
    }
    // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so
    // the text is on disk before the loader is called.
    void Write(const std::string& text) { std::ofstream(folder / "tracks" / "faulty.track.json") << text; }
    // Must be declared before folder, which is initialised from its path; members are initialised
    // in order of declaration.
    Engine::Testing::TempFolder temp;
    const std::filesystem::path folder = temp.path;
};

}  // namespace

TEST_F(FaultyTrackTest, AMissingCorruptOrOutOfRangeFileIsLoggedAndGivesNoTemplate) {
    const Json good = SmallTrack();
    struct Case {
        const char* what;
        // Makes the file's text when the case runs; a null function means that no file is written.
        std::function<std::string()> text;
        const char* says;
    };
    // Returns a function that edits its own copy of the good file, so each edited case has a
    // single fault and none carries over to the next. The edit is captured by value because the
    // function outlives this call.
    const auto edited = [&](std::function<void(Json&)> edit) {
        return [good, edit] {
            Json j = good;
            edit(j);
            return j.dump();
        };
    };
    // The good file has 20 nodes, one sign and four vertices, so 20, 1 and 4 are the first indices
    // outside their lists. The number 4294967296 is 2^32, which would become 0 if cut to 32 bits,
    // so it must be refused before narrowing.
    const Case cases[] = {
        {"missing", nullptr, "missing"},
        {"not JSON", [] { return std::string("{\"ID\": \"0-1\", \"Nodes\": ["); }, "faulty"},
        {"a next node outside the list", edited([](Json& j) {
             j["Nodes"][5]["NextNodes"] = {6, 20};
         }),
         "Nodes[5].NextNodes: 20 is outside"},
        {"a previous node below 0", edited([](Json& j) { j["Nodes"][7]["PrevNodes"] = {-1}; }), "Nodes[7].PrevNodes"},
        {"a finish outside the list", edited([](Json& j) { j["FinishNode"] = 9999; }), "FinishNode"},
        {"a checkpoint outside the list", edited([](Json& j) { j["CheckPoints"].push_back(20); }), "CheckPoints"},
        {"a sign outside the list", edited([](Json& j) { j["Nodes"][0]["Sign"] = 1; }), "Nodes[0].Sign"},
        {"a triangle outside its mesh", edited([](Json& j) { j["Meshes"][0]["SubMeshes"][0][4] = 4; }), "Meshes[0].SubMeshes[0]"},
        {"a layer without a number", edited([](Json& j) { j["Meshes"][0]["Layer"] = "Nowhere"; }), "Meshes[0]: layer 'Nowhere'"},
        {"normals that do not match", edited([](Json& j) {
             // One normal for a mesh of four vertices.
             j["Meshes"][0]["Normals"] = {0, 1, 0};
         }),
         "Meshes[0]"},
        {"no nodes", edited([](Json& j) { j["Nodes"] = Json::array(); }), "Nodes: is empty"},
        {"a node without its links", edited([](Json& j) { j["Nodes"][3].erase("NextNodes"); }), "has no NextNodes"},
        {"a wrong type", edited([](Json& j) { j["Length"] = "long"; }), "Length"},
        {"an index too large for any list", edited([](Json& j) { j["StartNode"] = 4294967296LL; }), "StartNode: is out of range"},
        {"a number too large for a float", edited([](Json& j) { j["Nodes"][2]["Position"][0] = 1e300; }),
         "Nodes[2].Position[0]: is not a finite"},
        {"an asset that does not read", edited([](Json& j) { j["LevelTrack"]["Mode"] = 42; }), "LevelTrack.Mode: 42 is unknown"},
        {"a rotation too long to normalise", edited([](Json& j) {
             // Each component fits in a float, whose limit is about 3.4e38, but its square, 1e76,
             // does not. The length would overflow, so a finite check on the components alone
             // would let this through.
             j["Meshes"][0]["Rotation"] = {1e38, 1e38, 1e38, 1e38};
         }),
         "Meshes[0].Rotation: is too long to be a rotation"},
        {"an asset coordinate too large for a float",
         edited([](Json& j) { j["LevelTrack"]["MainTrack"]["Points"][3]["Position"]["x"] = 1e39; }),
         "LevelTrack.MainTrack.Points[3].Position.x: is not a finite"},
        {"a sub-track start beyond 32 bits", edited([](Json& j) {
             j["LevelTrack"]["SubTrack"] = Json::array({{{"Points", Json::array()}, {"Start", 4294967296LL}, {"End", 9}}});
         }),
         "LevelTrack.SubTrack[0].Start: is out of range"},
        {"a sub-track end outside the nodes", edited([](Json& j) {
             // Node indices run from 0 to 19, so an end of 20 is one past the last.
             j["LevelTrack"]["SubTrack"] = Json::array({{{"Points", Json::array()}, {"Start", 3}, {"End", 20}}});
         }),
         "LevelTrack.SubTrack[0].End: 20 is outside the 20 nodes"},
        {"an asset flag of a wrong type", edited([](Json& j) { j["LevelTrack"]["IsLoop"] = 1; }),
         "LevelTrack.IsLoop: is not true or false"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the case before, so that a case without text really finds none.
        std::filesystem::remove(folder / "tracks" / "faulty.track.json");
        if (c.text) Write(c.text());
        // A path of its own for each case, so that no result depends on an earlier registration.
        const std::string path = "Tracks/Faulty/Track " + std::to_string(n++);
        Engine::LogCapture log;
        EXPECT_FALSE(TrackTemplates::Register(path, "tracks/faulty.track.json"));
        EXPECT_FALSE(Templates::IsRegistered(path));
        const auto& entries = log.Entries();
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                                [&](const Engine::LogEntry& e) {
                                    // One and the same entry must be an error, state the fault and
                                    // name the file; pieces spread over several entries do not
                                    // count.
                                    return e.level == LogLevel::Error && e.text.find(c.says) != std::string::npos &&
                                           e.text.find("faulty.track.json") != std::string::npos;
                                }))
            << "one error names the file and the fault: " << (entries.empty() ? "" : entries.front().text);
        EXPECT_TRUE(log.Has(LogLevel::Error, path + " has no template"));
        EXPECT_EQ(Templates::Instantiate(path), nullptr);
    }
    // The counterpart to the faults: the unedited file must be accepted, which shows that the
    // cases fail because of their edits and not because of the small track itself.
    Write(good.dump());
    EXPECT_TRUE(TrackTemplates::Register("Tracks/Faulty/Good", "tracks/faulty.track.json"));
    GameObject* track = Templates::Instantiate("Tracks/Faulty/Good");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(JsonDifference(TrackFile::Write(*track->GetComponent<TrackInfor>()), good, 2e-4), "")
        << "a file reads back as it was written";
}

TEST_F(FaultyTrackTest, ATrackRegisteredForFirstUseIsReadThenAndAFaultyFileIsRefusedThenWithTheSameErrors) {
    const Json good = SmallTrack();
    struct Case {
        const char* what;
        std::string text;  // "" : no file
    };
    Json outside = good;
    outside["Nodes"][5]["NextNodes"] = {6, 20};
    const Case cases[] = {
        {"missing", ""}, {"not JSON", "{\"ID\": \"0-1\", \"Nodes\": ["}, {"a next node outside the list", outside.dump()}};
    // Keeps the text of the error entries in the order they were logged, so two ways of loading
    // can be compared as lists.
    const auto errors = [](const Engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const Engine::LogEntry& e : log.Entries())
            if (e.level == LogLevel::Error) out.push_back(e.text);
        return out;
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder / "tracks" / "faulty.track.json");
        if (!c.text.empty()) Write(c.text);
        const std::string path = "Tracks/Faulty/Track " + std::to_string(n++);
        // Holds the errors of an immediate registration as the yardstick for the deferred one. The
        // inner block ends the first capture before the second begins, so their entries stay
        // apart.
        std::vector<std::string> today;
        {
            Engine::LogCapture log;
            EXPECT_FALSE(TrackTemplates::Register(path, "tracks/faulty.track.json"));
            today = errors(log);
        }
        // Without this, two empty lists would count as the same errors.
        ASSERT_FALSE(today.empty());
        Engine::LogCapture log;
        TrackTemplates::RegisterOnFirstUse(path, "tracks/faulty.track.json");
        // The path counts as registered although its file is missing or faulty, since nothing has
        // looked at it yet.
        EXPECT_TRUE(Templates::IsRegistered(path));
        EXPECT_TRUE(errors(log).empty()) << "nothing is read before the first use";
        // This first use reads the file, finds the fault and withdraws the registration.
        EXPECT_EQ(Templates::Instantiate(path), nullptr);
        EXPECT_EQ(errors(log), today);
        EXPECT_FALSE(Templates::IsRegistered(path)) << "the path has no template from then on";
    }
    // The file is read at the first use, not at the registration.
    std::filesystem::remove(folder / "tracks" / "faulty.track.json");
    // Registered while there is no file at all; the file is written only afterwards, so the
    // success below proves when it is read.
    TrackTemplates::RegisterOnFirstUse("Tracks/Faulty/Good", "tracks/faulty.track.json");
    Write(good.dump());
    GameObject* track = Templates::Instantiate("Tracks/Faulty/Good");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(JsonDifference(TrackFile::Write(*track->GetComponent<TrackInfor>()), good, 2e-4), "");
    // Reset comes first and the file is then removed, so the next Instantiate has to build the
    // template anew without anything on disk to read.
    Templates::Reset();
    std::filesystem::remove(folder / "tracks" / "faulty.track.json");
    EXPECT_NE(Templates::Instantiate("Tracks/Faulty/Good"), nullptr) << "a template built again keeps the track it read";
}
