// The looks of spawned cars on "0-0": the tutorial car's built look, the boss look of a WinEnemy
// and a Boss race, the random look of the target and of the other bots, and the look texts.
#include <gtest/gtest.h>

#include "app/account/UserDataManager.h"
#include "engine/platform/Random.h"
#include "items/EquipmentCatalogues.h"
#include "items/ItemDatabase.h"
#include "race/car/CarLookRecorder.h"
#include "tests/race/scene/SpawnRig.h"

using namespace RaceRig;

namespace {

// Spawns cars against a catalogue of exactly one rim and one wing. A look drawn at random can
// therefore only contain rim 102 with its default paint 55, and either wing 12504 or none, which
// lets the tests name exact ids.
class LooksTest : public SpawnTest {
protected:
    LooksTest() {
        auto rim = std::make_unique<WheelConfig>(102);
        rim->defaultRimPaintID = 55;
        rim->RimAaData.AssetRef = "rim_102";
        rim->RimAaData._wasDownloaded = true;
        items.Add(std::move(rim));
        auto wing = std::make_unique<WingSpoilerConfig>(12504);
        wing->AaData.AssetRef = "wing_12504";
        wing->AaData._wasDownloaded = true;
        // The plain pointer is taken before ownership moves into the database. Moving the
        // unique_ptr leaves the object where it is, so a test can still edit this wing's exception
        // list later.
        tutorialWing = wing.get();
        items.Add(std::move(wing));
        rims.Array_RimConfig = {102};
        wings.Array_WingConfig = {12504};
        TrackModeConfig fifth;
        fifth.BossRewards = {7001, 7002};
        story->configured = fifth;
    }
    /// Runs the race's spawning until `count` drivers exist.
    void Spawn(std::size_t count) {
        // The count includes the local player: a race with seven bots waits for 8. The list must
        // reach exactly this size within 20 steps.
        Build();
        ASSERT_TRUE(StepsUntil([&] { return scene.controller->PlayerList.size() == count; }, 20));
    }
    // Returns a copy of the look calls the car received, in the order they were made. The recorder
    // sits somewhere below the car's object, and passing true also finds it on an inactive child.
    static std::vector<std::string> Calls(const PlayerBehaviour& driver) {
        return driver.Car->GetGameObject().GetComponentInChildren<CarLookRecorder>(true)->calls;
    }
    static const CarModelDefine& Define(const PlayerBehaviour& driver) { return *driver.Car->GetComponent<CarModelDefine>(); }

    OtherModules::Inventory::ItemDatabase items;
    CarRimSO rims;
    WingSpoilerSO wings;
    WingSpoilerConfig* tutorialWing = nullptr;
};

// The arguments are positional and all of one type, so a swapped pair compiles unnoticed: the
// order is paint, hood, roof, pattern, rim, rim colour, wing. The decal keeps its default.
UserCarCustomize Look(std::int64_t paint, std::int64_t hood, std::int64_t roof, std::int64_t pattern, std::int64_t rim,
                      std::int64_t rimColor, std::int64_t wing) {
    UserCarCustomize look;
    look.paintId = paint;
    look.paintHoodId = hood;
    look.paintRoofId = roof;
    look.patternId = pattern;
    look.rimId = rim;
    look.rimColorId = rimColor;
    look.wingId = wing;
    return look;
}

}  // namespace

TEST_F(LooksTest, TheTutorialCarWithoutALookAssetWearsTheFifthRacesSecondBossRewardAndItsDefaultRims) {
    for (const bool excluded : {false, true}) {
        ResetAll();
        // The car of this race has id 2, so listing 2 as an exception bars the wing from it, while
        // the empty list lets it be fitted.
        tutorialWing->Array_ExceptionCar = excluded ? std::vector<std::int64_t>{2} : std::vector<std::int64_t>{};
        tutorial->showing = true;
        story->tutorialCar = StoryCar{2, std::nullopt};
        StoryGame(0);
        Spawn(1);
        const PlayerBehaviour& me = *scene.controller->MyPlayer;
        // The pattern 7002 is the second entry of the configured boss rewards, and 102 with 55 is
        // the rim and its default paint. Body, hood and roof stay at -1.
        EXPECT_EQ(me.UserData.CarData, Look(-1, -1, -1, 7002, 102, 55, excluded ? -1 : 12504)) << excluded;
        EXPECT_EQ(Define(me).carID, 2);
        EXPECT_EQ(Define(me).instanceID, 0);
        // The wing call is made in both passes; a barred wing arrives as -1 instead of the call
        // being left out.
        EXPECT_EQ(Calls(me).back(), excluded ? "Wing 2 -1" : "Wing 2 12504");
    }
}

TEST_F(LooksTest, ACarTrialRacesTheTrialModelInTheSelectedGarageCarsLook) {
    Vexor::Drivora2::UserDataManager& user = Vexor::Drivora2::UserDataManager::Instance();
    UserCar garageCar;
    garageCar.carId = 3;
    garageCar.customize = Look(21, 22, 23, -1, 24, 25, -1);
    user.CarGarage().cars = {garageCar};
    user.Profile().selectCarId = 3;
    // The mode is changed through the reference StoryGame returns, before Spawn runs the race's
    // start.
    StoryGame(0).ModePlay = EModePlay::CarTrial;  // the trial car is car 1
    Spawn(1);
    const PlayerBehaviour& me = *scene.controller->MyPlayer;
    // The loaded model is that of trial car 1, yet the car's definition carries the garage car's
    // id 3, and that id also appears in the rim and wing calls below.
    EXPECT_EQ(content->requests.front().key, "Car_001");
    EXPECT_EQ(Define(me).carID, 3);
    EXPECT_EQ(me.UserData.CarData, garageCar.customize);
    // A pattern of -1 is not applied; hood and roof are.
    EXPECT_EQ(Calls(me), (std::vector<std::string>{"Body 21", "Hood 22", "Roof 23", "Rim 3 24 25", "Wing 3 -1"}));
    // The user data manager is a singleton that outlives this test, so the garage car and the
    // selection are taken out again for the tests that follow.
    user.CarGarage().cars.clear();
    user.Profile().selectCarId = 0;
}

TEST_F(LooksTest, OnlyTheTargetWearsTheBossLookInAWinEnemyRaceAndEveryBotInABossRace) {
    // The names are spelled in mixed case on purpose of the check: each value must still reach its
    // field, for example "paintHOODid" 4 as the hood.
    const std::string bossLook = R"({"PaintId": 9, "paintHOODid": 4, "paintRoofId": 3, "patternID": 8, "rimid": 7, "RimColorId": 6,
                                    "wingId": 5, "decal": ""})";
    for (const RacingTrackMode mode : {RacingTrackMode::WinEnemy, RacingTrackMode::Boss}) {
        ResetAll();
        story->boss = StoryCar{3, bossLook};
        StoryGame(3, mode, 1);
        Spawn(4);
        for (int i = 0; i < 3; ++i) {
            const PlayerBehaviour& bot = *Driver("Bot " + std::to_string(i));
            // The last argument of StoryGame above makes the bot at index 1 the target, so in a
            // WinEnemy race it alone is the boss, while a Boss race dresses all three.
            const bool boss = mode == RacingTrackMode::Boss || i == 1;
            // Comparing the equality with the expected flag checks both directions: a boss must
            // wear this look and an ordinary bot must not.
            EXPECT_EQ(bot.UserData.CarData == Look(9, 4, 3, 8, 7, 6, 5), boss) << i;
            if (boss) {
                EXPECT_EQ(Define(bot).carID, 3);
                EXPECT_EQ(Calls(bot), (std::vector<std::string>{"Body 9", "Pattern 8", "Hood 4", "Roof 3", "Rim 3 7 6", "Wing 3 5"}));
            } else {
                EXPECT_EQ(bot.UserData.CarData.paintId, 301);
            }
        }
        // Three boss looks of car 3 in a Boss race count 0, 1, 2.
        if (mode == RacingTrackMode::Boss)
            EXPECT_EQ(Define(*Driver("Bot 2")).instanceID + Define(*Driver("Bot 1")).instanceID + Define(*Driver("Bot 0")).instanceID, 3);
    }
}

TEST_F(LooksTest, RandomLooksPaintTheOthersPatternTheTargetAndRecordAWingOnlyWhenOneIsFitted) {
    // A fixed seed makes the draws repeatable, which the two checks after the loop depend on.
    Engine::Random::InitState(11);
    StoryGame(7, RacingTrackMode::WinEnemy, 3);
    // Changed after StoryGame has chosen bot 3 as the target and before the cars spawn, so there
    // is a target but no boss race.
    trackAsset.Mode = RacingTrackMode::Normal;  // a target race whose target wears a random look
    Spawn(8);
    int fitted = 0, kept = 0;
    for (int i = 0; i < 7; ++i) {
        const PlayerBehaviour& bot = *Driver("Bot " + std::to_string(i));
        const UserCarCustomize& look = bot.UserData.CarData;
        const std::vector<std::string> calls = Calls(bot);
        const std::string rim = "Rim " + std::to_string(bot.UserData.carID) + " 102 55";
        EXPECT_NE(std::find(calls.begin(), calls.end(), rim), calls.end()) << i;
        if (i == 3) {
            // The target keeps the model's paints: its record says 0 for them.
            EXPECT_EQ(look.patternId, 401);
            EXPECT_EQ(look.paintId, 0);
            EXPECT_EQ(look.paintHoodId, 0);
            EXPECT_EQ(calls.front(), "Pattern 401");
        } else {
            EXPECT_EQ(look.patternId, -1);
            EXPECT_EQ(look.paintId, 301);
            EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
                      (std::vector<std::string>{"Body 301", "Hood 301", "Roof 301"}));
        }
        // rfind with position 0 tests for a prefix. A wing call, where there is one, is the last
        // call, and the record must agree with it: 12504 when it was made, -1 when it was not.
        const bool wingCall = calls.back().rfind("Wing", 0) == 0;
        EXPECT_EQ(look.wingId, wingCall ? 12504 : -1) << i;
        (wingCall ? fitted : kept) += 1;
    }
    // Both outcomes have to occur among the seven bots, otherwise the wing check in the loop would
    // have covered only one of its branches.
    EXPECT_GT(fitted, 0);
    EXPECT_GT(kept, 0);
}

TEST(LookTexts, AreReadWithTheirNamesInAnyCaseAndRefusedWhenNotAnObject) {
    IRaceLooks looks;
    const std::optional<UserCarCustomize> look = looks.ConvertData(R"({"PAINTID": 1, "rimColorID": 2, "Decal": "d", "other": 3})");
    ASSERT_TRUE(look);
    EXPECT_EQ(look->paintId, 1);
    EXPECT_EQ(look->rimColorId, 2);
    // A name missing from the text leaves 0, not the -1 that marks an unfitted wing elsewhere; the
    // unknown name "other" is ignored.
    EXPECT_EQ(look->wingId, 0);
    EXPECT_EQ(look->decal, "d");
    // An array is valid JSON but not an object, and the next text is not JSON at all; both give an
    // empty optional.
    EXPECT_FALSE(looks.ConvertData("[1, 2]"));
    EXPECT_FALSE(looks.ConvertData("{not json"));
}
