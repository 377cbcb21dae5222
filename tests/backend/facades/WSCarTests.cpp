#include <gtest/gtest.h>

#include "backend/facades/WSCar.h"
#include "items/CarConfigSO.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using namespace OtherModules::Inventory;
using Engine::LogLevel;

namespace {

/// The garage's stand-in: model loads wait until Finish; select-button refreshes are counted.
class RecordingGarage : public IGarageModel {
public:
    // Only stores the callback, so the caller hears nothing until Finish and a test can look at
    // the state in between.
    void LoadSelectedCar(std::function<void()> onLoaded) override { loads.push_back(std::move(onLoaded)); }
    void UpdateSelectStatus() override { ++statusUpdates; }
    /// Ends every model load waiting.
    void Finish() {
        // The waiting list is moved out before the callbacks run. One that starts another load
        // then appends to the emptied member instead of the vector being walked, and that load
        // waits for the next Finish.
        auto waiting = std::move(loads);
        loads.clear();
        for (auto& done : waiting) done();
    }
    std::vector<std::function<void()>> loads;
    int statusUpdates = 0;
};

/// The room's stand-in.
class RecordingRoom : public IRoomSession {
public:
    bool IsWaitRoomOpen() override { return open; }
    void RequestChangeCar() override { ++changes; }
    // Closed by default; a test opens the room to switch SelectCar to its room path.
    bool open = false;
    int changes = 0;
};

class CarTest : public FacadeTest {
protected:
    CarTest() {
        ports.Use<IGarageModel>(garage);
        ports.Use<IRoomSession>(room);
        Profile().selectCarId = 5;
        UserCar car;
        car.carId = 5;
        car.customize.decal = R"([{"d":1}])";
        Garage().cars.push_back(car);
    }
    // Looked up on each use, so a test does not hold on to a garage that a reply or a reset has
    // changed.
    UserGarageData& Garage() { return UserDataManager::Instance().CarGarage(); }
    // Tied to car 5 and not to the selected car; the record must still be in the garage when this
    // is called.
    UserCarCustomize& Look() { return Garage().GetCarData(5)->customize; }
    // A complete car as the backend sends it. It is returned by value, so a test can merge in
    // currency keys or erase "customize" without touching other replies.
    static Json NewCar(std::int64_t id) {
        return {{"carId", id},
                {"level", 1},
                {"xp", 0},
                {"customize",
                 {{"paintId", 1},
                  {"paintHoodId", -1},
                  {"paintRoofId", -1},
                  {"patternId", 0},
                  {"rimId", 30001},
                  {"rimColorId", 2},
                  {"wingId", -1},
                  {"decal", nullptr}}}};
    }

    std::shared_ptr<RecordingGarage> garage = std::make_shared<RecordingGarage>();
    std::shared_ptr<RecordingRoom> room = std::make_shared<RecordingRoom>();
};

}  // namespace

// Car 5 is already selected, so no request is needed and the model load starts within the call
// itself, before any frame. The caller is told only when that load ends.
TEST_F(CarTest, ReselectingOutsideARoomSendsNothingAndSucceedsAfterTheModelLoad) {
    int done = 0;
    WSCar::SelectCar(5, [&] { ++done; }, {});
    ASSERT_EQ(garage->loads.size(), 1u);
    EXPECT_EQ(done, 0);
    garage->Finish();
    EXPECT_EQ(done, 1);
    // Gives a request sent by mistake time to reach the server before its absence is checked.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(server.EventsNamed("selectCar").empty());
}

// Three stages are told apart: car 5 stays selected while the request is under way, 9 is selected
// once it is accepted, and the callback waits for the model load. The refused request for 11 then
// leaves 9 selected.
TEST_F(CarTest, SelectingAnotherCarSelectsItOnceAcceptedThenShowsIt) {
    int done = 0;
    WSCar::SelectCar(9, [&] { ++done; }, {});
    EXPECT_EQ(Profile().selectCarId, 5);
    ASSERT_TRUE(Run([&] { return garage->loads.size() == 1; }));
    EXPECT_EQ(Profile().selectCarId, 9);
    EXPECT_EQ(done, 0);
    garage->Finish();
    EXPECT_EQ(done, 1);

    // Takes the place of the acceptance used above for the requests that follow.
    Refuse("selectCar", 101);
    std::vector<int> failures;
    WSCar::SelectCar(
        11, [&] { ++done; }, [&](int code) { failures.push_back(code); });
    ASSERT_TRUE(Run([&] { return CommonErrorPopup::IsOpen(); }));
    EXPECT_TRUE(failures.empty());  // the popup's confirm hands the code on
    CommonErrorPopup::Confirm();
    EXPECT_EQ(failures, std::vector<int>{101});
    EXPECT_EQ(Profile().selectCarId, 9);
}

// With the room open, even the car already selected is sent, because the room has to be told. The
// select buttons are refreshed instead of a model being loaded, and the success callback is not
// called.
TEST_F(CarTest, InAWaitRoomTheSelectionIsAlwaysSentAndTellsTheRoomNotTheCaller) {
    room->open = true;
    int done = 0;
    WSCar::SelectCar(5, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return room->changes == 1; }));
    // Lets a late model load or callback show up before the checks that there was none.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("selectCar"), R"(["selectCar",{"userId":"u1","carId":5}])");
    EXPECT_EQ(garage->statusUpdates, 1);
    EXPECT_TRUE(garage->loads.empty());
    EXPECT_EQ(done, 0);

    // A different car takes the same path: the profile changes to 9, the room is told a second
    // time and the caller still hears nothing.
    WSCar::SelectCar(9, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return room->changes == 2; }));
    EXPECT_EQ(Profile().selectCarId, 9);
    EXPECT_EQ(done, 0);
}

// Which currency keys a reply must hold depends on the kind of purchase and on updateInventory. A
// reply without a needed key is dropped as a whole, so not even the car is added.
TEST_F(CarTest, BuyingReadsOnlyTheKeysItsKindNeeds) {
    struct Case {
        const char* name;
        std::int32_t buyType;
        // When false the balances are left alone and the spend is only logged, so the reply needs
        // no "cash" or "diamond".
        bool updateInventory;
        Json extra;  // currency keys of the reply
        bool succeeds;
        std::int64_t cash, diamond;  // profile afterwards (it starts at 100 / 10)
        int notifications;
        // Written as item id, amount and label, where 10101 stands for cash and 10102 for
        // diamonds.
        std::vector<std::string> spends;
    };
    // The second row lacks "cashSpent", so the profile stays at 100 and 10 although the reply says
    // 60. The third has both spent amounts at 0: the balances become 60 and 9 with one
    // notification, but no spend is logged. The last logs 40 cash and leaves the profile at 100.
    const Case cases[] = {
        {"granted", 3, true, Json::object(), true, 100, 10, 0, {}},
        {"cashWithoutSpent", 1, true, {{"cash", 60}, {"diamond", 10}, {"diamondSpent", 0}}, false, 100, 10, 0, {}},
        {"spentNothing", 1, true, {{"cash", 60}, {"diamond", 9}, {"cashSpent", 0}, {"diamondSpent", 0}}, true, 60, 9, 1, {}},
        {"diamonds", 0, true, {{"cash", 100}, {"diamond", 4}, {"cashSpent", 0}, {"diamondSpent", 6}}, true, 100, 4, 1, {"10102:6 car-21"}},
        {"logOnly", 1, false, {{"cashSpent", 40}, {"diamondSpent", 0}}, true, 100, 10, 0, {"10101:40 car-21"}},
    };
    for (const Case& c : cases) {
        // Resetting also empties the garage, which is why one purchase leaves 1 car and a dropped
        // reply 0. The balances are set afterwards so that the reset cannot undo them.
        ResetRecords();
        inventoryNotifications = 0;
        Profile().cash = 100;
        Profile().diamond = 10;
        Json reply = NewCar(21);
        // Merges the row's keys into a complete car, so a row fails only for the currency key it
        // leaves out.
        reply.update(c.extra);
        Answer("buyCar", reply);
        int done = 0;
        Json answered;
        WSCar::BuyCar(
            21, c.buyType, [&](const JObject& r) { ++done, answered = r.value; }, {}, c.updateInventory);
        // Waits for quiet instead of for the callback, because the row that fails never calls it.
        ASSERT_TRUE(Settle()) << c.name;
        // The purchase also ends with a model load; without this the success callback would stay
        // waiting. In the failing row there is nothing to finish.
        garage->Finish();
        EXPECT_EQ(done, c.succeeds ? 1 : 0) << c.name;
        EXPECT_EQ(Profile().cash, c.cash) << c.name;
        EXPECT_EQ(Profile().diamond, c.diamond) << c.name;
        EXPECT_EQ(inventoryNotifications, c.notifications) << c.name;
        EXPECT_EQ(SpendEvents(), c.spends) << c.name;
        EXPECT_EQ(UserDataManager::Instance().CarGarage().cars.size(), c.succeeds ? 1u : 0u) << c.name;
        if (!c.succeeds) {
            continue;
        }
        EXPECT_EQ(answered["carId"], 21) << c.name;
        EXPECT_EQ(Profile().selectCarId, 21) << c.name;
        EXPECT_EQ(CarsSaveData::Instance().GetCarDatabyID(21).OwnedStatus, Vexor::Drivora::EOwnedStatus::Owned) << c.name;
        // 30001 is the rimId in the car's "customize"; buying the car puts one such rim into the
        // inventory.
        EXPECT_EQ(Inventory().GetItem(30001).a, 1) << c.name;  // the car's own rim
        // Only the "diamonds" row gets here: the inventory's count of 10102 has to follow the
        // profile to 4.
        if (c.spends.size() == 1 && c.updateInventory) {
            EXPECT_EQ(Inventory().GetItem(10102).a, 4) << c.name;
        }
    }
}

// The code reaches the caller directly, with no popup to confirm, and both the garage and the
// selection stay as the constructor left them.
TEST_F(CarTest, AFailedPurchaseChangesNothing) {
    Refuse("buyCar", 222);
    std::vector<int> failures;
    WSCar::BuyCar(
        21, 1, {}, [&](int code) { failures.push_back(code); }, true);
    ASSERT_TRUE(Run([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<int>{222});
    EXPECT_FALSE(CommonErrorPopup::IsOpen());
    EXPECT_EQ(Garage().cars.size(), 1u);
    EXPECT_EQ(Profile().selectCarId, 5);
}

// The request asks for rim 14 and the reply grants 7, so the look must end at 7. The ids in the
// reply count, not the ones asked for.
TEST_F(CarTest, FreePartsTakeTheIdsTheReplyHolds) {
    UserCarCustomize look;
    // The pattern is set to 99 to show that it is neither sent with the free parts nor copied into
    // the garage's look, where it stays 0.
    look.paintId = 11, look.paintHoodId = 12, look.paintRoofId = 13, look.rimId = 14, look.rimColorId = 15, look.wingId = 16,
    look.patternId = 99;
    Answer("customizeFree", {{"paintId", 11}, {"paintHoodId", 12}, {"paintRoofId", 13}, {"rimId", 7}, {"rimColorId", 15}, {"wingId", 16}});
    int done = 0;
    WSCar::CustomizeFreeParts(look, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(
        Sent("customizeFree"),
        R"(["customizeFree",{"userId":"u1","carId":5,"paintId":11,"paintHoodId":12,"paintRoofId":13,"rimId":14,"rimColorId":15,"wingId":16}])");
    EXPECT_EQ(Look().rimId, 7);  // the server kept the old rim
    EXPECT_EQ(Look().paintRoofId, 13);
    EXPECT_EQ(Look().patternId, 0);
}

// Balances and materials in the replies are totals that replace the local counts, while the
// "Spent" amounts serve the spend log. Each purchase gives one notification however many counts it
// changes.
TEST_F(CarTest, PatternAndDecalPurchasesApplyCostsAndNotifyOnce) {
    // Starts above zero so that the reply's amount of 0 has a visible effect; skipping zero
    // amounts would leave 9.
    Inventory().SetAmount(20002, 9, NotifyType::Nothing);
    Answer("customizePattern", {{"paintId", 3},
                                {"patternId", 7},
                                {"cash", 50},
                                {"diamond", 2},
                                {"cashSpent", 25},
                                {"diamondSpent", 0},
                                {"costMats", Json::array({{{"id", 20001}, {"amount", 4}}, {{"id", 20002}, {"amount", 0}}})}});
    Answer("customizeDecal", {{"cash", 40}, {"diamond", 1}, {"cashSpent", 0}, {"diamondSpent", 1}, {"costMats", Json::array()}});
    // The "paintId" is there to be ignored: the tutorial pattern may change the pattern only.
    Answer("tempPatternTutorial", {{"patternId", 77}, {"paintId", 99}});
    int done = 0;
    WSCar::CustomizePattern(7, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Look().paintId, 3);
    EXPECT_EQ(Look().patternId, 7);
    EXPECT_EQ(Profile().cash, 50);
    EXPECT_EQ(Inventory().GetItem(10101).a, 50);
    EXPECT_EQ(Inventory().GetItem(20001).a, 4);
    EXPECT_EQ(Inventory().GetItem(20002).a, 0);
    EXPECT_EQ(inventoryNotifications, 1);

    WSCar::CustomizeDecal(8, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_EQ(Profile().diamond, 1);
    EXPECT_EQ(Inventory().GetItem(10102).a, 1);
    EXPECT_EQ(inventoryNotifications, 2);
    EXPECT_EQ(Look().patternId, 7);  // a decal does not change the look here
    // Only amounts above zero are logged. The pattern cost 25 cash and 0 diamonds, the decal 0
    // cash and 1 diamond, which makes one entry each.
    EXPECT_EQ(SpendEvents(), (std::vector<std::string>{"10101:25 paint-7", "10102:1 decal-8"}));
    EXPECT_EQ(VexorTracking::Instance().Recorded().back().parameters.back(),
              (std::pair<std::string, std::string>{"position", "customize"}));

    // A temporary pattern is no purchase, so the paint stays 3 and the notification count stays 2.
    WSCar::TempPatternTutorial(77, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 3; }));
    EXPECT_EQ(Look().patternId, 77);
    EXPECT_EQ(Look().paintId, 3);
    EXPECT_EQ(inventoryNotifications, 2);
}

// The two calls differ when the selected car has no record. The free parts are sent first, and the
// missing record is logged on the reply while the caller still succeeds; the decal is read from
// the record, so nothing can be sent.
TEST_F(CarTest, WithoutAGarageRecordTheLookIsNotTouchedAndNoLayoutIsSent) {
    Profile().selectCarId = 404;
    Answer("customizeFree", {{"paintId", 1}, {"paintHoodId", 1}, {"paintRoofId", 1}, {"rimId", 1}, {"rimColorId", 1}, {"wingId", 1}});
    int done = 0;
    WSCar::CustomizeFreeParts({}, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_TRUE(log.Has(LogLevel::Error, "customizeFree: the garage has no record of the selected car 404"));
    WSCar::SaveCarDecal([&] { ++done; }, {});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(server.EventsNamed("saveCarDecal").empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "saveCarDecal: the garage has no record of the selected car 404"));
    // Still 1 from the free parts: the decal call that was not sent did not report success.
    EXPECT_EQ(done, 1);

    Profile().selectCarId = 5;
    WSCar::SaveCarDecal([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    // The layout travels as a string holding JSON, not as a nested array, hence the escaped
    // quotes.
    EXPECT_EQ(Sent("saveCarDecal"), R"(["saveCarDecal",{"userId":"u1","carId":5,"decal":"[{\"d\":1}]"}])");
}

// Level and experience are written only on acceptance. A refusal hands on the backend's 500 and a
// time-out hands on 4, both without a popup, and the record keeps level 3 and 250 from the one
// accepted call.
TEST_F(CarTest, CarExperienceChangesOnlyWhenAcceptedAndFailuresReachTheCaller) {
    Garage().GetCarData(5)->level = 2;
    int done = 0;
    WSCar::UpdateCarXP(5, 3, 250, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Garage().GetCarData(5)->level, 3);
    EXPECT_EQ(Garage().GetCarData(5)->xp, 250);

    Refuse("updateCarXP", 500);
    std::vector<int> failures;
    WSCar::UpdateCarXP(
        5, 4, 300, [&] { ++done; }, [&](int code) { failures.push_back(code); });
    ASSERT_TRUE(Run([&] { return !failures.empty(); }));
    // From here on no reply comes, so the two calls below can end only by timing out.
    server.Reply("updateCarXP", {{"mode", "never"}});
    WSCar::UpdateCarXP(
        5, 5, 400, [&] { ++done; }, [&](int code) { failures.push_back(code); });
    WSCar::UpdateCarXP(5, 6, 500, {}, {});  // without a callback the time-out reaches nobody
    // Long enough for both waiting requests to time out together.
    Engine::Loop::AdvanceSeconds(10.5);
    EXPECT_EQ(failures, (std::vector<int>{500, 4}));
    EXPECT_FALSE(CommonErrorPopup::IsOpen());
    EXPECT_EQ(Garage().GetCarData(5)->level, 3);
    EXPECT_EQ(Garage().GetCarData(5)->xp, 250);
    EXPECT_EQ(done, 1);
}

// The catalogue is updated entry by entry, while the list of owned cars replaces the garage.
TEST_F(CarTest, CatalogueAndGarageLoadsTakeTheBackendsLists) {
    // The catalogue is not passed to the calls below, yet they change it, so it must exist before
    // them and live until the replies are handled.
    Vexor::Drivora::CarConfigSO catalogue;
    catalogue.AddCar(std::make_unique<Vexor::Drivora::SpecificCarSO>(5)).CarsConfig.name = "Five";
    catalogue.AddCar(std::make_unique<Vexor::Drivora::SpecificCarSO>(6));
    // Car 6 is renamed, 77 is unknown and only logged, and 5 is absent from the reply and so keeps
    // its name.
    Answer("getCarsConfig", Json::array({{{"carId", 6}, {"name", "Six"}}, {{"carId", 77}, {"name", "?"}}}));
    Json noLook = NewCar(9);
    noLook.erase("customize");
    Answer("getCarsOwned", Json::array({NewCar(8), noLook}));
    int done = 0;
    WSCar::GetCarsConfig([&] { ++done; }, {});
    WSCar::GetOwnedCars([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_EQ(catalogue.GetCarByID(6)->CarsConfig.name, "Six");
    EXPECT_EQ(catalogue.GetCarByID(5)->CarsConfig.name, "Five");
    EXPECT_TRUE(log.Has(LogLevel::Log, "Can't find config of car: 77"));
    // The constructor's car 5 is gone, which leaves 8 and 9 in the order of the reply.
    ASSERT_EQ(Garage().cars.size(), 2u);
    EXPECT_EQ(Garage().cars[0].customize.rimId, 30001);
    EXPECT_EQ(Garage().cars[1].carId, 9);
    EXPECT_EQ(Garage().cars[1].customize, UserCarCustomize{});  // no "customize": the default look, with a warning
    EXPECT_TRUE(log.Has(LogLevel::Warning, "car 9 has no \"customize\""));
}

// Unlike purchases and experience, a refused shop list opens the common popup first, and the
// caller gets code 9 only on its confirm.
TEST_F(CarTest, ShopListFailuresGoThroughTheCommonPopup) {
    Answer("getCarsShop", Json::array({{{"carId", 5}}}));
    // Null until the callback stores the list, which is what the wait below looks for.
    Json shop;
    WSCar::GetShopCars<JArray>([&](const JArray& a) { shop = a.value; }, {});
    ASSERT_TRUE(Run([&] { return !shop.is_null(); }));
    EXPECT_EQ(shop[0]["carId"], 5);
    Refuse("getCarsShop", 9);
    std::vector<int> failures;
    WSCar::GetShopCars<JArray>({}, [&](int code) { failures.push_back(code); });
    ASSERT_TRUE(Run([&] { return CommonErrorPopup::IsOpen(); }));
    CommonErrorPopup::Confirm();
    EXPECT_EQ(failures, std::vector<int>{9});
}
