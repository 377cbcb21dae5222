/*
 * Runs one call for each row of a table of backend operations and compares the exact text the test
 * server received with the text written in the row. Local state is filled in first, because many
 * bodies take values from the profile, garage, character or item database and not from the call's
 * arguments. The calls then run in table order with no wait between them, and some rows change the
 * session or the location for the rows after them. Only when every event has arrived are the
 * bodies and the number of sends checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/connection/WSLog.h"
#include "backend/facades/WSCar.h"
#include "backend/facades/WSCharacter.h"
#include "backend/facades/WSCheckpointLeaderboard.h"
#include "backend/facades/WSDailyQuest.h"
#include "backend/facades/WSEvents.h"
#include "backend/facades/WSGC.h"
#include "backend/facades/WSGameLevel.h"
#include "backend/facades/WSInventory.h"
#include "backend/facades/WSLeaderBoard.h"
#include "backend/facades/WSMail.h"
#include "backend/facades/WSMatch.h"
#include "backend/facades/WSServer.h"
#include "backend/facades/WSSignIn.h"
#include "backend/facades/WSUser.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using namespace OtherModules::Inventory;

namespace {
// An empty component is enough here, since WSServer::ListServer is simply given one as its first
// argument and the getServer row expects no body from it.
class ServerHost : public Engine::Component {};
}  // namespace

// The comparison is on text, so the spelling and order of the keys count as well as their values.
// Operations differ in this: the user is sent as userId, userID, uid or id depending on the event,
// and a change from one to another fails the row.
TEST_F(FacadeTest, EveryOperationSendsItsEventWithItsBody) {
    // The customize rows are not given a car id, and the 5 in their bodies comes from here. The
    // selectCar row asks for car 9, yet the rows after it still expect 5, so sending the request
    // must not change the local selection.
    Profile().selectCarId = 5;
    // Cash and diamond appear in the writeLog body only. The two values differ, so a swap between
    // them would show.
    Profile().cash = 7;
    Profile().diamond = 3;
    UserCar car;
    car.carId = 5;
    // SaveCarDecal takes no decal argument. It has to find the selected car, 5, in the garage and
    // send this text, which goes out as the string "[]" and not as a nested array.
    car.customize.decal = "[]";
    UserDataManager::Instance().CarGarage().cars.push_back(car);
    // The gender is sent as its name, "Male". It must stay Male through the whole table: the
    // charSetGender row sends Female, but the character rows after it still expect the stored
    // value.
    UserDataManager::Instance().Character().selectGender = EGender::Male;
    // The last argument, 4, is the type that addItem and buyEventItem are expected to send for
    // item 20001. TryGetItem's result is dereferenced unchecked, so the id has to be one the
    // database already holds.
    ItemDatabase::TryGetItem(20001)->GetConfig(
        {{"id", 20001}, {"nameDisplay", "n"}, {"keyLocalize", "k"}, {"sellCash", 0}, {"sellDiamond", 0}}, 4);
    // The getServer row captures this reference, so the host has to exist until the calls have
    // been made.
    ServerHost& host = Engine::GameObject::Create("Login").AddComponent<ServerHost>();
    UserCarCustomize look;
    // Each field has its own value, so two fields exchanged in the customizeFree body would be
    // noticed. The -1 for the wing is expected on the wire unchanged, neither left out nor turned
    // into 0.
    look.paintId = 1, look.paintHoodId = 2, look.paintRoofId = 3, look.rimId = 4, look.rimColorId = 5, look.wingId = -1;
    // Name and avatar are read by the leaderboard rows. The setUsername row sends "Bob" and the
    // setAvatar row sends 2, but later bodies still carry "Ann" and 3, so those requests must not
    // alter the profile when they are sent.
    Profile().name = "Ann";
    Profile().selectAvatar = 3;
    DailyQuestData quests;
    // The workDailyQuest and claimedDailyQuest rows pass this same id, so the quest they name is
    // in the local list when they run.
    quests.quest.emplace_back().id_name = "shop_openbox";
    SaveDataManager::Instance().dailyQuest = quests;

    // One operation with its expected packet. The call is stored and not run while the table is
    // being built, so changes made inside a row take effect in table order.
    struct Row {
        const char* event;
        std::function<void()> call;
        const char* body;  // the packet after the event name; "" for none
    };
    // Keep the order of rows that set shared state. The lambdas capture locals by reference, which
    // holds because they run before this test body ends. Each event name may appear once only, as
    // the final check expects exactly one packet per name.
    const Row rows[] = {
        {"signin",
         [&] {
             // The session is emptied here and set to "s1" by the next row, before the test waits
             // for anything. An empty session in the signin packet therefore shows that the body
             // is fixed when the call is made, not when the packet is delivered.
             conn->SetSession("");
             WSSignIn::SignInServer("q1", "Ann", "S1", {}, {});
         },
         R"({"user":"q1","room":"S1","session":""})"},
        {"loadUserProfile",
         [&] {
             // This session stays in place for the rest of the table, and the deleteAccount row
             // needs it for the "s1" in its body.
             conn->SetSession("s1");
             WSUser::LoadUserProfile("x", "y", "Ann", "ann", "123", {}, {});
         },
         R"({"qid":"q1","session":"s1","username":"Ann","qidUserName":"ann","qidPhone":"123"})"},
        {"checkAccountExist", [] { WSUser::CheckAccountExist("q9", {}, {}); }, R"({"qid":"q9"})"},
        {"convertOldAccount", [] { WSUser::ConvertAccount("q1", "u0", "u1", {}, {}); }, R"({"qid":"q1","userId":"u0","newUserId":"u1"})"},
        {"setUsername", [] { WSUser::SetUserName("Bob", {}, {}); }, R"({"userId":"u1","username":"Bob"})"},
        {"updateUserXP", [] { WSUser::UpdateUserXP(5, 900, {}, {}); }, R"({"userId":"u1","level":5,"xp":900})"},
        {"getUserProfile", [] { WSUser::GetUserProfile({}, {}); }, R"({"userId":"u1"})"},
        {"deleteAccount", [] { WSUser::DeleteAccount({}, {}); }, R"({"qid":"q1","session":"s1","userId":"u1"})"},
        {"setLocation", [] { WSUser::SetUserLocation("VN", {}, {}); }, R"({"userId":"u1","location":"VN"})"},
        {"saveTutorial", [] { WSUser::SaveTutorial(R"({"k":[1]})"); }, R"({"userId":"u1","tutorial":"{\"k\":[1]}"})"},
        {"saveBattlepass", [] { WSUser::SaveBattlepass("bp", {}, {}); }, R"({"userId":"u1","battlepass":"bp"})"},
        {"saveDailyReward", [] { WSUser::SaveDailyReward("dr"); }, R"({"userId":"u1","dailyReward":"dr"})"},
        {"saveOfferData", [] { WSUser::SaveOfferData("of"); }, R"({"userId":"u1","offerData":"of"})"},
        {"unlockAvatars",
         [] {
             // The ids go out as one JSON array in a single event, not as one event per avatar.
             WSUser::UnlockAvatar({1, 2}, {}, {});
         },
         R"({"userId":"u1","avatars":[1,2]})"},
        {"setAvatar", [] { WSUser::SetUserAvatar(2, {}, {}); }, R"({"userId":"u1","avatar":2})"},
        {"getAvatars", [] { WSUser::GetListAvailableAvatars({}, {}); }, R"({"userId":"u1"})"},
        {"getServer", [&] { WSServer::ListServer(host, {}, {}); }, ""},
        {"getTimeServer", [] { WSServer::GetTimeServer({}, {}); }, ""},
        {"getConfigs", [] { WSServer::GetConfigs({}, {}); }, ""},
        {"getUnlockGameLevel", [] { WSGameLevel::GetUnlockGameLevel({}, {}); }, R"({"userId":"u1"})"},
        {"updateGameLevel", [] { WSGameLevel::UpdateLevel(1, 2, 3, {}, {}); }, R"({"userId":"u1","chapter":1,"level":2,"result":3})"},
        {"startGameLevel", [] { WSGameLevel::StartGameLevel(1, 2, {}, {}); }, R"({"userId":"u1","chapter":1,"level":2})"},
        {"useGC", [] { WSGC::UseGC("GIFT", {}, {}); }, R"({"userId":"u1","code":"GIFT"})"},
        {"writeLog", [] { WSLog::WriteLog("line"); }, R"({"qid":"q1","text":"line","cash":7,"diamond":3})"},
        {"writeLogChat", [] { WSLog::WriteLogChat("hi"); }, R"({"qid":"q1","text":"hi"})"},
        {"getCarsConfig", [] { WSCar::GetCarsConfig({}, {}); }, ""},
        {"getCarsOwned", [] { WSCar::GetOwnedCars({}, {}); }, R"({"userId":"u1"})"},
        {"getCarsShop", [] { WSCar::GetShopCars<Json>({}, {}); }, R"({"userId":"u1"})"},
        {"selectCar", [] { WSCar::SelectCar(9, {}, {}); }, R"({"userId":"u1","carId":9})"},
        {"buyCar", [] { WSCar::BuyCar(9, 1, {}, {}, true); }, R"({"userId":"u1","carId":9,"buyType":1})"},
        {"customizeFree", [&] { WSCar::CustomizeFreeParts(look, {}, {}); },
         R"({"userId":"u1","carId":5,"paintId":1,"paintHoodId":2,"paintRoofId":3,"rimId":4,"rimColorId":5,"wingId":-1})"},
        {"customizePattern", [] { WSCar::CustomizePattern(7, {}, {}); }, R"({"userId":"u1","carId":5,"patternId":7})"},
        {"tempPatternTutorial", [] { WSCar::TempPatternTutorial(7, {}, {}); }, R"({"userId":"u1","carId":5,"patternId":7})"},
        {"customizeDecal", [] { WSCar::CustomizeDecal(8, {}, {}); }, R"({"userId":"u1","carId":5,"decalId":8})"},
        {"saveCarDecal", [] { WSCar::SaveCarDecal({}, {}); }, R"({"userId":"u1","carId":5,"decal":"[]"})"},
        {"updateCarXP", [] { WSCar::UpdateCarXP(5, 3, 250, {}, {}); }, R"({"userId":"u1","carId":5,"level":3,"xp":250})"},
        {"getInventoryConfig", [] { WSInventory::GetAllInventoryConfigs({}, {}); }, ""},
        {"getAllItems", [] { WSInventory::GetAllItemsData({}, {}); }, R"({"userId":"u1"})"},
        {"sellItem", [] { WSInventory::SellItems(20001, 4, {}, {}); }, R"({"userId":"u1","itemId":20001,"amount":4})"},
        {"addItem",
         [] {
             // Callers give only id and amount, and the type is added from the item data: 4 for
             // 20001, as configured above, and 0 for 10101, which this test does not configure. A
             // negative amount is passed on with its sign, so -20 is sent as -20.
             WSInventory::SendItems({{20001, 5}, {10101, -20}}, {}, {});
         },
         R"({"userId":"u1","items":[{"itemId":20001,"type":4,"amount":5},{"itemId":10101,"type":0,"amount":-20}]})"},
        {"buildItem", [] { WSInventory::BuildItem(3001, {}, {}); }, R"({"userId":"u1","itemId":3001})"},
        {"claimBuildItem", [] { WSInventory::ClaimBuildItem(3001, false, {}, {}); }, R"({"userId":"u1","itemId":3001,"isTutorial":false})"},
        {"reduceByAds", [] { WSInventory::ReduceByAds(3001, {}, {}); }, R"({"userId":"u1","itemId":3001})"},
        {"reduceNow", [] { WSInventory::ReduceNow(3001, {}, {}); }, R"({"userId":"u1","itemId":3001})"},
        {"getCurrentGender", [] { WSCharacter::GetCurrentGender({}, {}); }, R"({"userId":"u1"})"},
        {"charGetPacks", [] { WSCharacter::GetListPacks<Json>({}, {}); }, R"({"userId":"u1","gender":"Male"})"},
        {"charGetModels", [] { WSCharacter::GetListModels({}, {}); }, R"({"userId":"u1","gender":"Male"})"},
        {"charSetGender", [] { WSCharacter::SelectGender(EGender::Female, 2, 3, {}, {}); },
         R"({"userId":"u1","gender":"Female","faceId":2,"skinId":3})"},
        {"charSetPose", [] { WSCharacter::SelectPose(4, {}, {}); }, R"({"userId":"u1","gender":"Male","poseId":4})"},
        {"charBuyPack", [] { WSCharacter::BuyPack(5, 1, {}, {}); }, R"({"userId":"u1","gender":"Male","packId":5,"buyType":1})"},
        {"charBuyModel", [] { WSCharacter::BuyModel(6, 0, {}, {}); }, R"({"userId":"u1","gender":"Male","modelId":6,"buyType":0})"},
        {"charSetPack", [] { WSCharacter::SelectPack(7, {}, {}); }, R"({"userId":"u1","gender":"Male","packId":7})"},
        {"charSetModel", [] { WSCharacter::SelectModel(8, {}, {}); }, R"({"userId":"u1","gender":"Male","modelId":8})"},
        {"createRoom", [] { WSMatch::CreateRoom("R1", "", 4, {}, {}); }, R"({"name":"R1","password":"","server":"S1","totalPlayer":4})"},
        {"getListRoom", [] { WSMatch::GetListRoom({}, {}); }, R"({"server":"S1"})"},
        {"beginFindMatch", [] { WSMatch::BeginFindMatch(2, 1500, {}, {}); },
         R"({"server":"S1","qid":"q1","userId":"u1","map":2,"mmr":1500})"},
        {"cancelFindMatch", [] { WSMatch::CancelFindMatch({}, {}); }, R"({"server":"S1","userId":"u1"})"},
        {"numPlayerFindMatch", [] { WSMatch::GetNumPlayerFindMatch({}, {}); }, R"({"server":"S1","userId":"u1"})"},
        {"updateFindMatch", [] { WSMatch::UpdateFindMatch({}, {}); }, R"({"server":"S1","userId":"u1"})"},
        {"updateAcceptMatch", [] { WSMatch::AcceptMatch({}, {}); }, R"({"server":"S1","userId":"u1"})"},
        {"getUpcomingEvent", [] { WSEvents::GetUpcomingEvent({}, {}); }, ""},
        {"buyEventItem",
         [] {
             // Uses the same entry layout as addItem: the pair {20001, 1} becomes an object with
             // itemId 20001, type 4 and amount 1.
             WSEvents::buyEventItem({{20001, 1}}, {}, {});
         },
         R"({"userId":"u1","items":[{"itemId":20001,"type":4,"amount":1}]})"},
        {"getEventCarItems", [] { WSEvents::GetAllItems_LunarNewYear({}, {}); }, R"({"userID":"u1"})"},
        {"charBuyEventPack", [] { WSEvents::CharBuyEventPack(5, {}, {}); }, R"({"userId":"u1","gender":"Male","packId":5})"},
        {"charBuyEventModel", [] { WSEvents::CharBuyEventModel(6, {}, {}); }, R"({"userId":"u1","gender":"Male","modelId":6})"},
        {"getDailyQuest", [] { WSDailyQuest::getQuestDaily({}); }, R"({"userID":"u1"})"},
        {"workDailyQuest", [] { WSDailyQuest::workQuestDaily("shop_openbox", 1, {}); },
         R"({"userID":"u1","nameQuest":"shop_openbox","amount":1})"},
        {"claimedDailyQuest", [] { WSDailyQuest::claimedQuestDaily("shop_openbox", {}, {}); },
         R"({"userID":"u1","nameQuest":"shop_openbox"})"},
        {"ClaimedBox", [] { WSDailyQuest::claimedBoxDaily({}, {}); }, R"({"userID":"u1"})"},
        {"getRankById", [] { WSLeaderBoard::getRankById({}); }, R"({"id":"u1"})"},
        {"getTopLB", [] { WSLeaderBoard::getTopLB({}); }, ""},
        {"getTopLBLocation",
         [&] {
             // With no location in the profile the request must fall back to the word "unknown"
             // and not send an empty string.
             Profile().location = "";
             WSLeaderBoard::getTopLBLocation({});
         },
         R"({"location":"unknown"})"},
        {"getTimeResetLB", [] { WSLeaderBoard::getTimeResetLB({}); }, ""},
        {"getListWeeklyMission", [] { WSLeaderBoard::getListWeeklyMission("0_3", {}); }, R"({"id":"0_3"})"},
        {"updateWeeklyMission",
         [&] {
             // Replaces the empty location left by the getTopLBLocation row. The later
             // updateWeekly and updateCheckpointLB rows read it too, so moving this row below them
             // would break their "VN". The score 42.5 is exact in a float, so it prints without
             // extra digits.
             Profile().location = "VN";
             WSLeaderBoard::updateWeeklyMission("0_3", 42.5f, {});
         },
         R"({"uid":"u1","name":"Ann","location":"VN","avatar":3,"score":42.5,"id":"0_3"})"},
        {"getListWeekly", [] { WSLeaderBoard::getListWeekly("VN", {}); }, R"({"location":"VN"})"},
        {"updateWeekly", [] { WSLeaderBoard::updateWeekly("1_0", 5.0f, {}); },
         R"({"uid":"u1","name":"Ann","location":"VN","avatar":3,"score":0.0,"id":"1_0"})"},
        {"getMail", [] { WSMail::RequestGetMail({}, {}); }, R"({"id":"u1"})"},
        {"updateMail",
         [] {
             // The status travels as a number, 2 for Read, unlike the gender, which travels as a
             // name. Both mail ids share one packet.
             WSMail::RequestChangeStatus(MailStatus::Read, {"m1", "m2"}, {}, {});
         },
         R"({"id":"u1","status":2,"mailId":["m1","m2"]})"},
        {"customerSupport", [] { WSMail::RequestCustomerSupport("a@b.c", "Help", "It broke", {}, {}); },
         R"({"userId":"u1","qid":"q1","email":"a@b.c","title":"Help","message":"It broke"})"},
        {"getCheckpointLBInfo", [] { WSCheckpointLeaderboard::GetEventCheckpointLBInfo({}, {}); }, ""},
        {"getListCheckpointLB", [] { WSCheckpointLeaderboard::GetListLeaderBoard({}, {}); }, ""},
        {"getInfoMyRank", [] { WSCheckpointLeaderboard::GetInfoMyRank({}, {}); }, R"({"userID":"u1"})"},
        {"updateCheckpointLB", [] { WSCheckpointLeaderboard::UpdateCheckPoint({}, {}); }, R"({"uid":"u1","name":"Ann","location":"VN"})"},
    };
    // All requests are made before the first wait, so later rows do not depend on replies to
    // earlier ones.
    for (const Row& row : rows) row.call();
    // Stops the test if some event never arrives, because the comparisons below need a packet for
    // every row.
    ASSERT_TRUE(Run([&] {
        return std::all_of(std::begin(rows), std::end(rows), [&](const Row& row) { return !server.EventsNamed(row.event).empty(); });
    }));
    // The wait above ends once each event has been seen a single time, which says nothing yet
    // about repeats, so the traffic settles before the packets are counted.
    ASSERT_TRUE(Settle());
    for (const Row& row : rows) {
        // Builds the whole packet text. A row with the body {"qid":"q9"} gives
        // ["checkAccountExist",{"qid":"q9"}], while an empty body gives just ["getConfigs"], with
        // no comma and no empty object.
        const std::string expected =
            *row.body ? "[\"" + std::string(row.event) + "\"," + row.body + "]" : "[\"" + std::string(row.event) + "\"]";
        // EXPECT and not ASSERT, so one wrong body does not hide the rows after it. The event name
        // is printed to tell which row failed.
        EXPECT_EQ(Sent(row.event), expected) << row.event;
        EXPECT_EQ(server.EventsNamed(row.event).size(), 1u) << row.event;
    }
}
