#pragma once
// The player's inventory: the amounts the backend reports, the server cart of changes still to
// report, the miss cart of changes whose delivery failed, and the display cart of a reward flow.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/common/BackendCodes.h"
#include "core/base/LibSingleton.h"
#include "engine/platform/Json.h"
#include "items/BlueprintBuildData.h"
#include "items/ItemData.h"
#include "items/NotifyType.h"

namespace OtherModules::Inventory {

using OtherModules::Common::NotifyType;

/// The inventory of the account save set. The backend owns the amounts: grants and spends made
/// through items only queue changes, and the totals the backend answers replace the amounts.
/// Only ids the item catalogue holds are held.
class ItemInventory : public Vexor::Lib::Singleton<ItemInventory> {
public:
    using Done = std::function<void()>;
    using Fail = std::function<void(int code)>;

    /// The device file: only the miss cart, {"wsMissCart": [{"i", "a"}, ...]}.
    static constexpr const char* ITEM_INVENTORY_FILE = "/iteminventory.json";
    /// What an infinite id reports.
    static constexpr std::int64_t InfiniteAmount = 2147483647;

    /// Changes that fail with these codes never reached the backend (time-out, not connected,
    /// already in flight); any other code is the backend's refusal.
    static bool IsClientFailure(int code) {
        using namespace Vexor::Drivora2::BackendCode;
        return code == kTimedOut || code == kNotConnected || code == kInFlight;
    }
    /// How often the backend may refuse a change kept for a retry before it is dropped.
    static constexpr int kMaxRefusals = 3;

    // Amounts.
    /// (id, 2,147,483,647) for an infinite id; the held amount; else the profile's diamonds
    /// (10102), cash (10101) or 0.
    ItemData GetItem(std::int32_t id) const;
    /// The held entries.
    std::vector<ItemData> GetAllItem() const;
    /// True when an entry of that id is held.
    bool Holds(std::int32_t id) const { return itemDictionary.contains(id); }
    /// Adds to a catalogue id (others are ignored), recording it in the display cart when
    /// notifyType is Nothing and recording is on; saves when mustSave.
    void Add(std::int32_t id, std::int64_t amount, NotifyType notifyType, bool mustSave);
    /// Add of each element with notifyType, no save, then the event and the save once.
    void Add(NotifyType notifyType, bool mustSave, const std::vector<ItemData>& items);
    /// Sets the amount of a catalogue id (others are ignored); never saves.
    void SetAmount(std::int32_t id, std::int64_t amount, NotifyType notifyType);
    /// Lowers a held amount, not below 0, recording -amount as Add does; saves when mustSave,
    /// held or not.
    void Remove(std::int32_t id, std::int64_t amount, NotifyType notifyType, bool mustSave);
    /// Remove of each element with notifyType, no save, then the event and the save once.
    void Remove(NotifyType notifyType, bool mustSave, const std::vector<ItemData>& items);
    /// Raises OnItemInventoryChanged for InventoryChanged; nothing otherwise.
    void PushEvent(NotifyType notifyType);
    /// The totals an "addItem" reply answers, in order: the currencies also go to the profile,
    /// every total is set without notice, then OnItemInventoryChanged is raised once.
    void ApplyTotals(const std::vector<ItemData>& totals);

    // Infinite ids.
    /// True when the id counts as infinite.
    bool IsInfinite(std::int32_t id) const;
    /// Makes a held id infinite.
    void AddInfiniteItem(std::int32_t id);
    /// Makes the id finite again.
    void RemoveInfiniteItem(std::int32_t id);

    // Display cart.
    /// Clears the display cart and starts recording.
    void StartUseCart();
    /// True while grants and spends are recorded into the display cart.
    bool IsUsingCart() const { return usingCart; }
    /// Appends (id, amount).
    void AddCart(std::int32_t id, std::int64_t amount);
    /// Appends each element.
    void AddCart(const std::vector<ItemData>& items);
    /// Appends (id, -amount).
    void RemoveCart(std::int32_t id, std::int64_t amount);
    /// Appends each element negated.
    void RemoveCart(const std::vector<ItemData>& items);
    /// Empties the display cart.
    void ClearCart() { cart.clear(); }
    /// A copy of the display cart; stacked: one entry per id in order of first appearance.
    std::vector<ItemData> GetCart(bool isStackCart) const;
    /// Stops recording, tells the bus when asked and saves; nothing when the cart is empty or
    /// recording is off.
    void EndUseCart(NotifyType notifyType);

    // Server cart.
    /// Queues a change of +amount (merged by id), recording it when recording is on.
    void AddWSCart(std::int32_t id, std::int64_t amount);
    /// Queues a change of -amount (merged by id), recording it when recording is on.
    void RemoveWSCart(std::int32_t id, std::int64_t amount);
    /// Sends the waiting changes with "addItem"; when none wait, sends the miss cart in a
    /// request of its own. While a send is in flight nothing is sent and OnFail gets BackendCode::kInFlight; the
    /// waiting changes then go to the miss cart with autoClaim and are dropped without. A failed
    /// send keeps its changes in the miss cart with autoClaim (miss-cart changes always), except
    /// a change the backend has refused kMaxRefusals times, which is dropped with an error;
    /// without autoClaim they are dropped. A send with no outcome within the request guard fails
    /// with BackendCode::kTimedOut. The failure is handled at once; with showErrorPopup only OnFail waits for the
    /// notice's confirm. The file is rewritten when a send that carried miss-cart changes ends.
    void SendWSCart(Done OnSuccess, Fail OnFail, bool autoClaim, bool showErrorPopup);
    /// Forgets the send in flight, hides the waiting popup and sends with autoClaim, no notice.
    void ReconnectWSCart(Done OnSuccess, Fail OnFail);
    /// True when the miss cart is not empty.
    bool HaveMissCart() const { return !wsMissCart.empty(); }
    /// True while an "addItem" request is in flight.
    bool IsSendingCart() const { return isSendingCart; }
    /// The changes waiting to be sent.
    const std::vector<ItemData>& WSCart() const { return wsCart; }
    /// The changes whose delivery failed.
    const std::vector<ItemData>& WSMissCart() const { return wsMissCart; }
    /// How much of `id` is spent by changes the backend has not taken yet: waiting, in flight or
    /// in the miss cart (a positive amount; grants not counted).
    std::int64_t PendingSpends(std::int32_t id) const;

    // Record and load.
    /// Replaces the inventory with a fresh one holding the device file's miss cart (empty when
    /// there is no file) and returns it. A file that does not read as an inventory is logged
    /// and kept in the save files' corrupt/ folder; the inventory then starts empty.
    static ItemInventory& Load();
    /// Writes the file when the inventory changed since it was written: the miss cart and the
    /// miss-cart changes of sends still in flight. A disposed inventory writes nothing.
    void Save();
    /// The profile's cash and diamonds into the held entries of 10101 and 10102, when held.
    void Init();
    /// Nothing.
    void Create() {}
    /// "getInventoryConfig", then "getAllItems"; OnDone once the items are applied, OnFail with
    /// the code when either fails.
    void LoadData(Done OnDone, Fail OnFail);
    /// Applies a "getAllItems" reply: each catalogue row's "amount" becomes the held amount
    /// (ids not in the reply keep theirs), the build records are replaced (a row with
    /// "startTime" gets one by the build-timer rule on the trusted time). No notification.
    /// Throws JsonFieldError on a malformed reply; the inventory is then unchanged.
    void InitData(const Engine::Json& data);
    /// True once the inventory changed since it was written.
    bool IsDirty() const { return isDirty; }
    /// The blueprint build records.
    Vexor::Drivora2::BlueprintBuildData& BlueprintBuildData() { return blueprintBuildData; }

protected:
    /// Ends this inventory: the outcomes of its sends still in flight change nothing.
    void OnDispose() override { disposed = true; }

private:
    /// One "addItem" request without an answer.
    struct PendingSend {
        std::vector<ItemData> changes;
        bool fromMissCart = false;   // the miss cart's changes, still written to the file
        bool keepOnFailure = false;  // failed changes wait in the miss cart
    };

    void KeepInMissCart(const std::vector<ItemData>& changes, const std::string& reason);
    /// Takes the send out of flight; false when it had already ended.
    bool EndSend(int sendNumber, PendingSend& ended);
    void Delivered(int sendNumber, const std::vector<ItemData>& totals);
    void Undelivered(int sendNumber, int code);

    std::map<std::int32_t, ItemData> itemDictionary;
    std::vector<std::int32_t> iii;  // infinite ids
    std::vector<ItemData> cart;
    bool usingCart = false;
    bool isDirty = false;
    Vexor::Drivora2::BlueprintBuildData blueprintBuildData;
    std::vector<ItemData> wsCart;
    std::vector<ItemData> wsMissCart;
    std::map<int, PendingSend> wsInFlight;  // the sends without an answer, by send number
    std::map<std::int32_t, int> refusals;   // backend refusals of the kept change of each id, this session
    bool isSendingCart = false;
    int sendCount = 0;      // numbers the sends, so that a send forgotten by ReconnectWSCart cannot end a later one
    bool disposed = false;  // replaced by a fresh inventory (a new load, the sign-out wipe)
};

}  // namespace OtherModules::Inventory
