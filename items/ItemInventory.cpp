/*
 * Holds the player's item amounts and carries queued grants and spends to the backend, with a
 * retry store for failed ones. AddWSCart and RemoveWSCart queue changes in wsCart, SendWSCart
 * moves them into wsInFlight, and the answer ends in Delivered, which sets the amounts to the
 * backend's totals, or in Undelivered, which keeps or drops the changes. Kept changes wait in
 * wsMissCart, which Save writes to the device file and Load reads back. A disposed inventory
 * neither writes nor applies late answers. The display cart only records what a flow granted or
 * spent and is not sent.
 */
#include "items/ItemInventory.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "app/account/UserDataManager.h"
#include "app/common/BackendCodes.h"
#include "app/common/JsonFields.h"
#include "app/common/SaturatingAdd.h"
#include "app/common/SaveFile.h"
#include "app/time/GlobalTime.h"
#include "app/time/RequestGuard.h"
#include "core/base/EventDispatcher.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "items/ItemDatabase.h"
#include "items/ItemIds.h"
#include "items/ports/Backend.h"
#include "items/ports/Popups.h"

namespace OtherModules::Inventory {
namespace {

using Vexor::Drivora2::IItemsBackend;
using Vexor::Drivora2::IItemsPopups;
using Vexor::Drivora2::ItemIds;
using Vexor::Drivora2::JsonFieldError;
using Vexor::Drivora2::JsonFields;
using Vexor::Drivora2::RequestGuard;

// Without a catalogue this is false for every id, so Add and SetAmount do nothing and InitData
// skips every row.
bool InCatalogue(std::int32_t id) { return ItemDatabase::TryGetItem(id) != nullptr; }

Vexor::Drivora2::UserProfile& Profile() { return Vexor::Drivora2::UserDataManager::Instance().Profile(); }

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

// The first match wins: infinite, then held, then the profile. A held diamond entry of 5 is
// reported as 5 even if the profile says 8; Init and ApplyTotals bring the two in line.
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
    held.a = Vexor::Drivora2::SaturatingAdd(held.a, amount);
    isDirty = true;
    PushEvent(notifyType);
    if (mustSave) Save();
}

void ItemInventory::Add(NotifyType notifyType, bool mustSave, const std::vector<ItemData>& items) {
    // With InventoryChanged each catalogue item raises its own event and the PushEvent below adds
    // one more: two items give three events. Passing false holds the save back to the end.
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
        // The full request is recorded even when less is held: removing 5 of 3 records -5 and
        // leaves 0.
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
        // The profile is written even if the catalogue lacks the currency, in which case SetAmount
        // ignores it. The event waits until every total is set, so listeners do not see half a
        // reply.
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
    // Entries (10201, 5), (10212, 1), (10201, -2) stack to (10201, 3), (10212, 1); the cart itself
    // is untouched.
    return ItemDataExtension::AddRangeItem(stacked, cart);
}

void ItemInventory::EndUseCart(NotifyType notifyType) {
    // With nothing recorded, recording stays on. After a normal end the entries stay readable
    // through GetCart until ClearCart or StartUseCart empties them.
    if (cart.empty() || !usingCart) return;
    usingCart = false;
    PushEvent(notifyType);
    Save();
}

void ItemInventory::AddWSCart(std::int32_t id, std::int64_t amount) {
    // The display cart gets each change as its own entry, while wsCart merges by id: +100 then -30
    // of 10101 leaves one change of 70. The held amount moves only when the backend's totals come
    // in.
    if (usingCart) cart.emplace_back(id, amount);
    ItemDataExtension::AddItem(wsCart, ItemData(id, amount));
}

void ItemInventory::RemoveWSCart(std::int32_t id, std::int64_t amount) { AddWSCart(id, -amount); }

void ItemInventory::SendWSCart(Done OnSuccess, Fail OnFail, bool autoClaim, bool showErrorPopup) {
    const auto report = [OnFail, showErrorPopup](int code) {
        if (showErrorPopup)
            IItemsBackend::Current().ShowCommonError(code, OnFail);
        else if (OnFail)
            OnFail(code);
    };
    if (isSendingCart) {
        const std::vector<ItemData> waiting = std::exchange(wsCart, {});
        if (autoClaim) {
            KeepInMissCart(waiting, "Add WS Item fail - Is Sending - Add to WS miss cart");
            Save();
        } else if (!waiting.empty()) {
            Engine::Log::Warning("Add WS Item fail - Is Sending - {0} changes dropped", waiting.size());
        }
        report(Vexor::Drivora2::BackendCode::kInFlight);
        return;
    }
    std::vector<ItemData> changes = std::exchange(wsCart, {});
    // The miss cart travels alone, so that a refusal of new changes cannot drop it too. The file
    // keeps its changes until the backend has taken them, so that a crash in flight resends them.
    const bool fromMissCart = changes.empty();
    if (fromMissCart) changes = std::exchange(wsMissCart, {});
    // With nothing to send neither callback runs, so a caller must not wait for an outcome.
    if (changes.empty()) return;

    isSendingCart = true;
    const int sendNumber = ++sendCount;
    // Recorded before AddItems is called, so an answer that arrives during the call finds its
    // entry. Miss-cart changes are kept on failure whatever autoClaim says.
    wsInFlight[sendNumber] = {changes, fromMissCart, autoClaim || fromMissCart};
    // A disposed inventory stays alive for its holders, so `this` is safe to test.
    auto guarded = RequestGuard::Guard<const std::vector<ItemData>&>(
        "the \"addItem\" send",
        [this, sendNumber, OnSuccess](const std::vector<ItemData>& totals) {
            if (disposed) {
                Engine::Log::Warning("[ItemInventory] a send of a replaced inventory was delivered; its totals are not applied");
                return;
            }
            // The totals are applied and the send is closed before OnSuccess, so the callback
            // reads the new amounts and can start the next send at once.
            Delivered(sendNumber, totals);
            if (OnSuccess) OnSuccess();
            IItemsPopups::Current().HideWaitingPopup();
        },
        [this, sendNumber, report](int code) {
            if (disposed) {
                Engine::Log::Warning("[ItemInventory] a send of a replaced inventory failed ({0}); nothing is kept", code);
                return;
            }
            Undelivered(sendNumber, code);
            IItemsPopups::Current().HideWaitingPopup();
            report(code);
        });
    IItemsBackend::Current().AddItems(changes, std::move(guarded.onDone), std::move(guarded.onFail));
}

void ItemInventory::ReconnectWSCart(Done OnSuccess, Fail OnFail) {
    Engine::Log::Info("ReconnectWSCart");
    // Only the flag is cleared, or SendWSCart would refuse the new send as already in flight. The
    // old send stays in wsInFlight: a late answer is still applied, and PendingSpends still counts
    // it.
    isSendingCart = false;
    IItemsPopups::Current().HideWaitingPopup();
    SendWSCart(std::move(OnSuccess), std::move(OnFail), true, false);
}

void ItemInventory::KeepInMissCart(const std::vector<ItemData>& changes, const std::string& reason) {
    if (changes.empty()) return;
    Engine::Log::Warning("{0}", reason);
    for (const ItemData& change : changes) {
        // Merging by id turns a kept -30 and a new -20 into one -50, which is then sent, refused
        // and counted as a single change. Saving is left to the caller.
        ItemDataExtension::AddItem(wsMissCart, change);
        for (std::size_t i = 0; i < wsMissCart.size(); ++i)
            if (wsMissCart[i].i == change.i) Engine::Log::Info("wsMissCart {0} - itemID: {1} - amount: {2}", i, change.i, wsMissCart[i].a);
    }
    isDirty = true;
}

bool ItemInventory::EndSend(int sendNumber, PendingSend& ended) {
    const auto it = wsInFlight.find(sendNumber);
    // An ended send is gone from the map, so a second outcome for the same number changes nothing
    // here.
    if (it == wsInFlight.end()) return false;
    ended = std::move(it->second);
    wsInFlight.erase(it);
    if (sendNumber == sendCount) isSendingCart = false;
    // The file no longer holds these changes as in flight.
    if (ended.fromMissCart) isDirty = true;
    return true;
}

void ItemInventory::Delivered(int sendNumber, const std::vector<ItemData>& totals) {
    PendingSend send;
    if (!EndSend(sendNumber, send)) return;
    // Refusals are counted per id, so the count is kept while another change of that id still
    // waits in the miss cart.
    for (const ItemData& change : send.changes)
        if (std::none_of(wsMissCart.begin(), wsMissCart.end(), [&](const ItemData& kept) { return kept.i == change.i; }))
            refusals.erase(change.i);
    ApplyTotals(totals);
    if (send.fromMissCart) Save();
}

void ItemInventory::Undelivered(int sendNumber, int code) {
    PendingSend send;
    if (!EndSend(sendNumber, send)) return;
    if (!send.keepOnFailure) {
        Engine::Log::Error("Add WS Item fail - Error {0} - the changes are dropped", code);
        for (std::size_t i = 0; i < send.changes.size(); ++i)
            Engine::Log::Error("dropped {0} - itemID: {1} - amount: {2}", i, send.changes[i].i, send.changes[i].a);
    } else if (IsClientFailure(code)) {
        // A client failure says nothing about the change itself, so it does not add to the refusal
        // count.
        KeepInMissCart(send.changes, "Add WS Item fail - Add to WS miss cart");
    } else {
        // A refusal may be passing (a backend restart, a rule changed back): retry it, a few times.
        std::vector<ItemData> kept;
        for (const ItemData& change : send.changes) {
            // With kMaxRefusals at 3, the first two refusals give counts 1 and 2 and the change is
            // kept; the third gives 3 and drops it. Clearing the count lets a later change of that
            // id start afresh.
            if (++refusals[change.i] < kMaxRefusals) {
                kept.push_back(change);
                continue;
            }
            refusals.erase(change.i);
            Engine::Log::Error("Add WS Item fail - Error {0} - itemID: {1} - amount: {2} was refused {3} times; the change is dropped",
                               code, change.i, change.a, kMaxRefusals);
        }
        KeepInMissCart(kept, "Add WS Item fail - Error " + std::to_string(code) + " - Add to WS miss cart");
    }
    // Runs after the kept changes are back in wsMissCart. Saving between EndSend and that point
    // would write a file without them.
    Save();
}

std::int64_t ItemInventory::PendingSpends(std::int32_t id) const {
    std::int64_t spent = 0;
    const auto count = [&](const std::vector<ItemData>& changes) {
        // The minimum of int64 has no positive counterpart, so negating it would overflow; it
        // counts as the maximum instead.
        for (const ItemData& change : changes)
            if (change.i == id && change.a < 0)
                spent = Vexor::Drivora2::SaturatingAdd(
                    spent, change.a == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -change.a);
    };
    // A change sits in just one of the three places at a time, so nothing is counted twice.
    // Waiting -30, in flight -20 and a missed +5 give 50.
    count(wsCart);
    for (const auto& [number, send] : wsInFlight) count(send.changes);
    count(wsMissCart);
    return spent;
}

ItemInventory& ItemInventory::Load() {
    const std::optional<std::filesystem::path> path = Engine::DataFiles::Resolve(ITEM_INVENTORY_FILE);
    Engine::Log::Info("ITEM_INVENTORY_FILE: {0}", path ? path->string() : std::string(ITEM_INVENTORY_FILE));
    // Dispose comes first so that Instance gives a fresh inventory and late answers to the old one
    // are ignored.
    if (Initialized()) Instance().Dispose();
    ItemInventory& inventory = Instance();
    const std::optional<std::string> text = Engine::DataFiles::ReadText(ITEM_INVENTORY_FILE);
    if (!text) return inventory;
    try {
        inventory.wsMissCart = ReadMissCart(*text);
    } catch (const JsonFieldError& e) {
        Vexor::Drivora2::SaveFile::SetAside(ITEM_INVENTORY_FILE, std::string("it does not read as an inventory: ") + e.what());
    }
    return inventory;
}

void ItemInventory::Save() {
    if (!isDirty || disposed) return;
    // Miss-cart changes in flight are folded in by id: a miss of -20 and one of -30 in flight are
    // written as -50. New changes in flight are not written; they reach the file only if they fail
    // and are kept.
    std::vector<ItemData> undelivered = wsMissCart;
    for (const auto& [number, send] : wsInFlight)
        if (send.fromMissCart) ItemDataExtension::AddRangeItem(undelivered, send.changes);
    Engine::Json misses = Engine::Json::array();
    for (const ItemData& change : undelivered) misses.push_back(change.ToJson());
    // A failed write leaves isDirty set, so the next Save tries again.
    if (Engine::DataFiles::WriteText(ITEM_INVENTORY_FILE, Engine::DumpJson(Engine::Json{{"wsMissCart", misses}}))) isDirty = false;
}

void ItemInventory::Init() {
    if (const auto it = itemDictionary.find(ItemIds::Cash); it != itemDictionary.end()) it->second.a = Profile().cash;
    if (const auto it = itemDictionary.find(ItemIds::Diamond); it != itemDictionary.end()) it->second.a = Profile().diamond;
}

void ItemInventory::LoadData(Done OnDone, Fail OnFail) {
    // Each request is guarded on its own: a slow catalogue does not shorten the items' wait.
    const auto loadItems = [OnDone, OnFail] {
        auto items = RequestGuard::Guard("the items load", OnDone, OnFail);
        IItemsBackend::Current().GetAllItemsData(std::move(items.onDone), std::move(items.onFail));
    };
    // The catalogue comes first because InitData skips ids it does not hold. If this request
    // fails, the items are not requested.
    auto configs = RequestGuard::Guard("the item catalogue load", loadItems, OnFail);
    IItemsBackend::Current().GetAllInventoryConfigs(std::move(configs.onDone), std::move(configs.onFail));
}

void ItemInventory::InitData(const Engine::Json& data) {
    if (!data.is_array()) throw JsonFieldError("the items are not an array");
    // Everything is read into locals first, because a later row may throw; the members change only
    // once all rows are read.
    std::vector<ItemData> amounts;
    Vexor::Drivora2::BlueprintBuildData builds;
    const Engine::DateTime now = Vexor::Drivora2::GlobalTime::GetTime();
    for (const Engine::Json& row : data) {
        // Id and amount are read before the catalogue check, so a malformed row fails the reply
        // even for an id that would be skipped.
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
    // Replaces, not merges: a reply without any "startTime" leaves no build records.
    blueprintBuildData = std::move(builds);
}

}  // namespace OtherModules::Inventory
