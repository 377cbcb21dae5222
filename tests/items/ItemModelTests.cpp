// The item value, the base configuration and the catalogue.
#include <gtest/gtest.h>

#include <cstdlib>

#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/ItemDatabase.h"
#include "items/ItemIds.h"
#include "tests/items/ItemsFixture.h"

using namespace OtherModules::Inventory;
using Engine::LogLevel;

namespace {

/// A configuration of `id` named `name`.
std::unique_ptr<ItemConfig> Named(std::int32_t id, const char* name) {
    auto item = std::make_unique<ItemConfig>(id);
    item->displayName = name;
    return item;
}

}  // namespace

// Folders nest, and every lookup below goes through one merged table, so an id found twice needs a
// winner. Id 5 stands in "top" and in its child "sub", and the child's entry is kept; id 6 stands
// in "sub" and in a later folder, and the earlier one is kept.
TEST_F(ItemsTest, ASubFoldersItemWinsOverItsParentsOwnItemOfTheSameId) {
    ItemDatabase catalogue;
    ItemCollector& top = catalogue.collectors.emplace_back();
    top.nameCollector = "top";
    top.items.push_back(Named(5, "top item"));
    ItemCollector& sub = top.collectors.emplace_back();
    sub.nameCollector = "sub";
    sub.items.push_back(Named(5, "sub item"));
    sub.items.push_back(Named(6, "six"));
    // Both earlier folders are filled before this one is appended, so no reference into the
    // containers is used after they grow.
    ItemCollector& later = catalogue.collectors.emplace_back();
    later.items.push_back(Named(6, "later six"));
    ItemDatabase::Initialize(&catalogue);

    EXPECT_EQ(ItemDatabase::TryGetItem(5)->Name(), "sub item");
    EXPECT_EQ(ItemDatabase::TryGetItem(6)->Name(), "six");  // the first folder's wins
    // Four configurations were added under two ids, and the merged table counts each id once.
    EXPECT_EQ(ItemDatabase::GetAllItemConfig().size(), 2u);
    EXPECT_TRUE(ItemDatabase::Constains(6));
    EXPECT_FALSE(ItemDatabase::Constains(7));
    EXPECT_EQ(ItemData(5, 2).ToString(), "sub item - 2");
    // The short form is the id followed directly by the amount, so id 5 with amount 2 reads "52".
    EXPECT_EQ(ItemData(5, 2).ToShortString(), "52");
}

TEST_F(ItemsTest, EmptyAmountsAndDestackStopAtZero) {
    struct Case {
        ItemData item;
        bool empty;
    };
    // An item is empty when its id is 0 or its amount is below 1; either condition is enough, as
    // {0, 5} shows.
    for (const Case& c : {Case{{10101, 0}, true}, Case{{10101, -1}, true}, Case{{0, 5}, true}, Case{{10101, 1}, false}})
        EXPECT_EQ(c.item.IsEmpty(), c.empty) << c.item.i << " " << c.item.a;
    ItemData three(10201, 3);
    // Taking 10 from 3 stops at 0 instead of -7. The Stack after it proves that no debt is
    // remembered: 4 is added to 0, not to -7.
    three.Destack(10);
    EXPECT_EQ(three.a, 0);
    three.Stack(4);
    EXPECT_EQ(three.a, 4);
}

TEST_F(ItemsTest, AMultipliedClaimRoundsHalvesToEven) {
    Item<ItemConfig>(10201);
    struct Case {
        std::int64_t amount;
        float multi;
        std::int64_t granted;
    };
    // The products are 4.5, 7.5, 6 and 2.5. Halves go to the even neighbour, giving 4, 8, 6 and 2;
    // rounding halves up would give 5 and 3 for the first and last case, and cutting off would
    // give 7 for the second.
    for (const Case& c : {Case{3, 1.5f, 4}, Case{5, 1.5f, 8}, Case{4, 1.5f, 6}, Case{1, 2.5f, 2}}) {
        // The cart merges changes by id, so without a reset each claim would add to the one
        // before. The catalogue entry for 10201 survives the reset.
        ResetRecords();
        ItemData(10201, c.amount).Claim(c.multi, false, "test");
        ASSERT_EQ(Inventory().WSCart().size(), 1u);
        EXPECT_EQ(Inventory().WSCart()[0].a, c.granted) << c.amount << " x " << c.multi;
    }
    ItemData(99, 3).Claim(1.5f, false, "test");  // an id the catalogue lacks does nothing
    EXPECT_TRUE(ItemData(99, 3).Claim(false, "test").empty());
    EXPECT_EQ(ItemData(99, 3).Name(), "");
}

TEST_F(ItemsTest, BackendRowsSetTheSellPriceAndTypeButNotTheId) {
    ItemConfig& metal = Item<ItemConfig>(10201);
    struct Case {
        Json row;
        ItemData price;
    };
    const Case cases[] = {
        {{{"id", 999}, {"nameDisplay", "Metal"}, {"keyLocalize", "k_metal"}, {"sellCash", 0}, {"sellDiamond", 7}}, {10102, 7}},
        {{{"id", 999}, {"sellCash", 1}, {"sellDiamond", 7}}, {10101, 1}},
        {Json::object(), {10102, 0}},  // missing keys read as 0 and no text
    };
    // All rows go into the same object in turn. Cash sets the price unless it is 0, in which case
    // diamonds do: the second row offers 7 diamonds but sells for 1 cash, and the empty row ends
    // at 0 diamonds.
    for (const Case& c : cases) {
        metal.GetConfig(c.row, 3);
        EXPECT_EQ(metal.SellPrice(), c.price) << c.row.dump();
        EXPECT_EQ(metal.Id(), 10201);
        EXPECT_EQ(metal.GetItemType(), 3);
    }
    // The first row carried both texts; the last has neither key, so applying it must blank them,
    // not keep the old values.
    EXPECT_EQ(metal.Name(), "");
    EXPECT_EQ(metal.LocalizeKey(), "");
}

TEST_F(ItemsTest, AddingToAListMergesByIdAndLeavesTheGivenItemsAlone) {
    std::vector<ItemData> list;
    const ItemData five(10201, 5), three(10201, 3), cash(10101, 1);
    ItemDataExtension::AddRangeItem(list, {five, cash, three});
    // Merged entries keep the place of their first appearance: 5 + 3 of 10201 stays ahead of the
    // cash that was listed between them.
    EXPECT_EQ(list, (std::vector<ItemData>{{10201, 8}, {10101, 1}}));
    EXPECT_EQ(five.a, 5);
    EXPECT_EQ(three.a, 3);
}

TEST_F(ItemsTest, TheBaseClaimOnlyQueuesAChange) {
    Item<ItemConfig>(10201);
    Inventory().SetAmount(10201, 2, NotifyType::Nothing);
    EXPECT_EQ(ItemData(10201, 3).Claim(true, "test"), (std::vector<ItemData>{{10201, 3}}));
    EXPECT_EQ(Inventory().GetItem(10201).a, 2);
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{10201, 3}}));
    // A removal changes the queued entry too: 3 claimed less 1 leaves 2 in the cart, while the
    // held amount is not part of the sum.
    ItemData(10201, 1).Remove(true);
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{10201, 2}}));
    EXPECT_EQ(notifications, 0);
}

TEST(ItemCatalogueContent, TheBuiltInCatalogueHoldsEveryKindAndTheFixedIds) {
    const std::unique_ptr<ItemDatabase> catalogue = ItemDatabase::LoadBuiltIn();
    ASSERT_TRUE(catalogue);
    ItemDatabase::Initialize(catalogue.get());
    using namespace Vexor::Drivora2;
    // The cast gives null both for an absent id and for one of another kind, so a single check
    // covers both.
    EXPECT_TRUE(dynamic_cast<CurrencyConfig*>(ItemDatabase::TryGetItem(ItemIds::Cash)));
    EXPECT_TRUE(dynamic_cast<CurrencyConfig*>(ItemDatabase::TryGetItem(ItemIds::Diamond)));
    EXPECT_TRUE(dynamic_cast<KeyConfig*>(ItemDatabase::TryGetItem(ItemIds::Key)));
    EXPECT_TRUE(dynamic_cast<EnvelopeConfig*>(ItemDatabase::TryGetItem(ItemIds::Envelope)));
    for (std::int32_t id : {ItemIds::Metal, ItemIds::Paint, ItemIds::XPCard})
        EXPECT_TRUE(dynamic_cast<MaterialConfig*>(ItemDatabase::TryGetItem(id))) << id;
    const auto* key = dynamic_cast<KeyConfig*>(ItemDatabase::TryGetItem(ItemIds::Key));
    EXPECT_EQ(key->BuyPrices(), (std::vector<ItemData>{{10102, 20}, {10101, 2000}}));
}

TEST(ItemCatalogueContent, AMissingCatalogueIsLoggedAndLooksEmpty) {
    Engine::LogCapture log;
    ::setenv("DRIVORA_CONTENT_DIR", "/nonexistent/drivora-content", 1);
    // The answer is stored first, so that the environment variable is cleared again before
    // anything is checked.
    const bool found = ItemDatabase::HasInstance();
    ::unsetenv("DRIVORA_CONTENT_DIR");
    EXPECT_FALSE(found);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[DATABASE] The asset ItemDatabase no found! Require asset in Resources folder"));
    EXPECT_EQ(ItemDatabase::TryGetItem(10101), nullptr);
    EXPECT_TRUE(ItemDatabase::GetAllItemConfig().empty());
    ItemDatabase::Initialize(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[DATABASE] The ItemDatabase is null!"));
}

TEST(ItemCatalogueContent, AnUnknownKindOrAMalformedItemIsRefused) {
    EXPECT_THROW(ItemDatabase::FromJson(
                     {{"collectors", Engine::Json::array({{{"items", Engine::Json::array({{{"kind", "Spaceship"}, {"id", 1}}})}}})}}),
                 Vexor::Drivora2::JsonFieldError);
    EXPECT_THROW(ItemDatabase::FromJson(
                     {{"collectors", Engine::Json::array({{{"items", Engine::Json::array({{{"kind", "ItemConfig"}, {"id", "one"}}})}}})}}),
                 Vexor::Drivora2::JsonFieldError);
}
