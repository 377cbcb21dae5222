#pragma once
// The box opening reveal: the box animation, then the claimed entries turned over as cards a few
// at a time by themselves; Epic and Legendary items turn with a special animation.
#include <array>
#include <functional>
#include <vector>

#include "core/ui/BasePopup.h"
#include "core/ui/TwynAnimation.h"
#include "engine/ui/Image.h"
#include "items/ERarity.h"
#include "items/KeyBoxConfig.h"
#include "items/ui/BaseItemDisplayer.h"
#include "items/ui/StateAnimator.h"

namespace Vexor::Drivora2 {

/// One card slot.
class CardTwynDisplayer : public Engine::Component {
public:
    static constexpr const char* CardSpecialVioletAnimation = "CardSpecial_Violet";
    static constexpr const char* CardSpecialGoldAnimation = "CardSpecial_Gold";
    static constexpr const char* CardSpecialEmptyAnimation = "Empty_State";

    ItemCells itemDisplayers;
    Engine::Ref<Engine::GameObject> rtCard;                 // the card face
    float delayOpenCard = 0.0f;                             // s before the card turns
    Engine::Ref<Vexor::Lib::UI::TwynAnimation> daShowCard;  // the card appearing
    Engine::Ref<Vexor::Lib::UI::TwynAnimation> daOpenCard;  // the card turning over
    Engine::Ref<StateAnimator> aniOpenCardSpecial;          // the special turn
    OtherModules::Inventory::ItemData item;
    std::function<void()> onOpenCardCompleted;

    /// Initialises both animation groups.
    void Initialized();
    /// Both groups back to their start, the special animation empty.
    void ResetState();
    /// Plays the appearing group from its start.
    void PlayShowCard(std::function<void()> onCompleted);
    /// Turns the card after delayOpenCard + 0.1 s of real time: the special animation for Epic
    /// and Legendary items, else the plain flip with the reward sound; then onCompleted.
    void PlayOpenCard(std::function<void()> onCompleted);
    /// Keeps the item and shows it in the cell of its kind.
    void SetItem(const OtherModules::Inventory::ItemData& value);
    /// The special animation's first moment: the reward sound and the card face shown.
    void OnOpenSpecialCard();
    /// The special animation's end: the turn is complete.
    void OnEndSpecialCard();

    /// The rarity a card shows: an equipment item's, a blueprint's, else None.
    static ERarity CardRarity(const OtherModules::Inventory::ItemData& item);
};

/// On the special animation's object: its first marked moment calls the card.
class OpenSpecialCardEvent : public Engine::Component {
public:
    Engine::Ref<CardTwynDisplayer> cardTwynDisplayer;
    void OnOpenSpecialCardEvent() {
        if (CardTwynDisplayer* card = cardTwynDisplayer.Get()) card->OnOpenSpecialCard();
    }
};

/// On the special animation's object: its last marked moment calls the card.
class EndSpecialCardEvent : public Engine::Component {
public:
    Engine::Ref<CardTwynDisplayer> cardTwynDisplayer;
    void OnEndSpecialCardEvent() {
        if (CardTwynDisplayer* card = cardTwynDisplayer.Get()) card->OnEndSpecialCard();
    }
};

/// The reveal popup of the popup layer.
class OpeningBoxPopup : public Vexor::Lib::UI::ChainedPopup<OpeningBoxPopup> {
public:
    static constexpr const char* IdleBoxNameAnimation = "Box_Idle";
    static constexpr const char* OpenBoxNameAnimation = "Box_Open";

    std::vector<Engine::Ref<CardTwynDisplayer>> itemDisplayers;  // the card slots
    Engine::Ref<Engine::Button> btnTapContinue;
    Engine::Ref<StateAnimator> boxAnimator;
    float delayStartShowCards = 1.0f;  // s before the first group
    float delayShowNextCards = 1.0f;   // s between groups
    Engine::Ref<Engine::Image> imgBox;
    Engine::Ref<Engine::Image> imgBoxLid;
    Engine::Ref<Engine::Image> imgEff;
    std::array<Engine::Ref<Engine::Image>, 6> imgEffs;  // imgEff1 to imgEff6
    int currBonusID = 0;                                // how many entries have been revealed
    std::function<void()> onShowAllCompleted;
    std::vector<OtherModules::Inventory::ItemData> claimedItems;
    const KeyBoxConfig* Model = nullptr;

    /// Keeps the box and takes its box, lid and effect pictures.
    OpeningBoxPopup& SetModel(const KeyBoxConfig* box);
    OpeningBoxPopup& SetClaimItems(std::vector<OtherModules::Inventory::ItemData> items);
    OpeningBoxPopup& SetOnShowAllCompleted(std::function<void()> action);
    /// The next group of cards; once all are revealed, the completion action once and the popup
    /// hides. A group is the rest when three or fewer remain, else the next entries of the same
    /// kind that follow each other; two of a group of four are shown, three of a larger one.
    void Advance();

    /// The box opens, the slots reset, and the first group follows delayStartShowCards later.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Start() override;

private:
    void ShowCards(std::size_t first, std::size_t count);
    Engine::RoutineHandle pending;
};

}  // namespace Vexor::Drivora2
