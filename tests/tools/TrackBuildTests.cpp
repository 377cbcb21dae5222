// The track export: the built-in tracks rebuild into their committed files, and a network that
// cannot be built fails naming its track.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/platform/DataFiles.h"
#include "race/track/TrackFile.h"
#include "tests/engine/EngineFixture.h"
#include "tests/race/track/JsonNear.h"
#include "tools/TrackExporter.h"

using Engine::Json;
using Vexor::Drivora2::TrackExporter;
using Vexor::Drivora2::TrackFile;

namespace {

class TrackBuildTest : public EngineTest {
protected:
    static Json Read(const std::string& name) {
        const auto text = Engine::DataFiles::ReadFile(std::filesystem::path(DRIVORA_CONTENT_DIR) / "tracks" / name);
        EXPECT_TRUE(text.has_value()) << name;
        return text ? Json::parse(*text) : Json();
    }
};

}  // namespace

TEST_F(TrackBuildTest, TheBuiltInTracksRebuildIntoTheirCommittedFiles) {
    for (const char* id : {"0-0", "0-1"}) {
        SCOPED_TRACE(id);
        const auto began = std::chrono::steady_clock::now();
        const Json built = TrackExporter::Build(Read(std::string(id) + ".road.json"));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 20.0);
        EXPECT_EQ(JsonDifference(built, Read(std::string(id) + ".track.json"), 1e-3), "")
            << "run drivora-tracks to rebuild the track files";
        EXPECT_EQ(Json::parse(TrackFile::Text(built)), built) << "the file's text reads back as the built track";
    }
    EXPECT_EQ(Engine::GameObject::Create("Probe").GetScene().RootCount(), 1) << "the authoring objects are gone";
}

TEST_F(TrackBuildTest, ANetworkThatCannotBeBuiltFailsNamingItsTrack) {
    Json network = Read("0-1.road.json");
    network["ID"] = "7-3";
    network["Track"]["Nodes"][1]["Cross"] = "Nowhere";
    try {
        TrackExporter::Build(network);
        ADD_FAILURE() << "built";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("track 7-3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos) << e.what();
    }
    network = Read("0-0.road.json");
    network["Track"]["Nodes"] = Json::array();
    EXPECT_THROW(TrackExporter::Build(network), std::runtime_error);
    EXPECT_EQ(Engine::GameObject::Create("Probe").GetScene().RootCount(), 1) << "nothing is left behind";
}

TEST_F(TrackBuildTest, SubPolylinesJoinTheMainRouteNodesNearestTheirEnds) {
    const Json built = TrackExporter::Build(Read("0-1.road.json"));
    const Json& sub = built["LevelTrack"]["SubTrack"][0];
    const Json& nodes = built["Nodes"];
    const int start = sub["Start"], end = sub["End"];
    // The sub-track leaves at the point where the first line ends and rejoins where the third begins.
    EXPECT_EQ(nodes[start]["Position"], Json::array({0.0, 0.0, 300.0}));
    EXPECT_EQ(nodes[end]["Position"], Json::array({0.0, 0.0, 720.0}));
    EXPECT_EQ(nodes[start]["NextNodes"].size(), 2u);
    EXPECT_EQ(nodes[end]["PrevNodes"].size(), 2u);
    // The main road runs along x = 0 and is 9 m wide: the sub-track has no point on it or beside it.
    for (const Json& p : sub["Points"]) {
        const Json& at = p["Position"];
        EXPECT_GT(std::fabs(at["x"].get<double>()), 9.0) << at.dump();
    }
}
