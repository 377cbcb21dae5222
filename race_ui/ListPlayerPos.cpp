/*
 * Builds one row for each client that is not a spectator, then slides the rows between fixed
 * places as the race order changes. UpdateUI fills dicPos and order and turns the layout on. One
 * second after OnEnable the laid-out positions go into lstPos, and a second later the layout is
 * turned off. SortList waits for that, since an enabled layout and the moves would both place the
 * rows. The rows must exist before the first delay ends.
 */
#include "race_ui/ListPlayerPos.h"

#include "core/ui/Utils.h"
#include "engine/tween/Tweens.h"
#include "race/IngameController.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceSession.h"

namespace Vexor::Drivora2 {

void PlayerPosItem::SetInfo(const std::string& number, const std::string& name) {
    if (txtStt) txtStt->SetText(number);
    if (txtName) txtName->SetText(name);
}

void PlayerPosItem::SetSTT(int number) {
    if (txtStt) txtStt->SetText(std::to_string(number));
}

void PlayerPosItem::SetAction(std::function<void()> callback) {
    if (!btn) return;
    btn->OnClick().RemoveAllListeners();
    btn->OnClick().AddListener(std::move(callback));
}

void PlayerPosItem::SetInteracable(bool value) {
    if (btn) btn->SetInteractable(value);
}

void PlayerPosItem::TriggerClick() {
    if (btn) btn->OnClick().Invoke();
}

void ListPlayerPos::UpdateUI() {
    if (layout) layout->SetEnabled(true);
    Engine::GameObject& self = GetGameObject();
    // Counting down keeps the indexes still to visit valid even if a destroyed child leaves the
    // list at once. The template is spared because the new rows are copied from it.
    for (int i = self.ChildCount() - 1; i >= 0; --i)
        if (!playerPos || &self.Child(i) != &playerPos->GetGameObject()) Engine::Destroy(self.Child(i));
    dicPos.clear();
    lstPos.clear();
    order.clear();
    moves.clear();
    if (!playerPos) return;
    int place = 0;
    for (const auto& [clientId, record] : IGameNetPortal::Current().UserClients()) {
        if (record.isSpectator) continue;
        PlayerPosItem& row = Engine::Instantiate(*playerPos, &self);
        row.GetGameObject().SetActive(true);
        // Spectators are skipped before the count goes up, so a racer, a spectator and a racer
        // give rows 1 and 2.
        row.SetInfo(std::to_string(++place), record.userName);
        Engine::Ref<ListPlayerPos> list(this);
        Engine::Ref<PlayerPosItem> followed(row);
        row.SetAction([list, followed, uid = record.uid] {
            if (IngameController* race = IngameController::Instance()) race->ChangeCamera(uid);
            ListPlayerPos* live = list.Get();
            if (!live) return;
            for (auto& [id, other] : live->dicPos)
                if (other) other->SetInteracable(true);
            // Runs after the loop that enables the rows, so the followed row ends up as the one
            // that cannot be clicked again.
            if (followed) followed->SetInteracable(false);
        });
        dicPos[clientId] = row;
        order.push_back(clientId);
    }
}

void ListPlayerPos::OnEnable() {
    Engine::Ref<ListPlayerPos> self(this);
    Utils::DelayAction(
        [self] {
            ListPlayerPos* list = self.Get();
            if (!list) return;
            for (std::uint64_t id : list->order)
                if (PlayerPosItem* row = list->dicPos[id].Get()) list->lstPos.push_back(row->GetGameObject().Position());
            // Clicking the first row points the camera at its client and marks that row as
            // followed.
            if (!list->order.empty())
                if (PlayerPosItem* first = list->dicPos[list->order.front()].Get()) first->TriggerClick();
        },
        1.0f);
    Utils::DelayAction(
        [self] {
            if (ListPlayerPos* list = self.Get())
                if (list->layout) list->layout->SetEnabled(false);
        },
        2.0f);
}

void ListPlayerPos::SortList() {
    if (!layout || layout->Enabled()) return;
    IngameController* race = IngameController::Instance();
    if (!race) return;
    // The index is the race place: the driver at index 2 heads for lstPos[2] and shows 3. A driver
    // without a row is skipped but still uses up its place.
    for (std::size_t i = 0; i < race->PlayerList.size(); ++i) {
        PlayerBehaviour* driver = race->PlayerList[i].Get();
        if (!driver) continue;
        const auto it = dicPos.find(driver->IDGameNetPortal);
        if (it == dicPos.end() || !it->second || i >= lstPos.size()) continue;
        PlayerPosItem& row = *it->second;
        // A move already heading for this place runs on, so the row arrives within 0.5 s.
        Move& move = moves[it->first];
        if (!move.tween || move.target != lstPos[i]) {
            // The old move must end first, or two tweens would pull the row to different places.
            if (move.tween) move.tween.Kill();
            move.tween = Engine::Tweens::Move(row.GetGameObject(), lstPos[i], 0.5f).SetEase(Engine::Ease::OutCubic);
            move.target = lstPos[i];
        }
        row.SetSTT(static_cast<int>(i) + 1);
    }
}

}  // namespace Vexor::Drivora2
