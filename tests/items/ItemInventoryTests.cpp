#include <gtest/gtest.h>

#include <cstdint>

#include "app/UserDataManager.h"
#include "core/base/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "items/CarsSaveData.h"
#include "items/ItemDatabase.h"
#include "items/ItemInventory.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using Engine::Json;
using Engine::LogLevel;
namespace Bus = Vexor::Lib::Common;

namespace {

class InventoryTest : public EngineTest {
protected:
    InventoryTest() {
        for (std::int32_t id : {10101, 10102, 20001}) items.Add(std::make_unique<ItemConfigBase>(id));
        Bus::EventDispatcher::Instance().AddListener<Bus::EventKey::OnItemInventoryChanged>(Bus::ListenerKey::Of(this, 1), [this] { ++notifications; });
    }
    ~InventoryTest() override {
        Bus::EventDispatcher::Instance().RemoveListener<Bus::EventKey::OnItemInventoryChanged>(Bus::ListenerKey::Of(this, 1));
        ItemInventory::Instance().Dispose();
        CarsSaveData::Instance().Dispose();
        UserDataManager::Instance().Dispose();
    }
    ItemInventory& Inventory() { return ItemInventory::Instance(); }
    ItemDatabase items;
    int notifications = 0;
};

}  // namespace

TEST_F(InventoryTest, OnlyCatalogueIdsAreHeldAndOnlyAskedChangesNotify) {
    Inventory().SetAmount(20001, 3, NotifyType::Nothing);
    Inventory().SetAmount(55555, 3, NotifyType::InventoryChanged);
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(Inventory().Holds(55555));
    Inventory().SetAmount(20001, 4, NotifyType::InventoryChanged);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(Inventory().GetItem(20001), ItemData(20001, 4));
    EXPECT_TRUE(Inventory().IsDirty());

    UserDataManager::Instance().Profile().cash = 70;
    UserDataManager::Instance().Profile().diamond = 8;
    EXPECT_EQ(Inventory().GetItem(10101).a, 70);  // not held: the profile's balances
    EXPECT_EQ(Inventory().GetItem(10102).a, 8);
    EXPECT_EQ(Inventory().GetItem(55555).a, 0);
    Inventory().SetAmount(10101, 5, NotifyType::Nothing);
    EXPECT_EQ(Inventory().GetItem(10101).a, 5);
}

TEST_F(InventoryTest, LoadedAmountsAddUpAndATotalBeyond64BitsStaysAtTheLargest) {
    Inventory().SetAmount(20001, INT64_MAX - 1, NotifyType::Nothing);
    Inventory().InitData(Json::array({{{"itemId", 20001}, {"amount", 5}}, {{"itemId", 10101}, {"amount", 2}}, {{"itemId", 10101}, {"amount", 3}}}));
    EXPECT_EQ(Inventory().GetItem(20001).a, INT64_MAX);
    EXPECT_EQ(Inventory().GetItem(10101).a, 5);
    EXPECT_EQ(notifications, 0);
    EXPECT_THROW(Inventory().InitData(Json::object()), std::exception);
    EXPECT_THROW(Inventory().InitData(Json::array({{{"itemId", 20001}, {"amount", 1}}, {{"itemId", "x"}}})), std::exception);
    EXPECT_EQ(Inventory().GetItem(10101).a, 5);  // a malformed list changes nothing
}

TEST_F(InventoryTest, AMissingCarRecordIsMadeOnceAndSaidSo) {
    Engine::LogCapture log;
    CarDynamicData& made = CarsSaveData::Instance().GetCarDatabyID(7);
    made.os = EOwnedStatus::Unlock;
    EXPECT_EQ(CarsSaveData::Instance().GetCarDatabyID(7).os, EOwnedStatus::Unlock);
    EXPECT_EQ(CarsSaveData::Instance().cars.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Log, "Can't find dynamic data with ID: 7 - so create new!!!"), 1);
}
