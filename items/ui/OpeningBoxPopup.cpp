/*
 * Reveals the won items in groups of one to three cards, then reports completion and hides. OnShow
 * resets the cards and waits, after which Advance picks the next group and ShowCards deals it.
 * When all cards of the group have been shown they turn together, and when all have turned a delay
 * leads back to Advance. currBonusID carries the position through this loop, so the items must be
 * set before the first wait ends.
 */
#include "items/ui/OpeningBoxPopup.h"

#include <memory>
#include <typeinfo>

#include "core/sound/RacingSoundManager.h"
#include "core/ui/PivraHelper.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "items/BlueprintConfigs.h"
#include "items/EquipmentConfigs.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::IItemConfig;
using OtherModules::Inventory::ItemData;
using Vexor::Drivora::RacingSoundManager;

namespace {

/// Runs `done` once `count` calls of the returned step have been made.
std::function<void()> AfterAll(std::size_t count, std::function<void()> done) {
    // The counter is shared because copies of the returned function must count together. With a
    // count of 2 the second call runs `done` and a third does nothing; with 0 `done` never runs,
    // so callers handle an empty set themselves.
    auto left = std::make_shared<std::size_t>(count);
    return [left, done = std::move(done)] {
        if (*left > 0 && --*left == 0 && done) done();
    };
}

// Compares the concrete config classes, not the items or their amounts. Two items without a config
// count as the same kind; one with and one without do not.
bool SameKind(const ItemData& a, const ItemData& b) {
    const IItemConfig* ca = a.ItemConfig();
    const IItemConfig* cb = b.ItemConfig();
    if (!ca || !cb) return ca == cb;
    return typeid(*ca) == typeid(*cb);
}

}  // namespace

// A missing config fails every cast and gives None, which leads to the ordinary turn.
ERarity CardTwynDisplayer::CardRarity(const ItemData& item) {
    const IItemConfig* config = item.ItemConfig();
    if (const auto* equipment = dynamic_cast<const EquipmentConfig*>(config)) return equipment->rarity;
    if (const auto* car = dynamic_cast<const CarBlueprintConfig*>(config)) return car->Rarity();
    if (const auto* part = dynamic_cast<const PartBlueprintConfig*>(config)) return part->Rarity();
    return ERarity::None;
}

void CardTwynDisplayer::Initialized() {
    if (daShowCard) daShowCard->Initialize();
    if (daOpenCard) daOpenCard->Initialize();
}

void CardTwynDisplayer::ResetState() {
    if (daShowCard) daShowCard->ResetState();
    if (daOpenCard) daOpenCard->ResetState();
    if (aniOpenCardSpecial) aniOpenCardSpecial->Play(CardSpecialEmptyAnimation);
}

// Without a show animation the callback runs before this method returns, so a group's count still
// completes.
void CardTwynDisplayer::PlayShowCard(std::function<void()> onCompleted) {
    if (daShowCard)
        daShowCard->Play(std::move(onCompleted), true);
    else if (onCompleted)
        onCompleted();
}

// The item is also kept because PlayOpenCard takes the rarity from it.
void CardTwynDisplayer::SetItem(const ItemData& value) {
    item = value;
    ShowInItemCell(itemDisplayers, item);
}

// The callback is stored in a member because a card can finish in two ways: through the ordinary
// turn or through OnEndSpecialCard. A delayOpenCard of 0.2 starts the turn after 0.3 s.
void CardTwynDisplayer::PlayOpenCard(std::function<void()> onCompleted) {
    onOpenCardCompleted = std::move(onCompleted);
    const ERarity rarity = CardRarity(item);
    const Engine::Ref<CardTwynDisplayer> self(this);
    Engine::Tweens::DelayedCall(
        delayOpenCard + 0.1f,
        [self, rarity] {
            CardTwynDisplayer* card = self.Get();
            if (!card) return;
            Engine::GameObject* face = card->rtCard.Get();
            const bool special = (rarity == ERarity::Legendary || rarity == ERarity::Epic) && card->aniOpenCardSpecial;
            // This branch returns without reporting completion; the group waits until
            // OnEndSpecialCard does so. Epic and legendary cards without the special animator take
            // the ordinary turn below.
            if (special) {
                if (face) face->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
                card->aniOpenCardSpecial->Play(rarity == ERarity::Legendary ? CardSpecialGoldAnimation : CardSpecialVioletAnimation);
                return;
            }
            if (face) face->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            Engine::Tweens::DelayedCall(
                0.45f, [] { RacingSoundManager::PlayReward(); }, true);
            const auto turned = [self] {
                if (CardTwynDisplayer* c = self.Get(); c && c->onOpenCardCompleted) c->onOpenCardCompleted();
            };
            if (card->daOpenCard)
                card->daOpenCard->Play(turned, true);
            else
                turned();
        },
        true)
        .SetLink(*this);
}

// Plays the reward sound for special cards, which skip the 0.45 s timer of the ordinary turn.
void CardTwynDisplayer::OnOpenSpecialCard() {
    RacingSoundManager::PlayReward();
    if (Engine::GameObject* face = rtCard.Get()) face->SetActive(true);
}

// Each call counts as one turned card in ShowCards, so it must run once per special card; an extra
// call would end the group early.
void CardTwynDisplayer::OnEndSpecialCard() {
    if (onOpenCardCompleted) onOpenCardCompleted();
}

// A null box is stored, but the sprites keep their last values.
OpeningBoxPopup& OpeningBoxPopup::SetModel(const KeyBoxConfig* box) {
    Model = box;
    if (!box) return *this;
    ScreenParts::SetSprite(imgBox, box->spBox);
    ScreenParts::SetSprite(imgBoxLid, box->spBoxlid);
    ScreenParts::SetSprite(imgEff, box->spEff);
    for (std::size_t i = 0; i < imgEffs.size(); ++i) ScreenParts::SetSprite(imgEffs[i], box->spEffs[i]);
    return *this;
}

OpeningBoxPopup& OpeningBoxPopup::SetClaimItems(std::vector<ItemData> items) {
    claimedItems = std::move(items);
    return *this;
}

OpeningBoxPopup& OpeningBoxPopup::SetOnShowAllCompleted(std::function<void()> action) {
    onShowAllCompleted = std::move(action);
    return *this;
}

void OpeningBoxPopup::Start() {
    ChainedPopup::Start();
    ScreenParts::Bind(btnTapContinue, [this] { Advance(); });
}

void OpeningBoxPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    RacingSoundManager::PlayFlyBox();
    if (boxAnimator) boxAnimator->Play(OpenBoxNameAnimation);
    ScreenParts::SetShown(btnTapContinue, false);
    currBonusID = 0;
    for (const Engine::Ref<CardTwynDisplayer>& slot : itemDisplayers)
        if (CardTwynDisplayer* card = slot.Get()) {
            card->Initialized();
            card->ResetState();
        }
    // Drops a wait left from an earlier showing, which would otherwise call Advance alongside the
    // new one.
    StopRoutine(pending);
    pending = Vexor::Lib::Helper::PivraHelper::DelayWait(*this, delayStartShowCards, [this] {
        if (boxAnimator) boxAnimator->Play(IdleBoxNameAnimation);
        Advance();
    });
}

void OpeningBoxPopup::Advance() {
    const std::size_t count = claimedItems.size();
    const std::size_t start = static_cast<std::size_t>(currBonusID);
    // An empty item list ends here on the first call. The completion action is taken out before it
    // runs, and Showed is checked afterwards because the action may have hidden the popup itself.
    if (start >= count) {
        if (std::function<void()> done = std::exchange(onShowAllCompleted, {})) done();
        if (PopupHUD* layer = PopupHUD::Instance(); layer && Showed()) layer->Hide(this);
        return;
    }
    const std::size_t rest = count - start;
    // Up to three remaining items go together whatever their kind; with more, only the leading run
    // of one kind is considered.
    std::size_t group = rest;
    if (rest > 3) {
        group = 1;
        while (start + group < count && SameKind(claimedItems[start + group], claimedItems[start])) ++group;
    }
    // Four are split 2 and 2 rather than 3 and 1. Seven of one kind come as 3, 2, 2: first a run
    // of 7 gives 3, then a run of 4 gives 2, then the last 2 go together.
    const std::size_t shown = group < 4 ? group : (group == 4 ? 2 : 3);
    // Moved on before the cards are dealt, so the next Advance starts behind this group even if
    // some items had no slot.
    currBonusID += static_cast<int>(shown);
    ShowCards(start, shown);
    ScreenParts::SetShown(btnTapContinue, false);
}

void OpeningBoxPopup::ShowCards(std::size_t first, std::size_t count) {
    RacingSoundManager::PlayOpenBox();
    std::vector<CardTwynDisplayer*> cards;
    for (std::size_t i = 0; i < itemDisplayers.size(); ++i) {
        CardTwynDisplayer* slot = itemDisplayers[i].Get();
        if (!slot) continue;
        slot->GetGameObject().SetActive(i < count);
        if (i < count) cards.push_back(slot);
    }
    if (cards.size() < count)
        Engine::Log::Warning("[OpeningBox] {0} cards for {1} slots; the others are revealed unseen", count, cards.size());
    const Engine::Ref<OpeningBoxPopup> self(this);
    const auto nextGroup = [self] {
        OpeningBoxPopup* popup = self.Get();
        if (!popup) return;
        popup->pending = Vexor::Lib::Helper::PivraHelper::DelayWait(*popup, popup->delayShowNextCards, [self] {
            if (OpeningBoxPopup* p = self.Get()) p->Advance();
        });
    };
    // Handled apart because a counter of zero would never fire and the sequence would stop here.
    if (cards.empty()) return nextGroup();
    std::vector<Engine::Ref<CardTwynDisplayer>> refs(cards.begin(), cards.end());
    // Both counters use the number of usable slots, not `count`, so a missing slot cannot stall
    // the group. The first waits for the turns, the second holds back every turn until the last
    // card is shown.
    const auto turned = AfterAll(cards.size(), nextGroup);
    const auto allShown = AfterAll(cards.size(), [refs, turned] {
        for (const Engine::Ref<CardTwynDisplayer>& ref : refs)
            if (CardTwynDisplayer* card = ref.Get()) card->PlayOpenCard(turned);
    });
    // The item goes first: a show group without steps completes at once and turns the cards.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i]->ResetState();
        cards[i]->SetItem(claimedItems[first + i]);
        cards[i]->PlayShowCard(allShown);
    }
}

}  // namespace Vexor::Drivora2
