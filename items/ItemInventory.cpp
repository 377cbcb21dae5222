#include "items/ItemInventory.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "app/GlobalTime.h"
#include "app/JsonFields.h"
#include "app/UserDataManager.h"
#include "core/base/EventDispatcher.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "items/ItemDatabase.h"
#include "items/ItemIds.h"
#include "items/ItemsBackend.h"
#include "items/ItemsHooks.h"

namespace OtherModules::Inventory {
namespace {

using Vexor::Drivora2::IItemsBackend;
using Vexor::Drivora2::IItemsScreens;
using Vexor::Drivora2::ItemIds;
using Vexor::Drivora2::JsonFieldError;
using Vexor::Drivora2::JsonFields;

bool InCatalogue(std::int32_t id) { return ItemDatabase::TryGetItem(id) != nullptr; }

Vexor::Drivora2::UserProfile& Profile() { return Vexor::Drivora2::UserDataManager::Instance().Profile(); }

/// a + b; a total beyond 64 bits stays at the largest amount of its sign.
std::int64_t AddAmounts(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

/// The miss cart of a device file's text; throws JsonFieldError when it does not read as one.
std::vector<ItemData> ReadMissCart(const std::string& text) {
    const std::optional<Engine::Json> file = Engine::ParseJson(text, ItemInventory::ITEM_INVENTORY_FILE);
    if (!file) throw JsonFieldError("the file is not JSON");
    if (!file->is_object()) throw JsonFieldError("the file is not an object");
    std::vector<ItemData> misses;
    if (JsonFields::Has(*file, "wsMissCart"))
        for (const Engine::Json& change : JsonFields::Array(*file, "wsMissCart")) misses.push_back(ItemData::FromJson(change));
    return misses;
}

}  // namespace

ItemData ItemInventory::GetItem(std::int32_t id) const {
    if (IsInfinite(id)) return {id, InfiniteAmount};
    if (const auto it = itemDictionary.find(id); it != itemDictionary.end()) return it->second;
    if (id == ItemIds::Diamond) return {id, Profile().diamond};
    if (id == ItemIds::Cash) return {id, Profile().cash};
    return {id, 0};
}

std::vector<ItemData> ItemInventory::GetAllItem() const {
    std::vector<ItemData> all;
    for (const auto& [id, item] : itemDictionary) all.push_back(item);
    return all;
}

void ItemInventory::Add(std::int32_t id, std::int64_t amount, NotifyType notifyType, bool mustSave) {
    if (!InCatalogue(id)) return;
    if (notifyType == NotifyType::Nothing && usingCart) cart.emplace_back(id, amount);
    ItemData& held = itemDictionary.try_emplace(id, id, 0).first->second;
    held.a = AddAmounts(held.a, amount);
    isDirty = true;
    PushEvent(notifyType);
    if (mustSave) Save();
}

void ItemInventory::Add(NotifyType notifyType, bool mustSave, const std::vector<ItemData>& items) {
    for (const ItemData& item : items) Add(item.i, item.a, notifyType, false);
    PushEvent(notifyType);
    if (mustSave) Save();
}

void ItemInventory::SetAmount(std::int32_t id, std::int64_t amount, NotifyType notifyType) {
    if (!InCatalogue(id)) return;
    itemDictionary.insert_or_assign(id, ItemData(id, amount));
    isDirty = true;
    PushEvent(notifyType);
}

void ItemInventory::Remove(std::int32_t id, std::int64_t amount, NotifyType notifyType, bool mustSave) {
    if (const auto it = itemDictionary.find(id); it != itemDictionary.end()) {
        if (notifyType == NotifyType::Nothing && usingCart) cart.emplace_back(id, -amount);
        it->second.Destack(amount);
        isDirty = true;
        PushEvent(notifyType);
    }
    if (mustSave) Save();
}

void ItemInventory::Remove(NotifyType notifyType, bool mustSave, const std::vector<ItemData>& items) {
    for (const ItemData& item : items) Remove(item.i, item.a, notifyType, false);
    PushEvent(notifyType);
    if (mustSave) Save();
}

void ItemInventory::PushEvent(NotifyType notifyType) {
    if (notifyType == NotifyType::InventoryChanged)
        Vexor::Lib::Common::EventDispatcher::Instance().Dispatch<Vexor::Lib::Common::EventKey::OnItemInventoryChanged>();
}

void ItemInventory::ApplyTotals(const std::vector<ItemData>& totals) {
    for (const ItemData& total : totals) {
        if (total.i == ItemIds::Diamond) Profile().diamond = total.a;
        if (total.i == ItemIds::Cash) Profile().cash = total.a;
        SetAmount(total.i, total.a, NotifyType::Nothing);
    }
    PushEvent(NotifyType::InventoryChanged);
}

bool ItemInventory::IsInfinite(std::int32_t id) const { return std::find(iii.begin(), iii.end(), id) != iii.end(); }

void ItemInventory::AddInfiniteItem(std::int32_t id) {
    if (!Holds(id) || IsInfinite(id)) return;
    iii.push_back(id);
    isDirty = true;
}

void ItemInventory::RemoveInfiniteItem(std::int32_t id) {
    if (std::erase(iii, id) > 0) isDirty = true;
}

void ItemInventory::StartUseCart() {
    cart.clear();
    usingCart = true;
}

void ItemInventory::AddCart(std::int32_t id, std::int64_t amount) { cart.emplace_back(id, amount); }

void ItemInventory::AddCart(const std::vector<ItemData>& items) {
    for (const ItemData& item : items) AddCart(item.i, item.a);
}

void ItemInventory::RemoveCart(std::int32_t id, std::int64_t amount) { cart.emplace_back(id, -amount); }

void ItemInventory::RemoveCart(const std::vector<ItemData>& items) {
    for (const ItemData& item : items) RemoveCart(item.i, item.a);
}

std::vector<ItemData> ItemInventory::GetCart(bool isStackCart) const {
    if (!isStackCart) return cart;
    std::vector<ItemData> stacked;
    return ItemDataExtension::AddRangeItem(stacked, cart);
}

void ItemInventory::EndUseCart(NotifyType notifyType) {
    if (cart.empty() || !usingCart) return;
    usingCart = false;
    PushEvent(notifyType);
    Save();
}

void ItemInventory::AddWSCart(std::int32_t id, std::int64_t amount) {
    if (usingCart) cart.emplace_back(id, amount);
    ItemDataExtension::AddItem(wsCart, ItemData(id, amount));
}

void ItemInventory::RemoveWSCart(std::int32_t id, std::int64_t amount) { AddWSCart(id, -amount); }

void ItemInventory::SendWSCart(Done OnSuccess, Fail OnFail, bool autoClaim, bool showErrorPopup) {
    IItemsBackend& backend = IItemsBackend::Current();
    if (isSendingCart) {
        const std::vector<ItemData> waiting = std::exchange(wsCart, {});
        if (autoClaim)
            KeepInMissCart(waiting, "Add WS Item fail - Is Sending - Add to WS miss cart");
        else if (!waiting.empty())
            Engine::Log::Warning("Add WS Item fail - Is Sending - {0} changes dropped", waiting.size());
        const Fail report = [OnFail](int code) {
            if (OnFail) OnFail(code);
        };
        if (showErrorPopup)
            backend.ShowCommonError(8, report);
        else
            report(8);
        return;
    }
    std::vector<ItemData> changes = std::exchange(wsCart, {});
    // The miss cart travels alone, so that a refusal of new changes cannot drop it too.
    const bool fromMissCart = changes.empty();
    if (fromMissCart && !wsMissCart.empty()) {
        changes = std::exchange(wsMissCart, {});
        isDirty = true;
    }
    if (changes.empty()) return;

    isSendingCart = true;
    const int sendNumber = ++sendCount;
    wsInFlight[sendNumber] = changes;
    const bool keepOnFailure = autoClaim || fromMissCart;
    backend.AddItems(
        changes,
        [this, sendNumber, OnSuccess] {
            FinishSend(sendNumber);
            if (OnSuccess) OnSuccess();
            IItemsScreens::Current().HideWaitingPopup();
        },
        [this, sendNumber, changes, keepOnFailure, OnFail](int code) {
            if (keepOnFailure && IsClientFailure(code)) {
                KeepInMissCart(changes, "Add WS Item fail - Add to WS miss cart");
            } else {
                Engine::Log::Error("Add WS Item fail - Error {0} - the changes are dropped", code);
                for (std::size_t i = 0; i < changes.size(); ++i)
                    Engine::Log::Error("dropped {0} - itemID: {1} - amount: {2}", i, changes[i].i, changes[i].a);
            }
            FinishSend(sendNumber);
            IItemsScreens::Current().HideWaitingPopup();
            if (OnFail) OnFail(code);
        },
        showErrorPopup);
}

void ItemInventory::ReconnectWSCart(Done OnSuccess, Fail OnFail) {
    Engine::Log::Info("ReconnectWSCart");
    isSendingCart = false;
    IItemsScreens::Current().HideWaitingPopup();
    SendWSCart(std::move(OnSuccess), std::move(OnFail), true, false);
}

void ItemInventory::KeepInMissCart(const std::vector<ItemData>& changes, const char* reason) {
    Engine::Log::Warning("{0}", reason);
    for (const ItemData& change : changes) {
        ItemDataExtension::AddItem(wsMissCart, change);
        for (std::size_t i = 0; i < wsMissCart.size(); ++i)
            if (wsMissCart[i].i == change.i) Engine::Log::Info("wsMissCart {0} - itemID: {1} - amount: {2}", i, change.i, wsMissCart[i].a);
    }
    if (changes.empty()) return;
    isDirty = true;
    Save();
}

void ItemInventory::FinishSend(int sendNumber) {
    wsInFlight.erase(sendNumber);
    if (sendNumber == sendCount) isSendingCart = false;
}

std::int64_t ItemInventory::PendingSpends(std::int32_t id) const {
    std::int64_t spent = 0;
    const auto count = [&](const std::vector<ItemData>& changes) {
        for (const ItemData& change : changes)
            if (change.i == id && change.a < 0) spent = AddAmounts(spent, -change.a);
    };
    count(wsCart);
    for (const auto& [number, changes] : wsInFlight) count(changes);
    count(wsMissCart);
    return spent;
}

ItemInventory& ItemInventory::Load() {
    const std::optional<std::filesystem::path> path = Engine::DataFiles::Resolve(ITEM_INVENTORY_FILE);
    Engine::Log::Info("ITEM_INVENTORY_FILE: {0}", path ? path->string() : std::string(ITEM_INVENTORY_FILE));
    if (Initialized()) Instance().Dispose();
    ItemInventory& inventory = Instance();
    const std::optional<std::string> text = Engine::DataFiles::ReadText(ITEM_INVENTORY_FILE);
    if (!text) return inventory;
    try {
        inventory.wsMissCart = ReadMissCart(*text);
    } catch (const JsonFieldError& e) {
        std::error_code ec;
        if (path) std::filesystem::rename(*path, path->string() + ".corrupt", ec);
        Engine::Log::Error(
            "[ItemInventory] {0} does not read as an inventory ({1}); it is set aside as {0}.corrupt{2} and the inventory starts empty",
            ITEM_INVENTORY_FILE, e.what(), ec ? " (failed: " + ec.message() + ")" : std::string());
    }
    return inventory;
}

void ItemInventory::Save() {
    if (!isDirty) return;
    Engine::Json misses = Engine::Json::array();
    for (const ItemData& change : wsMissCart) misses.push_back(change.ToJson());
    if (Engine::DataFiles::WriteText(ITEM_INVENTORY_FILE, Engine::DumpJson(Engine::Json{{"wsMissCart", misses}}))) isDirty = false;
}

void ItemInventory::Init() {
    if (const auto it = itemDictionary.find(ItemIds::Cash); it != itemDictionary.end()) it->second.a = Profile().cash;
    if (const auto it = itemDictionary.find(ItemIds::Diamond); it != itemDictionary.end()) it->second.a = Profile().diamond;
}

void ItemInventory::LoadData(Done OnDone, Fail OnFail) {
    IItemsBackend::Current().GetAllInventoryConfigs([OnDone, OnFail] { IItemsBackend::Current().GetAllItemsData(OnDone, OnFail); }, OnFail);
}

void ItemInventory::InitData(const Engine::Json& data) {
    if (!data.is_array()) throw JsonFieldError("the items are not an array");
    std::vector<ItemData> amounts;
    Vexor::Drivora2::BlueprintBuildData builds;
    const Engine::DateTime now = Vexor::Drivora2::GlobalTime::GetTime();
    for (const Engine::Json& row : data) {
        const std::int32_t id = JsonFields::Int(row, "itemId");
        const std::int64_t amount = JsonFields::Long(row, "amount");
        if (!InCatalogue(id)) continue;
        amounts.emplace_back(id, amount);
        if (!JsonFields::Has(row, "startTime")) continue;
        Vexor::Drivora2::BlueprintProgress& progress = builds.ListBlueprintProgress.emplace_back();
        progress.Id = id;
        progress.ApplyBuildTimer(JsonFields::Long(row, "startTime"), JsonFields::Long(row, "claimTime"), JsonFields::Long(row, "skipTime"),
                                 JsonFields::Int(row, "countUseReduce"), now);
    }
    // Amounts are set, not added, so that loading the same reply again gives the same amounts.
    for (const ItemData& amount : amounts) itemDictionary.insert_or_assign(amount.i, amount);
    if (!amounts.empty()) isDirty = true;
    blueprintBuildData = std::move(builds);
}

}  // namespace OtherModules::Inventory
