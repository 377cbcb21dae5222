// Random reward items: each unit resolves into a concrete item, the searches fall back by
// rarity and tier, and an empty search grants the fallback or nothing.
#include <gtest/gtest.h>

#include "items/BlueprintConfigs.h"
#include "items/BoxSO.h"
#include "items/CarConfigSO.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/EquipmentCatalogues.h"
#include "items/RandomRewardConfigs.h"
#include "items/ui/RewardSO.h"
#include "tests/items/RewardsFixture.h"

using namespace Vexor::Drivora2;
using OtherModules::Inventory::ItemData;
using Vexor::Drivora::ETier;

namespace {

// The chapter tests pass an amount of 40 here and still expect single units, so the amount of a
// table entry does not reach the grant; the id and the weight decide.
Vexor::Drivora::FloatItemProbability Entry(std::int32_t id, std::int64_t amount, float weight) {
    Vexor::Drivora::FloatItemProbability entry;
    entry.Item = ItemData(id, amount);
    entry.probability = weight;
    return entry;
}

/// Rims, wings and cars to draw from, with their blueprints.
class RandomRewardTest : public RewardsTest {
protected:
    // These items are the ones the fallbacks and the chapter tables grant. They must be in the
    // catalogue before a claim, because a grant of an id it lacks is logged as an error and left
    // out of the result.
    RandomRewardTest() {
        Item<CurrencyConfig>(10101);
        Item<MaterialConfig>(10201);
        Item<MaterialConfig>(10212);
        Item<MaterialConfig>(10213);
    }

    /// A rim of that rarity with a blueprint of 10 fragments.
    WheelConfig& Rim(std::int32_t id, ERarity rarity, std::int32_t blueprint) {
        WheelConfig& rim = Item<WheelConfig>(id);
        rim.rarity = rarity;
        rim.BlueprintRequire = ItemData(blueprint, 10);
        // A blueprint id of 0 stands for a rim without a blueprint, so no blueprint item is
        // registered for it.
        if (blueprint != 0) Item<WheelBlueprintConfig>(blueprint).WheelId = id;
        rims.Array_RimConfig.push_back(id);
        // The reference lets a test change one property after the rim is in the catalogue, such as
        // its event key.
        return rim;
    }
    /// A shop car of that tier with a blueprint of 20 fragments.
    Vexor::Drivora::SpecificCarSO& Car(std::int64_t id, ETier tier, std::int32_t blueprint) {
        // The id is used twice: as the car's own id and as the carID of its blueprint, which ties
        // the fragments back to the car. The catalogue takes ownership of the car and hands back a
        // reference for further changes.
        auto car = std::make_unique<Vexor::Drivora::SpecificCarSO>(id);
        car->CarsConfig.tier = tier;
        car->CarsConfig.ownedType = Vexor::Drivora::EOwnedType::Shop;
        car->CarsConfig.Blueprint = ItemData(blueprint, 20);
        Item<CarBlueprintConfig>(blueprint).carID = static_cast<std::int32_t>(id);
        return cars.AddCar(std::move(car));
    }

    // The tests don't hand these catalogues to the random items they claim, yet the draws find
    // their rims and cars in them. They are members so that they outlive every claim of a test.
    CarRimSO rims;
    WingSpoilerSO wings;
    Vexor::Drivora::CarConfigSO cars;
};

}  // namespace

// Each of the other five rims breaks one condition of the draw. With a single candidate left the
// result doesn't depend on the random seed.
TEST_F(RandomRewardTest, EveryUnitOfAWheelBlueprintDrawsTheOnlyRimLeftToBuild) {
    Rim(30001, ERarity::Rare, 31001);
    Rim(30002, ERarity::Rare, 31002).eventKey = "summer";  // an event rim
    Rim(30003, ERarity::Rare, 31003);
    Inventory().SetAmount(30003, 1, OtherModules::Common::NotifyType::Nothing);  // owned
    Rim(30004, ERarity::Rare, 31004);
    // The rim asks for 10 fragments and 10 are held, so one more would be of no use and the rim
    // drops out of the draw.
    Inventory().SetAmount(31004, 10, OtherModules::Common::NotifyType::Nothing);  // blueprint complete
    Rim(30005, ERarity::Rare, 0);                                                 // no blueprint
    Rim(30006, ERarity::Epic, 31006);                                             // another rarity
    RandomWheelBlueprintConfig& random = Item<RandomWheelBlueprintConfig>(50001);
    random.Rarity = ERarity::Rare;
    // The result keeps one entry per unit, while the cart below merges the same three units into a
    // single entry of 3.
    EXPECT_EQ(random.Claim(3, true, "box"), (std::vector<ItemData>{{31001, 1}, {31001, 1}, {31001, 1}}));
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{31001, 3}}));
}

// No rim is Common, so each case goes past the first search. The list order decides, not the
// rarity's rank: with Legendary before Epic the Legendary rim's 31002 wins, though an Epic rim
// could be drawn too.
TEST_F(RandomRewardTest, TheSearchTriesTheOtherRaritiesInOrderAndThenTheFallback) {
    Rim(30001, ERarity::Epic, 31001);
    Rim(30002, ERarity::Legendary, 31002);
    struct Case {
        std::vector<ERarity> others;
        ItemData returnItem;
        std::vector<ItemData> granted;
    };
    // In the second case Uncommon has no rim and the search goes on to Epic. In the last two
    // nothing is found: the third grants the fallback with its full amount of 4, and the fourth,
    // whose fallback is left at its default, grants nothing.
    const Case cases[] = {
        {{ERarity::Legendary, ERarity::Epic}, {}, {{31002, 1}}},
        {{ERarity::Uncommon, ERarity::Epic}, {}, {{31001, 1}}},
        {{ERarity::Uncommon}, {10201, 4}, {{10201, 4}}},
        {{ERarity::Uncommon}, {}, {}},
    };
    for (const Case& c : cases) {
        RandomWheelBlueprintConfig random(50001);
        random.Rarity = ERarity::Common;
        random.OtherRarities = c.others;
        random.returnItem = c.returnItem;
        EXPECT_EQ(random.Claim(1, false, "box"), c.granted) << c.others.size();
    }
}

// The picker double starts without outfits, so both rarities come up empty for both units. The
// fallback is paid per unit: 2 times 500 gives two entries in the result and 1000 in the cart.
TEST_F(RandomRewardTest, AWardrobeWithNothingLockedClaimsTheFallbackForEachUnit) {
    RandomWardrobeConfig& random = Item<RandomWardrobeConfig>(50002);
    random.Rarity = ERarity::Rare;
    random.OtherRarities = {ERarity::Epic};
    random.returnItem = ItemData(10101, 500);
    EXPECT_EQ(random.Claim(2, false, "box"), (std::vector<ItemData>{{10101, 500}, {10101, 500}}));
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{10101, 1000}}));

    // Now the Rare search still misses and the Epic one finds 70001, which takes the place of the
    // fallback.
    pickers->outfits = {{ERarity::Epic, 70001}};
    EXPECT_EQ(random.Claim(1, false, "box"), (std::vector<ItemData>{{70001, 1}}));
    // An outfit is unlocked through the picker port, which also receives the position text of the
    // claim.
    EXPECT_EQ(pickers->unlocked, (std::vector<std::pair<std::int32_t, std::string>>{{70001, "box"}}));
}

TEST_F(RandomRewardTest, APatternWithNoneLeftToUnlockGrantsNothing) {
    RandomPatternConfig& random = Item<RandomPatternConfig>(50003);
    random.Rarity = ERarity::Rare;
    random.OtherRarities = {ERarity::Epic};
    random.returnItem = ItemData(10101, 500);  // patterns have no fallback
    EXPECT_TRUE(random.Claim(2, false, "box").empty());
    EXPECT_TRUE(Inventory().WSCart().empty());
    // Each of the two units runs its own full search, Rare (3) and then Epic (4), so an empty
    // first unit doesn't cut the second one short.
    EXPECT_EQ(pickers->searches, (std::vector<std::string>{"pattern 3", "pattern 4", "pattern 3", "pattern 4"}));
}

// The chance settles which kind is tried first, and the other kind is tried when the first has
// nothing. The fallback comes after both have failed.
TEST_F(RandomRewardTest, ADecalOrAPatternComesFirstByTheDecalChanceAndTheOtherStandsIn) {
    EquipmentConfig& decal = Item<EquipmentConfig>(60001);
    EquipmentConfig& pattern = Item<EquipmentConfig>(60002);
    struct Case {
        float decalChance;
        bool haveDecal, havePattern;
        std::vector<ItemData> granted;
    };
    // The chances of 100 and -1 sit at the extremes, so the first choice is the same for any seed:
    // 100 tries the decal first and -1 the pattern. The second and fourth cases lack the kind
    // tried first and get the other one; the last has neither and gets 50 of 10101.
    const Case cases[] = {
        {100.0f, true, true, {{60001, 1}}}, {100.0f, false, true, {{60002, 1}}},   {-1.0f, true, true, {{60002, 1}}},
        {-1.0f, true, false, {{60001, 1}}}, {100.0f, false, false, {{10101, 50}}},
    };
    for (const Case& c : cases) {
        // The picker double is shared by all cases, so what an earlier case offered must be
        // removed first.
        pickers->decals.clear();
        pickers->patterns.clear();
        if (c.haveDecal) pickers->decals = {{ERarity::Rare, &decal}};
        if (c.havePattern) pickers->patterns = {{ERarity::Rare, &pattern}};
        RandomEquipmentCarConfig random(50004);
        random.Rarity = ERarity::Rare;
        random.decalProbability = c.decalChance;
        random.returnItem = ItemData(10101, 50);
        EXPECT_EQ(random.Claim(1, false, "box"), c.granted) << c.decalChance << c.haveDecal << c.havePattern;
    }
}

// Cars 1 to 3 are class C and each fails one condition: owned, all 20 fragments held, or not a
// shop car. Class B has no cars, so the search moves on to the other tiers, where S is empty and A
// yields car 4.
TEST_F(RandomRewardTest, ACarBlueprintComesFromAShopCarNotOwnedWithFragmentsMissing) {
    Car(1, ETier::C, 21001);
    Own(1);
    Car(2, ETier::C, 21002);
    Inventory().SetAmount(21002, 20, OtherModules::Common::NotifyType::Nothing);  // complete
    // This replaces the shop type that the helper has set.
    Car(3, ETier::C, 21003).CarsConfig.ownedType = Vexor::Drivora::EOwnedType::Event;
    Car(4, ETier::A, 21004);
    RandomCarBlueprintConfig random(50005);
    random.tiers = {ETier::C, ETier::B};
    random.otherTiers = {ETier::S, ETier::A};
    random.returnItem = ItemData(10201, 3);
    EXPECT_EQ(random.Claim(2, false, "box"), (std::vector<ItemData>{{21004, 1}, {21004, 1}}));
    // Without tier A no car is left, and the fallback's 3 units are granted for the one unit
    // claimed.
    random.otherTiers = {ETier::S};
    EXPECT_EQ(random.Claim(1, false, "box"), (std::vector<ItemData>{{10201, 3}}));
}

// The chapter index picks the row of the table. Row 0 stays empty, so a draw from the wrong row
// would not give the expected ids.
TEST_F(RandomRewardTest, ChapterKindsGrantOneOfTheDrawnIdAndNothingOutsideTheTable) {
    Vexor::Drivora::BoxSO table;
    table.ChapterRandomItemConfigs.resize(2);
    // A list with a single entry makes the draw certain.
    table.ChapterRandomItemConfigs[1].MaterialItemProbabilities = {Entry(10212, 40, 100.0f)};
    table.ChapterRandomItemConfigs[1].ConsummerItemProbabilities = {Entry(10213, 40, 100.0f)};
    RandomChapterMaterialConfig& material = Item<RandomChapterMaterialConfig>(50006);
    RandomChapterConsummerConfig& consumable = Item<RandomChapterConsummerConfig>(50007);
    story->chapter = 1;
    EXPECT_EQ(material.Claim(2, false, "box"), (std::vector<ItemData>{{10212, 1}, {10212, 1}}));
    EXPECT_EQ(consumable.Claim(1, false, "box"), (std::vector<ItemData>{{10213, 1}}));
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{10212, 2}, {10213, 1}}));
    // The table has two rows, so the last valid index is 1. Index 2 grants nothing and logs an
    // error.
    story->chapter = 2;
    EXPECT_TRUE(material.Claim(1, false, "box").empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Out of range"));
}

// The chapter kinds above draw again for each unit; here one draw decides the item and the claimed
// amount of 5 goes to it whole.
TEST_F(RandomRewardTest, AStoryRewardGrantsTheWholeAmountOfOneDrawnItem) {
    Vexor::Drivora::BoxSO table;
    table.ChapterRandomItemConfigs.resize(1);
    table.ChapterRandomItemConfigs[0].MaterialItemProbabilities = {Entry(10212, 1, 100.0f)};
    // Both lists hold the same item, so the outcome is the same whichever list the draw uses.
    table.ChapterRandomItemConfigs[0].ConsummerItemProbabilities = {Entry(10212, 1, 100.0f)};
    RandomStoryReward& reward = Item<RandomStoryReward>(50008);
    EXPECT_EQ(reward.Claim(5, false, "story"), (std::vector<ItemData>{{10212, 5}}));
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{10212, 5}}));
    story->chapter = 3;
    EXPECT_TRUE(reward.Claim(5, false, "story").empty());
}

// No outfit is set, so the claim reaches the fallback. Its id is not registered, and the result
// must list what was really granted, hence the empty list.
TEST_F(RandomRewardTest, AFallbackTheCatalogueLacksIsNotReportedAsGranted) {
    RandomWardrobeConfig& random = Item<RandomWardrobeConfig>(50002);
    random.returnItem = ItemData(99999, 5);
    EXPECT_TRUE(random.Claim(1, false, "box").empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "99999"));
}

TEST_F(RandomRewardTest, SpendingARandomItemChangesNothing) {
    // Removing 4 units leaves no entry of -4 in the cart.
    Item<RandomWingConfig>(50009).Remove(4, true);
    EXPECT_TRUE(Inventory().WSCart().empty());
}

TEST_F(RandomRewardTest, NamesComeFromTheRarityTableAndTheTiers) {
    RandomCarBlueprintConfig car(50005);
    car.tiers = {ETier::C, ETier::B};
    EXPECT_EQ(car.GetName(), "Class C, B");
    RandomWingBlueprintConfig wing(50010);
    wing.Rarity = ERarity::Epic;
    // No rarity table exists yet, so the name is the placeholder. This check must stay above the
    // creation of the table.
    EXPECT_EQ(wing.GetName(), "null name");
    // Creating the table is enough for the wing item to find it; nothing links the two here.
    Vexor::Drivora::Reward::RewardSO rarities;
    rarities.Array_Rarities = {{ERarity::Epic, "card_epic", "", Engine::Color::white, "key_rarity_epic", Engine::Color::white}};
    EXPECT_EQ(wing.GetName(), "Epic");
    EXPECT_EQ(rarities.GetRaritySprite(ERarity::Epic), "card_epic");
    // A rarity without a row gives black and the placeholder name rather than failing.
    EXPECT_EQ(rarities.GetRarityColor(ERarity::Rare), Engine::Color::black);
    EXPECT_EQ(rarities.GetRarityName(ERarity::Rare), "null name");
}

// One rim and one wing go through the same cases, so both draws must follow the same rules. With a
// single candidate each, the draw returns either that item or nullptr.
TEST_F(RandomRewardTest, TheRimAndWingDrawsApplyEachFilterOnlyWhenAsked) {
    WheelConfig& rim = Rim(30001, ERarity::Rare, 31001);
    WingSpoilerConfig& wing = Item<WingSpoilerConfig>(40001);
    wing.rarity = ERarity::Rare;
    wing.BlueprintRequire = ItemData(41001, 10);
    Item<WingSpoilerBlueprintConfig>(41001).wingId = 40001;
    wings.Array_WingConfig = {40001};
    struct Case {
        bool downloaded, owned, blueprintFull;
        bool requireDownloaded, ignoreOwned, ignoreFullBlueprint;
        bool found;
    };
    // A filter flag set to true leaves the matching items out of the draw. An owned item is
    // therefore missed with ignoreOwned set (fourth case) and found without it (fifth); the last
    // two cases do the same for a full blueprint.
    const Case cases[] = {
        {false, false, false, false, true, true, true}, {false, false, false, true, true, true, false},
        {true, false, false, true, true, true, true},   {false, true, false, false, true, true, false},
        {false, true, false, false, false, true, true}, {false, false, true, false, true, true, false},
        {false, false, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        // Every case writes all the states, including the zeros, so nothing carries over from the
        // case before.
        rim.RimAaData._wasDownloaded = wing.AaData._wasDownloaded = c.downloaded;
        Inventory().SetAmount(30001, c.owned ? 1 : 0, OtherModules::Common::NotifyType::Nothing);
        Inventory().SetAmount(40001, c.owned ? 1 : 0, OtherModules::Common::NotifyType::Nothing);
        // The blueprint needs 10 fragments, so 10 counts as full and 9 is the highest amount that
        // does not.
        Inventory().SetAmount(31001, c.blueprintFull ? 10 : 9, OtherModules::Common::NotifyType::Nothing);
        Inventory().SetAmount(41001, c.blueprintFull ? 10 : 9, OtherModules::Common::NotifyType::Nothing);
        EXPECT_EQ(rims.GetRandomRim(ERarity::Rare, c.requireDownloaded, c.ignoreOwned, c.ignoreFullBlueprint) == &rim, c.found);
        EXPECT_EQ(wings.GetRandomWing(ERarity::Rare, c.requireDownloaded, c.ignoreOwned, c.ignoreFullBlueprint) == &wing, c.found);
        // With all filters off the rarity must still match.
        EXPECT_EQ(rims.GetRandomRim(ERarity::Epic, false, false, false), nullptr);
    }
}
