// The track asset's JSON form.
#include <gtest/gtest.h>

#include <stdexcept>

#include "race/track/LevelTrack.h"

using namespace Vexor::Drivora2;
using Engine::Json;

// Fixes the saved form of a track, from the key names and their order to the wording of read
// errors. This test writes a filled track, inspects the JSON, then reads it back and writes it
// again; the next one starts from an empty object for the defaults and feeds FromJson faulty
// documents, each of which must throw std::invalid_argument with the path to the fault.
TEST(LevelTrackTest, JsonIsKeyedByTheFieldNamesAndReadsBackWhole) {
    LevelTrack track;
    // A new track already owns its MainTrack, while sub-tracks have to be created and added.
    track.MainTrack->Points = {{{1, 2, 3}, {0, 0, 1}, {0, 1, 0}}};
    track.MainTrack->FinishPoints = {{{4, 5, 6}, {1, 0, 0}, {0, 1, 0}}};
    auto sub = std::make_shared<RaceTrack>();
    sub->Points = {{{7, 8, 9}, {0, 0, -1}, {0, 1, 0}}};
    sub->Start = 3;
    sub->End = 9;
    track.SubTrack.push_back(sub);
    track.Mode = RacingTrackMode::Knockout;
    track.Length = 1800.5f;
    track.IsLoop = true;
    track.LoopCount = 3;
    track.IsSnow = true;
    track.AddtiveChapters = {2, 4};

    const Json j = track.ToJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    // Compared as a list, so the order of the keys counts as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"MainTrack", "SubTrack", "Mode", "Length", "IsLoop", "LoopCount", "IsRain", "IsSnow",
                                              "AddtiveChapters"}));
    EXPECT_EQ(j["MainTrack"]["Points"][0]["Position"], (Json{{"x", 1.0f}, {"y", 2.0f}, {"z", 3.0f}}));
    EXPECT_EQ(j["SubTrack"][0]["Start"], 3);
    EXPECT_EQ(j["Mode"], 2);

    const auto back = LevelTrack::FromJson(j);
    EXPECT_EQ(back->ToJson(), j);
    ASSERT_EQ(back->SubTrack.size(), 1u);
    // The sub-track was written without a parent being set; reading links it to the main track
    // that was read with it.
    EXPECT_EQ(back->SubTrack[0]->Parent.lock(), back->MainTrack);
    EXPECT_EQ(back->MainTrack->Start, -1);
}

TEST(LevelTrackTest, MissingKeysKeepTheirDefaultsAndWrongTypesAreRefused) {
    const auto empty = LevelTrack::FromJson(Json::object());
    EXPECT_TRUE(empty->MainTrack->Points.empty());
    EXPECT_EQ(empty->MainTrack->End, -1);
    EXPECT_EQ(empty->Mode, RacingTrackMode::Normal);
    EXPECT_EQ(empty->GetMode(), RacingTrackMode::Normal);
    empty->SetMode(RacingTrackMode::Boss);
    EXPECT_EQ(empty->GetMode(), RacingTrackMode::Boss);
    EXPECT_FALSE(empty->ToJson().contains("curMode")) << "the coming race's mode is not saved";

    const struct {
        const char* text;
        const char* says;
    } faults[] = {
        {R"({"Mode": 7})", "LevelTrack.Mode: 7 is unknown"},
        {R"({"LoopCount": "three"})", "LevelTrack.LoopCount: is not an integer"},
        {R"({"SubTrack": {}})", "LevelTrack.SubTrack: is not a list"},
        {R"({"MainTrack": {"Points": 5}})", "LevelTrack.MainTrack.Points: is not a list"},
        {R"([1, 2])", "LevelTrack: is not an object"},
        {R"({"MainTrack": {"FinishPoints": [{}, {"Up": {"y": 1e39}}]}})",
         "LevelTrack.MainTrack.FinishPoints[1].Up.y: is not a finite number"},
        {R"({"MainTrack": {"Points": [{"Position": [1, 2, 3]}]}})", "LevelTrack.MainTrack.Points[0].Position: is not an object"},
        {R"({"SubTrack": [{"Start": 4294967296}]})", "LevelTrack.SubTrack[0].Start: is out of range"},
        {R"({"SubTrack": [{}, {"End": -2}]})", "LevelTrack.SubTrack[1].End: -2 is below -1"},
        {R"({"Length": 1e39})", "LevelTrack.Length: is not a finite number"},
        {R"({"AddtiveChapters": [1, 2.5]})", "LevelTrack.AddtiveChapters[1]: is not an integer"},
    };
    // The table covers limits as well as wrong types: 1e39 is a valid double but exceeds the float
    // range, 4294967296 is 2^32 and would become 0 if cut to 32 bits, and -2 lies just below the
    // permitted -1. List positions in the paths count from zero, so the empty first entry is
    // accepted and the fault is reported at [1].
    for (const auto& f : faults) {
        SCOPED_TRACE(f.text);
        try {
            LevelTrack::FromJson(Json::parse(f.text));
            ADD_FAILURE() << "read";
        } catch (const std::invalid_argument& e) {
            // The expected text has to stand at the very start of the message; more may follow it.
            EXPECT_EQ(std::string(e.what()).find(f.says), 0u) << e.what();
        }
    }
}
