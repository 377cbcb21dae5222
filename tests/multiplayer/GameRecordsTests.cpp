// Recorded runs: their JSON text, their gzip form, and the ranking points of a ghost race.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/common/JsonFields.h"
#include "multiplayer/GameRecords.h"

using namespace Vexor::Drivora2;

namespace {

// Builds a record whose two frames set different fields: the first has throttle and position, the
// later one steering, rotation and both flags. Each frame therefore also shows the defaults of
// what the other one sets.
M_GameRecord TwoFrameRecord() {
    M_GameRecord record;
    record.chapterIndex = 2;
    record.trackIndex = 5;
    record.dataPlayer.userName = "Ann";
    record.dataPlayer.uid = "u-1";
    M_PlayerRecord first;
    first.Accel = 1.0f;
    first.Position = {1.5f, 0.0f, -2.0f};
    M_PlayerRecord later;
    later.Steer = -0.25f;
    later.Rotate = {0.0f, 0.5f, 0.0f, 0.5f};
    later.useNitro = true;
    later.useDrift = true;
    record.frameData.dic[0] = first;
    // The steps 0 and 12 leave a gap, which shows that frames are keyed by step number and not
    // stored as a list.
    record.frameData.dic[12] = later;
    return record;
}

}  // namespace

TEST(GameRecords, ATwoFrameRecordWritesItsFieldsInOrderAndStepNumbersInDecimal) {
    const std::string text = TwoFrameRecord().toJson();
    // The text is compared as a whole, so field order counts too. Whole floats keep their decimal
    // part (1.0), an absent look or character is written as null, and an unset rotation has w 1.
    EXPECT_EQ(text, R"({"chapterIndex":2,"trackIndex":5,"dataPlayer":{"userName":"Ann","carID":0,"poseID":0,"uid":"u-1","cup":0,"top":0,)"
                    R"("stt":0,"MMR":0,"avatar":0,"CarCustomize":null,"CharacterData":null,"isReadyJoinGame":false,"isHost":false,)"
                    R"("isSpectator":false,"isSuccessLoadGame":false,"isChangedInGameScene":false,"isSuccessLoadIntroMap":false,)"
                    R"("isSuccessLoadIntroCar":false},"frameData":{"dic":{)"
                    R"("0":{"Accel":1.0,"Steer":0.0,"Position":{"x":1.5,"y":0.0,"z":-2.0},"Rotate":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
                    R"("useNitro":false,"useDrift":false},)"
                    R"("12":{"Accel":0.0,"Steer":-0.25,"Position":{"x":0.0,"y":0.0,"z":0.0},"Rotate":{"x":0.0,"y":0.5,"z":0.0,"w":0.5},)"
                    R"("useNitro":true,"useDrift":true}}}})");

    const M_GameRecord back = M_GameRecord::DeserializeObject(text);
    // Writing the parsed record again and comparing the texts covers every written field without
    // listing them.
    EXPECT_EQ(back.toJson(), text);
    ASSERT_EQ(back.frameData.dic.size(), 2u);
    EXPECT_TRUE(back.frameData.dic.at(12).useNitro);
}

TEST(GameRecords, AStepNumberThatIsNotAnIntegerIsRefused) {
    // Each key fails for its own reason: no digits, a rest after the digits ("1.5" and "7 "),
    // nothing at all, and a value too large for a 32-bit integer. A parser that stops at the first
    // odd character would take "1.5" as 1 and "7 " as 7.
    for (const char* key : {"x", "1.5", "", "99999999999", "7 "}) {
        const std::string text = std::string(R"({"frameData":{"dic":{")") + key + R"(":{}}}})";
        EXPECT_THROW(M_GameRecord::DeserializeObject(text), JsonFieldError) << key;
    }
    // A negative step is a valid integer. The text also shows that fields left out of a record or
    // a frame raise no error.
    EXPECT_EQ(M_GameRecord::DeserializeObject(R"({"frameData":{"dic":{"-3":{"Accel":0.5}}}})").frameData.dic.at(-3).Accel, 0.5f);
}

TEST(GameRecords, ZipThenUnzipGivesTheTextBackAndTheStreamIsGzip) {
    // The inputs cover multi-byte UTF-8, an empty text, and a real record.
    for (const std::string& text : {std::string("Đường đua 🏁"), std::string(), TwoFrameRecord().toJson()}) {
        const std::vector<std::uint8_t> bytes = ExtensionRecordReplay::Zip(text);
        // A gzip stream has at least a 10-byte header and an 8-byte trailer, so even the empty
        // text gives 18 bytes or more. The two bytes checked next are the format's fixed
        // signature.
        ASSERT_GE(bytes.size(), 18u);
        EXPECT_EQ(bytes[0], 0x1f);
        EXPECT_EQ(bytes[1], 0x8b);
        EXPECT_EQ(ExtensionRecordReplay::Unzip(bytes), text);
    }
}

TEST(GameRecords, UnzipRaisesTheDecompressorsErrorForBadOrOversizedStreams) {
    const std::vector<std::uint8_t> notGzip = {'n', 'o', 't', ' ', 'g', 'z', 'i', 'p'};
    EXPECT_THROW(ExtensionRecordReplay::Unzip(notGzip), GzipError);
    EXPECT_THROW(ExtensionRecordReplay::Unzip({}), GzipError);
    std::vector<std::uint8_t> cut = ExtensionRecordReplay::Zip("a record that is cut short");
    // The last four bytes of a gzip stream hold the length of the unpacked text. Cutting them
    // leaves the compressed data whole, so the error must come from the incomplete trailer and not
    // from missing text.
    cut.resize(cut.size() - 4);
    EXPECT_THROW(ExtensionRecordReplay::Unzip(cut), GzipError);
    // The second argument limits the unpacked size and includes its own value: 1000 characters
    // pass with a limit of 1000 and raise the error with 999.
    const std::vector<std::uint8_t> big = ExtensionRecordReplay::Zip(std::string(1000, 'a'));
    EXPECT_THROW(ExtensionRecordReplay::Unzip(big, 999), GzipError);
    EXPECT_EQ(ExtensionRecordReplay::Unzip(big, 1000).size(), 1000u);
}

TEST(GameRecords, CopyToCopiesEveryByteAcrossChunkEdges) {
    // The sizes lie one below, on and one above 4096, and 10000 crosses that edge twice and ends
    // in a partial chunk of 1808 bytes. Size 0 must give an empty output.
    for (const std::size_t size : {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097}, std::size_t{10000}}) {
        std::string source(size, '\0');
        // As 31 is odd, any 256 bytes in a row hold each byte value once. Zero bytes and line ends
        // are thus among them and must be copied like the rest.
        for (std::size_t i = 0; i < size; ++i) source[i] = static_cast<char>(i * 31);
        std::istringstream in(source);
        std::ostringstream out;
        ExtensionRecordReplay::CopyTo(in, out);
        EXPECT_EQ(out.str(), source) << size;
    }
}

TEST(GameRecords, RankingPointsFollowTheTableByCarCount) {
    // Rows: car count 0..6; columns: places 0..6.
    const int expected[7][7] = {
        {0, 0, 0, 0, 0, 0, 0},     {2, 2, 2, 2, 2, 2, 2},     {-2, 2, -2, -2, -2, -2, -2}, {-2, 3, 2, -2, -2, -2, -2},
        {-2, 3, 2, 1, -2, -2, -2}, {-2, 3, 2, 1, -1, -2, -2}, {-2, 3, 2, 1, -1, -2, -2},
    };
    // The table is indexed by car count first, while the function takes the place first. Place 4
    // costs 2 points among four cars, where it is last, but 1 point among five: expected[4][4] is
    // -2 and expected[5][4] is -1.
    for (int n = 0; n < 7; ++n)
        for (int place = 0; place < 7; ++place) EXPECT_EQ(ShadowRaceScore(place, n), expected[n][place]) << "n " << n << " place " << place;
    // A negative place scores like place 0 in a race of three, so an unranked car gets the loser's
    // points.
    EXPECT_EQ(ShadowRaceScore(-1, 3), -2);
}

TEST(GameRecords, FramesAndTimesConvertAtThirtyPerSecond) {
    EXPECT_EQ(FrameToTime(0), 0);
    // Whole seconds are cut, not rounded: 29 / 30 gives 0, and 95 / 30 gives 3.
    EXPECT_EQ(FrameToTime(29), 0);
    EXPECT_EQ(FrameToTime(30), 1);
    EXPECT_EQ(FrameToTime(95), 3);
    EXPECT_EQ(TimeToFrame(0.0f), 0);
    EXPECT_EQ(TimeToFrame(1.0f), 30);
    // Frames are cut as well: 0.049 * 30 is 1.47 and gives 1, and 2.99 * 30 is 89.7 and gives 89,
    // not 90.
    EXPECT_EQ(TimeToFrame(0.049f), 1);
    EXPECT_EQ(TimeToFrame(2.99f), 89);
}

TEST(GameRecords, AMaterialTurnsSeeThroughAndBackWithItsColoursAlpha) {
    Engine::Material material("Body");
    material.SetColor("_BaseColor", Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Only the colour's alpha takes the given value; red, green and blue must stay as set above.
    ExtensionRecordReplay::ChangeMaterialTransparency(material, true, 0.3f);
    EXPECT_EQ(material.renderQueue, 3000);
    EXPECT_FALSE(material.castShadows);
    EXPECT_EQ(material.GetFloat("_ZWrite"), 0.0f);
    EXPECT_EQ(material.GetFloat("_SrcBlend"), 5.0f);
    EXPECT_EQ(material.GetFloat("_DstBlend"), 10.0f);
    EXPECT_EQ(material.GetColor("_BaseColor"), Engine::Color(0.2f, 0.4f, 0.6f, 0.3f));

    // The same material is turned back, so each property changed by the first call has to be
    // written again by the second. One left out would keep its see-through value here.
    ExtensionRecordReplay::ChangeMaterialTransparency(material, false, 1.0f);
    EXPECT_EQ(material.renderQueue, -1);
    EXPECT_TRUE(material.castShadows);
    EXPECT_EQ(material.GetFloat("_ZWrite"), 1.0f);
    EXPECT_EQ(material.GetFloat("_DstBlend"), 0.0f);
    EXPECT_EQ(material.GetColor("_BaseColor").a, 1.0f);

    // This material never had a base colour set, and the result is white with the given alpha.
    Engine::Material plain;
    ExtensionRecordReplay::ChangeMaterialTransparency(plain, true, 0.5f);
    EXPECT_EQ(plain.GetColor("_BaseColor"), Engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
}
