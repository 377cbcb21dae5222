/*
 * Checks that WSCharacter keeps the player's two gender records and balances in step with the
 * backend's replies. Every test starts from the same two records with Male selected, scripts a
 * reply or a refusal, and runs frames until a callback or the popup shows that it was handled. The
 * gender named in a reply, not the one in the request, decides which record changes. Refusals take
 * one of two ways to the caller, directly or through the common popup, depending on the call.
 */
#include <gtest/gtest.h>

#include "backend/facades/WSCharacter.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;

namespace {

class CharacterTest : public FacadeTest {
protected:
    // Female holds 1s and Male 2s, so a value written to the wrong record shows at once.
    CharacterTest() {
        UserCharacter& c = Character();
        c.selectGender = EGender::Male;
        c.genders = {{EGender::Female, 1, 1, 1, {}}, {EGender::Male, 2, 2, 2, {7}}};
    }
    UserCharacter& Character() { return UserDataManager::Instance().Character(); }
};

// The gender is passed as Json because the backend may send it by name or by number, as "Female"
// or 1. The face, skin and clothes are fixed; only the pose tells replies apart.
Engine::Json Avatar(const Engine::Json& gender, std::int64_t pose) {
    return {{"gender", gender}, {"poseId", pose}, {"faceId", 30}, {"skinId", 40}, {"arrClothes", {101, 102}}};
}

}  // namespace

// The reply mixes both spellings: "selectGender" 0 and the name "Female" mean the same gender, and
// 1 is Male. The clothes list of 7 is replaced by the reply's, not extended.
TEST_F(CharacterTest, TheCurrentRecordsComeFromTheReply) {
    Answer("getCurrentGender", {{"selectGender", 0}, {"genderData", Json::array({Avatar("Female", 5), Avatar(1, 6)})}});
    int done = 0;
    WSCharacter::GetCurrentGender([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Character().selectGender, EGender::Female);
    ASSERT_EQ(Character().genders.size(), 2u);
    EXPECT_EQ(Character().GetSelectGenderData()->poseId, 5);
    EXPECT_EQ(Character().GetGenderData(EGender::Male)->arrClothes, (std::vector<std::int64_t>{101, 102}));
}

// Male is requested but the reply says Female, so Female is selected and gets pose 9 while Male
// keeps its 2.
TEST_F(CharacterTest, TheReplyNotTheRequestChoosesTheSelectedGender) {
    Answer("charSetGender", Avatar("Female", 9));
    int done = 0;
    WSCharacter::SelectGender(EGender::Male, 3, 4, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Sent("charSetGender"), R"(["charSetGender",{"userId":"u1","gender":"Male","faceId":3,"skinId":4}])");
    EXPECT_EQ(Character().selectGender, EGender::Female);
    EXPECT_EQ(Character().GetGenderData(EGender::Female)->poseId, 9);
    EXPECT_EQ(Character().GetGenderData(EGender::Male)->poseId, 2);

    // Keeps the first record, Female, so the next reply names a gender without a record: an error
    // is logged and the data is dropped, yet the call succeeds and the selection moves.
    Character().genders.resize(1);  // no Male record left
    Answer("charSetGender", Avatar("Male", 9));
    WSCharacter::SelectGender(EGender::Male, 3, 4, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Don't have data of Gender Male"));
    EXPECT_EQ(Character().selectGender, EGender::Male);  // still selected
}

// Both requests are under way together. The outfit reply names Female although Male is selected,
// so pose 13 goes to Female, and neither reply moves the selection.
TEST_F(CharacterTest, PoseAndOutfitRepliesUpdateTheirGenderOnly) {
    Answer("charSetPose", Avatar("Male", 12));
    Answer("charSetModel", Avatar("Female", 13));
    int done = 0;
    WSCharacter::SelectPose(12, [&] { ++done; }, {});
    WSCharacter::SelectModel(55, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_EQ(Sent("charSetPose"), R"(["charSetPose",{"userId":"u1","gender":"Male","poseId":12}])");
    EXPECT_EQ(Character().GetGenderData(EGender::Male)->poseId, 12);
    EXPECT_EQ(Character().GetGenderData(EGender::Female)->poseId, 13);
    EXPECT_EQ(Character().selectGender, EGender::Male);
}

// Balances are copied even when nothing was spent: the first reply sets 300 and 8 and notifies,
// but logs no spend. The second spent 50 cash, which gives the single entry for model-6.
TEST_F(CharacterTest, PurchasesCopyTheBalancesNotifyOnceAndLogOnlyWhatWasSpent) {
    Answer("charBuyPack", {{"cash", 300}, {"diamond", 8}, {"cashSpent", 0}, {"diamondSpent", 0}, {"packId", 5}});
    Answer("charBuyModel", {{"cash", 250}, {"diamond", 8}, {"cashSpent", 50}, {"diamondSpent", 0}});
    int done = 0;
    Json answered;
    WSCharacter::BuyPack(5, 1, [&](const JObject& r) { ++done, answered = r.value; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    // The caller gets the whole reply, including keys that WSCharacter does not need for the
    // balances.
    EXPECT_EQ(answered["packId"], 5);
    EXPECT_EQ(Profile().cash, 300);
    EXPECT_EQ(Profile().diamond, 8);
    EXPECT_EQ(inventoryNotifications, 1);
    EXPECT_TRUE(SpendEvents().empty());
    WSCharacter::BuyModel(6, 1, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_EQ(Inventory().GetItem(10101).a, 250);
    EXPECT_EQ(SpendEvents(), std::vector<std::string>{"10101:50 model-6"});
    EXPECT_EQ(VexorTracking::Instance().Recorded().back().parameters.back().second, "wardrobe");
    EXPECT_EQ(inventoryNotifications, 2);
}

TEST_F(CharacterTest, FailuresReachTheCallerDirectlyOrThroughThePopup) {
    struct Case {
        const char* event;
        // Takes the failure callback as its argument, so the loop can hand every call the same
        // kind of recorder.
        std::function<void(WSFail)> call;
        // Whether the code waits for the popup's confirm or goes straight to the caller.
        bool popup;
    };
    const Case cases[] = {
        {"getCurrentGender", [](WSFail f) { WSCharacter::GetCurrentGender({}, f); }, false},
        {"charSetPose", [](WSFail f) { WSCharacter::SelectPose(1, {}, f); }, false},
        {"charBuyPack", [](WSFail f) { WSCharacter::BuyPack(1, 0, {}, f); }, false},
        {"charBuyModel", [](WSFail f) { WSCharacter::BuyModel(1, 0, {}, f); }, false},
        {"charGetPacks", [](WSFail f) { WSCharacter::GetListPacks<JObject>({}, f); }, true},
        {"charGetModels", [](WSFail f) { WSCharacter::GetListModels({}, f); }, true},
        {"charSetGender", [](WSFail f) { WSCharacter::SelectGender(EGender::Female, 1, 1, {}, f); }, true},
        {"charSetPack", [](WSFail f) { WSCharacter::SelectPack(1, {}, f); }, true},
        {"charSetModel", [](WSFail f) { WSCharacter::SelectModel(1, {}, f); }, true},
    };
    for (const Case& c : cases) {
        Refuse(c.event, 42);
        std::vector<int> failures;
        c.call([&](int code) { failures.push_back(code); });
        // Either way of failing ends the wait; which one it was is checked next.
        ASSERT_TRUE(Run([&] { return !failures.empty() || CommonErrorPopup::IsOpen(); })) << c.event;
        EXPECT_EQ(CommonErrorPopup::IsOpen(), c.popup) << c.event;
        // Also called for the direct failures, where no popup is open; expecting exactly one 42
        // below shows that the code is not handed on twice.
        CommonErrorPopup::Confirm();
        EXPECT_EQ(failures, std::vector<int>{42}) << c.event;
    }
    // SelectGender asked for Female in the loop, but a refused request must not move the
    // selection.
    EXPECT_EQ(Character().selectGender, EGender::Male);
}
