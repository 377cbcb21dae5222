// The room records' JSON forms and the binary forms of a car look and a driver.
#include <gtest/gtest.h>

#include <string>

#include "multiplayer/LookObjects.h"
#include "multiplayer/RoomRecords.h"
#include "netformat/ByteArray.h"

using namespace Vexor::Drivora2;
using TQNetwork::Entities::Data::ByteArray;

// Checks that room records and look objects survive their text and binary forms, and what a reader
// gets when keys are absent, unknown or of the wrong type. The record tests compare exact JSON, so
// the order and spelling of the keys are pinned too. The look tests pack a struct into an
// NWObject, turn it into bytes, read those back and unpack them into a second struct. Every test
// builds its own values, so they can run in any order.
TEST(RoomRecords, NewRecordsWriteEveryKeyInOrderWithNullsForMissingTextsAndObjects) {
    EXPECT_EQ(DataGameNetwork{}.toJson(),
              R"({"userName":null,"carID":0,"poseID":0,"uid":null,"cup":0,"top":0,"stt":0,"MMR":0,"avatar":0,)"
              R"("CarCustomize":null,"CharacterData":null,"isReadyJoinGame":false,"isHost":false,"isSpectator":false,)"
              R"("isSuccessLoadGame":false,"isChangedInGameScene":false,"isSuccessLoadIntroMap":false,"isSuccessLoadIntroCar":false})");
    // loopCount starts at 1 while the other numbers start at 0, so a new track record already has
    // one lap.
    EXPECT_EQ(TrackDataNetwork{}.toJson(), R"({"chapterIndex":0,"raceIndex":0,"trackMode":0,"loopCount":1,"totalPlayer":0})");
}

TEST(RoomRecords, ARoundTripKeepsTheSharedFieldsAndZeroesTheLocalOnes) {
    DataGameNetwork record;
    record.userName = "Ann";
    record.uid = "u-1";
    // 1099511627776 needs more than 32 bits, so a reader that narrowed the id would make the
    // second text differ from the first.
    record.carID = std::int64_t{1} << 40;
    record.stt = 7;
    record.MMR = -3;
    record.isHost = true;
    record.CarCustomize = UserCarCustomize{1, 2, 3, 4, 5, 6, 7, "{\"v\":1}"};
    record.CharacterData = UserGender{EGender::Male, 9, 10, 11, {12, 13}};
    // None of these four fields has a key in the JSON, so they get non-default values here to show
    // that reading brings back the defaults.
    record.nitroTime = 4;
    record.positionEndGame = 2;
    record.timeEndGame = 61.5f;
    record.isShadow = true;
    const std::string text = record.toJson();
    // The decal is itself JSON text, yet it must be written as a string with escaped quotes and
    // not as a nested object.
    EXPECT_NE(text.find(R"("CarCustomize":{"PaintId":1,"PaintHoodId":2,"PaintRoofId":3,"PatternId":4,"RimId":5,"RimColorId":6,)"
                        R"("WingId":7,"Decal":"{\"v\":1}"})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("CharacterData":{"Gender":1,"PoseId":9,"FaceId":10,"SkinId":11,"ArrClothes":[12,13]})"), std::string::npos)
        << text;
    const DataGameNetwork back = DataGameNetwork::DeserializeObject(text);
    EXPECT_EQ(back.toJson(), text);
    EXPECT_EQ(back.nitroTime, 0);
    EXPECT_EQ(back.positionEndGame, 0);
    EXPECT_EQ(back.timeEndGame, 0.0f);
    EXPECT_FALSE(back.isShadow);
}

TEST(RoomRecords, ReadingFillsOnlyTheKeysPresent) {
    const DataGameNetwork record = DataGameNetwork::DeserializeObject(R"({"userName":"Bo","isSpectator":true,"extra":[1]})");
    EXPECT_EQ(record.userName, "Bo");
    EXPECT_TRUE(record.isSpectator);
    EXPECT_FALSE(record.CarCustomize.has_value());  // no car look
    EXPECT_FALSE(record.uid.has_value());
    const TrackDataNetwork track = TrackDataNetwork::DeserializeObject(R"({"trackMode":2,"totalPlayer":4})");
    EXPECT_EQ(track.trackMode, RacingTrackMode::Knockout);
    // An absent loopCount keeps its starting value of 1 and does not drop to 0.
    EXPECT_EQ(track.loopCount, 1);
    EXPECT_EQ(track.totalPlayer, 4);
    // A number outside the range of stt throws and is not wrapped into a smaller one.
    EXPECT_ANY_THROW(DataGameNetwork::DeserializeObject(R"({"stt":300})"));
    EXPECT_ANY_THROW(TrackDataNetwork::DeserializeObject(R"({"loopCount":"two"})"));
}

TEST(RoomRecords, ARoomListEntryWithoutAPasswordIsOpen) {
    using Vexor::Utilities::JsonWrapper;
    EXPECT_TRUE(JsonWrapper::DeserializeObject<DTORoomInfo>(R"({"roomId":"r","maxPlayer":4})").IsOpen());
    EXPECT_TRUE(JsonWrapper::DeserializeObject<DTORoomInfo>(R"({"roomId":"r","password":""})").IsOpen());
    EXPECT_FALSE(JsonWrapper::DeserializeObject<DTORoomInfo>(R"({"roomId":"r","password":"x"})").IsOpen());
}

TEST(LookObjects, ALookAndADriverRoundTripThroughTheBinaryForm) {
    // 70000 exceeds 65535, the most a 16-bit length can express, so the decal needs a wider length
    // in the binary form. The -1 checks that the sign of an id survives.
    const UserCarCustomize look{-1, 2, 3, 4, 5, 6, 7, std::string(70000, 'd')};
    UserCarCustomize lookBack;
    UnpackCarLook(*NWObject::NewFromBinaryData(CarLookToNWObject(look)->ToBinary()), lookBack);
    EXPECT_EQ(lookBack, look);
    EXPECT_EQ(CarLookToNWObject(look)->GetKeys(), (std::vector<std::string>{"pid", "hid", "rfid", "ptid", "rid", "rcid", "wid", "dc"}));

    const UserGender driver{EGender::Male, 5, 6, 7, {100, 200}};
    UserGender driverBack;
    // The source driver has poseId 5. Finding 5 here afterwards would mean the pose was carried,
    // and 0 that unpacking had reset it.
    driverBack.poseId = 42;
    UnpackGender(*NWObject::NewFromBinaryData(GenderToNWObject(driver)->ToBinary()), driverBack);
    EXPECT_EQ(driverBack.gender, EGender::Male);
    EXPECT_EQ(driverBack.faceId, 6);
    EXPECT_EQ(driverBack.skinId, 7);
    EXPECT_EQ(driverBack.arrClothes, (std::vector<std::int64_t>{100, 200}));
    EXPECT_EQ(driverBack.poseId, 42);  // not carried
    EXPECT_EQ(GenderToNWObject(driver)->GetKeys(), (std::vector<std::string>{"gd", "fid", "sid", "lc"}));
}

TEST(LookObjects, AbsentKeysReadAsZeroAndAWrongTypeChangesNothing) {
    auto only = NWObject::NewInstance();
    only->PutLong("pid", 9);
    UserCarCustomize look;
    // Stale text is put in first, because an absent "dc" must clear the old decal and not leave it
    // in place.
    look.decal = "old";
    UnpackCarLook(*only, look);
    EXPECT_EQ(look, (UserCarCustomize{9, 0, 0, 0, 0, 0, 0, ""}));

    auto wrong = NWObject::NewInstance();
    wrong->PutLong("pid", 1);
    // "pid" is valid and "wid" is not. If fields were stored as they were read, paintId could
    // already be 1 when the exception comes; the 9 from the unpack above must remain.
    wrong->PutUtfString("wid", "x");
    EXPECT_ANY_THROW(UnpackCarLook(*wrong, look));
    EXPECT_EQ(look.paintId, 9);

    UserGender driver{EGender::Male, 1, 2, 3, {4}};
    UnpackGender(*NWObject::NewInstance(), driver);
    // An absent "gd" gives Female, so the Male set beforehand is overwritten.
    EXPECT_EQ(driver.gender, EGender::Female);
    EXPECT_TRUE(driver.arrClothes.empty());
}
