// Key boxes: rolls with pity counters, draw counts by kind and chapter, the free timer, the
// daily pity reset and the saved box states in the misc account record.
#include <gtest/gtest.h>

#include "app/common/UserDataPathConfig.h"
#include "items/BoxAdsSO.h"
#include "items/BoxSO.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/KeyBoxConfig.h"
#include "items/RandomRewardConfigs.h"
#include "items/ui/RewardSO.h"
#include "tests/items/RewardsFixture.h"

using namespace Vexor::Drivora2;
using OtherModules::Inventory::ItemData;
using Roll = KeyBoxConfig::RollConfig;

namespace {

/// An entry of one item id at every chapter, with one weight per unlocked chapter.
KeyBoxConfig::ItemProbability Entry(std::int32_t id, std::vector<int> weights) {
    KeyBoxConfig::ItemProbability entry;
    entry.Items = {ItemData(id, 1)};
    entry.probabilities = std::move(weights);
    return entry;
}

/// A box table of two boxes: box 0 with a pity roll (entries 10101, 10201, 10212), box 1 free
/// every 24 hours with a plain roll.
class KeyBoxTest : public RewardsTest {
protected:
    KeyBoxTest() {
        Item<CurrencyConfig>(10101);
        Item<KeyConfig>(10103);
        Item<MaterialConfig>(10201);
        Item<MaterialConfig>(10212);
        Item<RandomChapterMaterialConfig>(50006);
        // These weights let chance pick nothing but 10101, so any 10212 in a result must come from
        // the pity. EnsureItemIndex counts from 0, which makes 2 the third entry.
        KeyBoxConfig& pity = Box(0);
        pity.NeedKeys = {ItemData(10103, 5)};
        Roll& roll = pity.Rolls.emplace_back();
        roll.ItemProbabilities = {Entry(10101, {100}), Entry(10201, {0}), Entry(10212, {0})};
        roll.EnsureLuckyNumber = 10;
        roll.EnsureItemIndex = 2;
        KeyBoxConfig& free = Box(1);
        free.FreeTime = 24.0f;
        free.Rolls.emplace_back().ItemProbabilities = {Entry(10201, {100})};
        free.Rolls.emplace_back().ItemProbabilities = {Entry(10101, {100})};
        table.TutorialOpenRewards = {ItemData(10101, 300), ItemData(10201, 2)};
    }
    // The table holds its boxes through pointers, so a reference returned here stays valid when
    // further boxes are added.
    KeyBoxConfig& Box(int id) {
        KeyBoxConfig& box = *table.KeyBoxConfigs.emplace_back(std::make_unique<KeyBoxConfig>());
        box.BoxId = id;
        return box;
    }
    KeyBoxConfig& PityBox() { return *table.KeyBoxConfigs[0]; }
    KeyBoxConfig& FreeBox() { return *table.KeyBoxConfigs[1]; }
    /// The ids of `count` openings of the pity box, one draw each.
    std::vector<std::int32_t> Draws(int count) {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < count; ++i)
            for (const ItemData& place : PityBox().Open()) ids.push_back(place.i);
        return ids;
    }
    // The state is looked up on every call, so a test that loads the record again reads the newly
    // loaded counter. The record must be loaded first, and a roll index without a counter throws.
    static RollData& Counter(const KeyBoxConfig& box, std::size_t roll = 0) { return box.BoxData()->rds.at(roll); }

    Vexor::Drivora::BoxSO table;
};

}  // namespace

// A new counter is 0 and forces the first draw, which sets it to 10. Each ordinary draw then takes
// one off, so draws 1 to 9 bring it down to 1 and draw 10 is forced again. Draw 20 is the last of
// the 21 and has just reset the counter, hence the final 10.
TEST_F(KeyBoxTest, APityOfTenForcesItsEntryOnTheFirstDrawAndThenEveryTenthDraw) {
    LoadMiscRecord();
    const std::vector<std::int32_t> ids = Draws(21);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], i % 10 == 0 ? 10212 : 10101) << "draw " << i;
    EXPECT_EQ(Counter(PityBox()).elc, 10);
}

TEST_F(KeyBoxTest, ADrawOfTheForcedEntryByChanceRestartsThePity) {
    LoadMiscRecord();
    PityBox().Rolls[0].ItemProbabilities = {Entry(10101, {60}), Entry(10201, {30}), Entry(10212, {10})};
    const std::vector<std::int32_t> ids = Draws(300);
    ASSERT_EQ(ids.front(), 10212);
    int sinceForced = 0, byChance = 0;
    for (std::size_t i = 1; i < ids.size(); ++i) {
        // The count includes the current draw, so a gap of 10 may be the pity at work, while a
        // shorter gap can come from the weights alone.
        ++sinceForced;
        if (ids[i] != 10212) continue;
        EXPECT_LE(sinceForced, 10) << "draw " << i;
        byChance += sinceForced < 10;
        sinceForced = 0;
    }
    EXPECT_GT(byChance, 0);  // the seeded source draws the entry by chance before the pity runs out
}

TEST_F(KeyBoxTest, APityOfOneForcesEveryDrawAndNoPityNeverMovesTheCounter) {
    LoadMiscRecord();
    Roll& roll = PityBox().Rolls[0];
    // With a pity of one, the forced draw sets the counter to 1, which already forces the next.
    roll.EnsureLuckyNumber = 1;
    EXPECT_EQ(Draws(4), (std::vector<std::int32_t>{10212, 10212, 10212, 10212}));
    roll.EnsureLuckyNumber = -1;
    // A value other than 0 is planted here so that either a countdown or a reset would show. With
    // the pity off at -1, the weights decide and the 5 must remain.
    Counter(PityBox()).elc = 5;
    EXPECT_EQ(Draws(3), (std::vector<std::int32_t>{10101, 10101, 10101}));
    EXPECT_EQ(Counter(PityBox()).elc, 5);
}

TEST_F(KeyBoxTest, TheDrawCountFollowsTheFirstEntrysKindAndTheCurrentChapter) {
    table.MaterialNumber = {1, 2, 7};
    table.WoodWheelBlueprintNumber = 4;
    Item<RandomWheelBlueprintConfig>(50001);
    struct Case {
        std::int32_t first;
        std::int64_t amount;
        bool wood, itemData;
        int draws;
    };
    // Random materials take their count from the chapter's table, with or without the wood flag:
    // chapter 2 picks the third element, 7. Wheel blueprints with the wood flag use the separate
    // wood number, 4. Currency is drawn as often as the entry's amount when UseItemData is set,
    // and once otherwise.
    const Case cases[] = {
        {50006, 1, false, false, 7},   {50006, 1, true, false, 7}, {10101, 500, false, true, 500},
        {10101, 500, false, false, 1}, {50001, 1, true, false, 4},
    };
    story->chapter = 2;
    for (const Case& c : cases) {
        Roll roll;
        roll.UseWoodData = c.wood;
        roll.UseItemData = c.itemData;
        EXPECT_EQ(roll.GetAmount(ItemData(c.first, c.amount)), c.draws) << c.first << " wood " << c.wood;
    }
}

TEST_F(KeyBoxTest, ARollOfTheFirstEntrysAmountYieldsThatManySingleUnits) {
    Roll roll;
    roll.UseItemData = true;
    KeyBoxConfig::ItemProbability cash;
    cash.Items = {ItemData(10101, 500)};
    cash.probabilities = {100};
    roll.ItemProbabilities = {cash};
    // The roll is opened by itself, without a box, so no saved state has to be loaded. An amount
    // of 500 sets the number of draws, and each draw yields one unit in its own place.
    const std::vector<ItemData> places = roll.Open();
    ASSERT_EQ(places.size(), 500u);
    EXPECT_TRUE(std::all_of(places.begin(), places.end(), [](const ItemData& p) { return p == ItemData(10101, 1); }));
}

TEST_F(KeyBoxTest, WithEveryChapterDoneWeightsAndItemsTakeTheirLastElementsAndCostsChapterTwo) {
    LoadMiscRecord();
    story->chapter = 2;
    story->unlocked = 3;
    PityBox().NeedKeys = {ItemData(10103, 1), ItemData(10103, 2), ItemData(10103, 3)};
    Roll& roll = PityBox().Rolls[0];
    roll.EnsureLuckyNumber = -1;
    KeyBoxConfig::ItemProbability entry;
    entry.Items = {ItemData(10101, 1), ItemData(10201, 1), ItemData(10212, 1)};
    entry.probabilities = {0, 0, 100};
    // Three chapters unlocked is one past the last index of these lists, so the last column
    // applies: weight 0 for 10101 and 100 for the second entry. Either earlier column would give
    // 10101 instead, so the two draws of 10212 show which column was used.
    roll.ItemProbabilities = {Entry(10101, {100, 100, 0}), entry};
    EXPECT_EQ(PityBox().NeedKey(), ItemData(10103, 3));
    EXPECT_EQ(entry.GetItem(), ItemData(10212, 1));
    EXPECT_EQ(Draws(2), (std::vector<std::int32_t>{10212, 10212}));
}

TEST_F(KeyBoxTest, ACostOrCountForAChapterTheContentLacksTakesTheNearestEndWithAnError) {
    story->chapter = 5;
    table.MaterialNumber = {1, 2};
    // Index 5 lies beyond both lists. The material count falls back to the last element, 2, and
    // the key cost to its single element. An emptied list has no end to fall back to and counts as
    // 0.
    EXPECT_EQ(Roll().GetAmount(ItemData(50006, 1)), 2);
    EXPECT_EQ(PityBox().NeedKey(), ItemData(10103, 5));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "MaterialNumber has no entry for chapter 5"));
    table.MaterialNumber.clear();
    EXPECT_EQ(Roll().GetAmount(ItemData(50006, 1)), 0);
}

TEST_F(KeyBoxTest, ADrawPastTheWeightsOfItsColumnLeavesItsPlaceEmptyWithAWarning) {
    LoadMiscRecord();
    Roll& roll = PityBox().Rolls[0];
    roll.EnsureLuckyNumber = -1;
    // The weights add up to 0, so no draw can land on an entry. The place is left out of the
    // result, which makes the list shorter instead of holding an empty item.
    roll.ItemProbabilities = {Entry(10101, {0}), Entry(10201, {0})};
    EXPECT_TRUE(PityBox().Open().empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "a draw fell past the weights"));
}

TEST_F(KeyBoxTest, BeforeTheBoxTutorialEveryOpeningGivesTheTutorialRewardsAndDrawsNothing) {
    LoadMiscRecord();
    tutorial->boxTutorialDone = false;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(PityBox().Open(), table.TutorialOpenRewards);
    // One real draw would have left this counter at 10, so 0 proves that the roll was not touched.
    EXPECT_EQ(Counter(PityBox()).elc, 0);
}

TEST_F(KeyBoxTest, AFreeBoxIsFreeAtOnceAndAgainItsFreeTimeAfterAnOpening) {
    LoadMiscRecord();
    EXPECT_TRUE(FreeBox().HasOpenFree());
    // A new state puts the ready time one hour in the past, which is what makes the box free at
    // once.
    EXPECT_EQ(FreeBox().ReadyTime(), start - Engine::TimeSpan::FromHours(1));
    FreeBox().ResetFreeClaim();
    EXPECT_FALSE(FreeBox().HasOpenFree());
    // Pass counts in hours, so this stops one second short of the 24. The next step adds that
    // second, and the box is free at exactly the ready time, not only after it.
    Pass(24 - 1.0 / 3600);
    EXPECT_FALSE(FreeBox().HasOpenFree());
    Pass(1.0 / 3600);
    EXPECT_EQ(Now(), Engine::DateTime(2024, 3, 2, 10, 0, 0, Engine::DateTimeKind::Utc));
    EXPECT_TRUE(FreeBox().HasOpenFree());
    EXPECT_FALSE(PityBox().HasOpenFree());  // FreeTime -1: never free
}

TEST_F(KeyBoxTest, ALoad25HoursOnZeroesTheCountersOnceAndMovesTheResetADayOn) {
    LoadMiscRecord();
    Counter(PityBox()).elc = 7;
    // The load reads the file again, so a counter changed in memory must be saved first or the
    // change would be lost.
    KeyBoxStates::Save();
    Pass(25);
    LoadMiscRecord();
    EXPECT_EQ(Counter(PityBox()).elc, 0);
    // The first load set the reset to 24 hours after the start. At hour 25 it is overdue, and the
    // next one is counted from the moment of loading: 25 + 24 = 49.
    EXPECT_EQ(PityBox().BoxData()->drt, Now() + Engine::TimeSpan::FromHours(24));
    Counter(PityBox()).elc = 3;
    KeyBoxStates::Save();
    Pass(1);
    LoadMiscRecord();
    EXPECT_EQ(Counter(PityBox()).elc, 3);
    // Hour 26 is before the reset at hour 49, so this load leaves both the counter and the reset
    // time alone.
    EXPECT_EQ(PityBox().BoxData()->drt, start + Engine::TimeSpan::FromHours(49));
}

TEST_F(KeyBoxTest, TheSavedStateHoldsOnlyTheBoxKeysAndIsWrittenAfterEachOpening) {
    LoadMiscRecord();
    Draws(3);
    // The test never saves by itself, so what is read here was written by the openings. Three
    // draws take the counter to 10, 9 and then 8. The whole object is compared, so one additional
    // key would fail it. The box that is never free keeps a default free time.
    const Json saved = MiscFile()["BoxSaveData"];
    EXPECT_EQ(saved,
              Json::parse(R"({"kbds":[{"rds":[{"elc":8}],"rft":")" + Engine::DateTime().ToRoundTripString() + R"(","drt":")" +
                          (start + Engine::TimeSpan::FromHours(24)).ToRoundTripString() + R"("},{"rds":[{"elc":0},{"elc":0}],"rft":")" +
                          (start - Engine::TimeSpan::FromHours(1)).ToRoundTripString() + R"(","drt":")" +
                          (start + Engine::TimeSpan::FromHours(24)).ToRoundTripString() + R"("}]})"));
}

TEST_F(KeyBoxTest, SavedStatesThatNoLongerMatchTheContentAreMatchedByPosition) {
    // The saved reset time is an hour short of a day after the test's start, so it is still ahead
    // and the load does not zero the 4. The file has one box with two counters, while the content
    // has two boxes, the first with a single roll.
    Engine::DataFiles::WriteText(UserDataPathConfig::USER_DATAS_FILE, R"({"BoxSaveData":{"kbds":[
        {"rds":[{"elc":4},{"elc":9}],"rft":"2024-03-01T09:00:00.0000000Z","drt":"2024-03-02T09:00:00.0000000Z"}]}})");
    LoadMiscRecord();
    EXPECT_EQ(Counter(PityBox()).elc, 4);  // the extra counter is dropped
    EXPECT_EQ(PityBox().BoxData()->rds.size(), 1u);
    ASSERT_NE(FreeBox().BoxData(), nullptr);  // the missing box gets a new state
    EXPECT_TRUE(FreeBox().HasOpenFree());
    EXPECT_EQ(Counter(FreeBox(), 1).elc, 0);
    KeyBoxStates::Save();
    // The save just above wrote two states; with one box left in the table, the second state has
    // no partner and is dropped by the load.
    table.KeyBoxConfigs.pop_back();
    LoadMiscRecord();
    EXPECT_EQ(KeyBoxStates::Current().kbds.size(), 1u);
}

TEST_F(KeyBoxTest, AMalformedBoxStateSetsTheFileAsideAndTheBoxesStartNew) {
    Engine::DataFiles::WriteText(UserDataPathConfig::USER_DATAS_FILE, R"({"isRated":true,"BoxSaveData":{"kbds":[{"rds":"x"}]}})");
    LoadMiscRecord();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "it is kept as corrupt/"));
    EXPECT_TRUE(FreeBox().HasOpenFree());
    EXPECT_EQ(Counter(PityBox()).elc, 0);
    // The new file is written from the fresh states, one for each box in the table.
    KeyBoxStates::Save();
    EXPECT_EQ(MiscFile()["BoxSaveData"]["kbds"].size(), 2u);
}

TEST(RewardContent, TheBuiltInBoxAdsAndRarityTablesCoverEveryChapterWithKnownItems) {
    const std::unique_ptr<OtherModules::Inventory::ItemDatabase> catalogue = OtherModules::Inventory::ItemDatabase::LoadBuiltIn();
    const std::unique_ptr<Vexor::Drivora::BoxSO> boxes = Vexor::Drivora::BoxSO::LoadBuiltIn();
    const std::unique_ptr<Vexor::Drivora::BoxAdsSO> ads = Vexor::Drivora::BoxAdsSO::LoadBuiltIn();
    const std::unique_ptr<Vexor::Drivora::Reward::RewardSO> rarities = Vexor::Drivora::Reward::RewardSO::LoadBuiltIn();
    ASSERT_TRUE(catalogue && boxes && ads && rarities);
    OtherModules::Inventory::ItemDatabase::Initialize(catalogue.get());
    const auto known = [](const ItemData& item) { return OtherModules::Inventory::ItemDatabase::TryGetItem(item.i) != nullptr; };
    const std::size_t chapters = boxes->ChapterRandomItemConfigs.size();
    // The sizes below are compared with this count, so a content folder with no chapters would
    // otherwise pass them all.
    ASSERT_GT(chapters, 0u);
    for (const std::vector<int>* counts : {&boxes->MaterialNumber, &boxes->ConsummerNumber, &boxes->CarBlueprintNumber,
                                           &boxes->WheelBlueprintNumber, &boxes->WingBlueprintNumber})
        EXPECT_EQ(counts->size(), chapters);
    for (const Vexor::Drivora::ChapterRandomItemConfig& chapter : boxes->ChapterRandomItemConfigs)
        for (const auto* table : {&chapter.MaterialItemProbabilities, &chapter.ConsummerItemProbabilities}) {
            // Each table of each chapter has to reach 100 by itself, so changing one probability
            // means balancing it within the same table.
            float total = 0.0f;
            for (const Vexor::Drivora::FloatItemProbability& entry : *table) {
                total += entry.probability;
                EXPECT_TRUE(known(entry.Item)) << entry.Item.i;
            }
            EXPECT_FLOAT_EQ(total, 100.0f);
        }
    for (const auto& box : boxes->KeyBoxConfigs) {
        EXPECT_EQ(box->NeedKeys.size(), chapters) << box->BoxId;
        for (const KeyBoxConfig::RollConfig& roll : box->Rolls) {
            ASSERT_FALSE(roll.ItemProbabilities.empty());
            // With the pity off the index is not used, so it is checked just for rolls that can
            // force an entry.
            if (roll.EnsureLuckyNumber != -1) EXPECT_LT(roll.EnsureItemIndex, static_cast<int>(roll.ItemProbabilities.size()));
            for (const KeyBoxConfig::ItemProbability& entry : roll.ItemProbabilities)
                for (const ItemData& item : entry.Items) EXPECT_TRUE(known(item)) << item.i;
        }
    }
    for (const ItemData& reward : boxes->TutorialOpenRewards) EXPECT_TRUE(known(reward));
    EXPECT_EQ(ads->ChapterAdsRewardConfigs.size(), chapters);
    for (const Vexor::Drivora::ChapterAdsRewardConfig& ladder : ads->ChapterAdsRewardConfigs)
        for (const Vexor::Drivora::AdsRewardConfig& rung : ladder.AdsRewardConfigs) EXPECT_TRUE(known(rung.Reward)) << rung.Reward.i;
    for (ERarity rarity : {ERarity::Common, ERarity::Uncommon, ERarity::Rare, ERarity::Epic, ERarity::Legendary})
        EXPECT_FALSE(rarities->GetRaritySprite(rarity).empty());
}
