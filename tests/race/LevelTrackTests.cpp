// The track asset's JSON form.
#include <gtest/gtest.h>

#include "race/LevelTrack.h"

using namespace Vexor::Drivora2;
using Engine::Json;

// Fills a track, writes it, reads it back and compares the two JSON forms. A field that is saved
// but not read back shows as a difference.
TEST(LevelTrackTest, JsonIsKeyedByTheFieldNamesAndReadsBackWhole) {
    LevelTrack track;
    track.MainTrack->Points = {{{1, 2, 3}, {0, 0, 1}, {0, 1, 0}}};
    track.MainTrack->FinishPoints = {{{4, 5, 6}, {1, 0, 0}, {0, 1, 0}}};
    // The sub-track's Parent is left unset here, so the link checked at the end must come from
    // FromJson.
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
    // The order of the keys counts as well as their names. IsRain was not touched above and is
    // still written, and "AddtiveChapters" must keep this spelling to match the saved form.
    EXPECT_EQ(keys, (std::vector<std::string>{"MainTrack", "SubTrack", "Mode", "Length", "IsLoop", "LoopCount", "IsRain", "IsSnow",
                                              "AddtiveChapters"}));
    EXPECT_EQ(j["MainTrack"]["Points"][0]["Position"], (Json{{"x", 1.0f}, {"y", 2.0f}, {"z", 3.0f}}));
    EXPECT_EQ(j["SubTrack"][0]["Start"], 3);
    // The mode is stored as its number, so reordering the enum would change the meaning of saved
    // tracks.
    EXPECT_EQ(j["Mode"], 2);

    const auto back = LevelTrack::FromJson(j);
    EXPECT_EQ(back->ToJson(), j);
    ASSERT_EQ(back->SubTrack.size(), 1u);
    // Parent is a weak pointer and has to be locked before it can be compared.
    EXPECT_EQ(back->SubTrack[0]->Parent.lock(), back->MainTrack);
    EXPECT_EQ(back->MainTrack->Start, -1);
}

// A missing key is accepted, but a key with an unusable value must throw.
TEST(LevelTrackTest, MissingKeysKeepTheirDefaultsAndWrongTypesAreRefused) {
    const auto empty = LevelTrack::FromJson(Json::object());
    EXPECT_TRUE(empty->MainTrack->Points.empty());
    EXPECT_EQ(empty->MainTrack->End, -1);
    EXPECT_EQ(empty->Mode, RacingTrackMode::Normal);
    EXPECT_EQ(empty->GetMode(), RacingTrackMode::Normal);
    // Until SetMode is called, GetMode answers the stored Mode; afterwards it answers the mode
    // that was set.
    empty->SetMode(RacingTrackMode::Boss);
    EXPECT_EQ(empty->GetMode(), RacingTrackMode::Boss);
    EXPECT_FALSE(empty->ToJson().contains("curMode")) << "the coming race's mode is not saved";

    // In turn: an unknown mode number, text for a number, an object for a list, a number for a
    // list, and a list at the root.
    for (const char* text :
         {R"({"Mode": 7})", R"({"LoopCount": "three"})", R"({"SubTrack": {}})", R"({"MainTrack": {"Points": 5}})", R"([1, 2])"})
        EXPECT_ANY_THROW(LevelTrack::FromJson(Json::parse(text))) << text;
}
