/*
 * Builds the object trees of the reward popups and panels in code and stores references to the
 * created widgets in the components that use them. RegisterRewardScreenTemplates hands nine popup
 * builders to the template registry by name; the repair panel, the box tab and the ads button are
 * built directly under a parent instead. A popup builder adds its component to the root, lets
 * BuildBase make the box, then places widgets in that box. Item cells come from whichever cell
 * maker is current while a builder runs, so the maker has to be installed before that.
 */
#include "items/ui/RewardScreenTemplates.h"

#include "core/ui/PopupTemplates.h"
#include "core/ui/TwynSteps.h"
#include "engine/objects/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "items/BoxSO.h"
#include "items/ui/BoxAdsPopup.h"
#include "items/ui/BoxTabGUI.h"
#include "items/ui/CarRepairGUI.h"
#include "items/ui/ClaimItemPopup.h"
#include "items/ui/LevelUpPopups.h"
#include "items/ui/MaintenancePopup.h"
#include "items/ui/OpenBoxPopup.h"
#include "items/ui/OpeningBoxPopup.h"
#include "items/ui/SelectCarPopup.h"
#include "items/ui/XPCardPopup.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using Vexor::Lib::UI::PopupBuilder;

namespace {

// All nine popup builders pass this size to BuildBase. The widget positions below are fixed
// numbers and not derived from it, so a change here does not move them.
constexpr Vector2 kPopupBox{900.0f, 600.0f};

GameObject& Node(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    return PopupBuilder::AddNode(parent, name, pos, size);
}

Engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size = {80.0f, 80.0f}) {
    return PopupBuilder::AddPicture(parent, name, pos, size);
}

/// A bar image filled from the left.
Engine::Image& Bar(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    return PopupBuilder::AddFilledBar(parent, name, pos, size);
}

Engine::Text& Label(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size = {320.0f, 40.0f}) {
    return PopupBuilder::AddLabel(parent, name, pos, size);
}

Engine::Button& Press(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size = {200.0f, 70.0f}) {
    return PopupBuilder::AddButton(parent, name, pos, size);
}

// The timer is added to the given object itself and no node is made, so the caller decides with
// whose lifetime and active state it goes.
Vexor::Lib::UI::Timer& Countdown(GameObject& parent) { return parent.AddComponent<Vexor::Lib::UI::Timer>(); }

/// The item cells of one holder, from the installed maker.
ItemCells Cells(GameObject& holder) { return IItemCellMaker::Current().MakeCells(holder); }

/// A list of View rows: the list's object, a content container and an inactive row template.
template <typename List, typename View>
List& Rows(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 rowSize, View*& row) {
    // Content and Row are siblings under the list's object, which keeps the template out of the
    // container that receives the rows. The list type must offer viewTemplate and content fields
    // of matching types.
    GameObject& root = Node(parent, name, pos, size);
    auto& list = root.AddComponent<List>();
    GameObject& content = Node(root, "Content", {0.0f, 0.0f}, size);
    GameObject& templ = Node(root, "Row", {0.0f, 0.0f}, rowSize);
    // The template is switched off before its View is added, so the View is not enabled while its
    // fields are still empty; the caller wires them later through the returned row pointer.
    templ.SetActive(false);
    row = &templ.AddComponent<View>();
    list.viewTemplate = Ref<View>(*row);
    list.content = Ref<GameObject>(content);
    return list;
}

/// A reward row list whose rows show the item in the cell of its kind.
template <typename List>
List& RewardRows(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    // Rows sets this pointer through its reference parameter, so it is not null once the call
    // returns. The cells are then made on the row's own object, without a holder node between
    // them.
    Vexor::Drivora::ClaimItemDisplayer* row = nullptr;
    List& list = Rows<List>(parent, name, pos, size, {120.0f, 120.0f}, row);
    row->itemDisplayers = Cells(row->GetGameObject());
    return list;
}

// Builds the part's durability texts and bar, a scrolling strip of materials and three action
// buttons. The popup component is added first because BuildBase takes it as an argument.
void BuildMaintenance(GameObject& root) {
    auto& popup = root.AddComponent<MaintenancePopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    popup.txtTitle = Ref<Engine::Text>(Label(box, "PartTitle", {0.0f, 250.0f}));
    popup.imgBar = Ref<Engine::Image>(Bar(box, "Durability", {0.0f, 190.0f}, {600.0f, 30.0f}));
    popup.txtRestore = Ref<Engine::Text>(Label(box, "Restore", {0.0f, 150.0f}, {600.0f, 40.0f}));
    popup.txtRestoreStatus = Ref<Engine::Text>(Label(box, "RestoreStatus", {0.0f, 110.0f}, {600.0f, 40.0f}));
    GameObject& materials = Node(box, "Materials", {0.0f, 20.0f}, {800.0f, 130.0f});
    auto& scroll = materials.AddComponent<Engine::ScrollRect>();
    GameObject& content = Node(materials, "Content", {0.0f, 0.0f}, {800.0f, 130.0f});
    // The strip is the viewport and its child Content is what scrolls. The popup keeps both
    // references, the scroll view as RequirePart and the moving transform as Content.
    scroll.SetContent(content.GetComponent<Engine::RectTransform>());
    popup.RequirePart = Ref<Engine::ScrollRect>(scroll);
    popup.Content = Ref<Engine::RectTransform>(*content.GetComponent<Engine::RectTransform>());
    // The material template hangs beside Content and not in it, so it takes no place among the
    // scrolled cells. It is inactive before its component is added, as in Rows.
    GameObject& cell = Node(materials, "Material", {0.0f, 0.0f}, {120.0f, 120.0f});
    cell.SetActive(false);
    auto& material = cell.AddComponent<RequireItemGUI>();
    material.imgItem = Ref<Engine::Image>(Picture(cell, "Icon", {0.0f, 15.0f}));
    material.txtCount = Ref<Engine::Text>(Label(cell, "Count", {0.0f, -45.0f}, {120.0f, 30.0f}));
    popup.ItemPrefab = Ref<RequireItemGUI>(material);
    Engine::Button& ads = Press(box, "WatchAds", {-280.0f, -180.0f});
    popup.BtnWatchAds = Ref<Engine::Button>(ads);
    // The group sits on the button's own object, so it covers the button and its children. The
    // AdsXP label is a child of the box and is not affected by it; the same holds for the
    // Maintenance button and its XP label below.
    popup.GroupWatchAds = Ref<Engine::CanvasGroup>(ads.GetGameObject().AddComponent<Engine::CanvasGroup>());
    popup.txtAdsXP = Ref<Engine::Text>(Label(box, "AdsXP", {-280.0f, -240.0f}, {200.0f, 40.0f}));
    Engine::Button& repair = Press(box, "Maintenance", {0.0f, -180.0f});
    popup.BtnMaintenance = Ref<Engine::Button>(repair);
    popup.GroupMaintenance = Ref<Engine::CanvasGroup>(repair.GetGameObject().AddComponent<Engine::CanvasGroup>());
    // The price is written into the button's own label, so no separate text node is made for it;
    // BuyAll does the same with its cost.
    popup.txtCash = Ref<Engine::Text>(PopupBuilder::ButtonLabel(repair));
    popup.txtMaintenanceXP = Ref<Engine::Text>(Label(box, "MaintenanceXP", {0.0f, -240.0f}, {200.0f, 40.0f}));
    Engine::Button& buyAll = Press(box, "BuyAll", {280.0f, -180.0f});
    popup.BtnBuyAllConsumers = Ref<Engine::Button>(buyAll);
    popup.txtCostBuyall = Ref<Engine::Text>(PopupBuilder::ButtonLabel(buyAll));
    // As a child of the button the currency picture is placed relative to it: -80 is an offset
    // from the button's position, not from that of the box.
    popup.imgCostBuyAll = Ref<Engine::Image>(Picture(buyAll.GetGameObject(), "Currency", {-80.0f, 0.0f}, {40.0f, 40.0f}));
    popup.BtnBack = Ref<Engine::Button>(Press(box, "Back", {-380.0f, 250.0f}, {80.0f, 60.0f}));
}

// Builds the current car's picture and status texts, a holder for the car cells and one inactive
// cell as their pattern.
void BuildSelectCar(GameObject& root) {
    auto& popup = root.AddComponent<SelectCarPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    popup.rawCurrentCar = Ref<Engine::Image>(Picture(box, "CurrentCar", {-250.0f, 120.0f}, {318.0f, 180.0f}));
    popup.txtChooseTier = Ref<Engine::Text>(Label(box, "ChooseTier", {150.0f, 230.0f}));
    popup.txtMainStatus = Ref<Engine::Text>(Label(box, "MainStatus", {150.0f, 180.0f}));
    popup.txtCurrentCarStatus = Ref<Engine::Text>(Label(box, "CurrentCarStatus", {150.0f, 130.0f}));
    // The holder starts empty and the cell pattern is its sibling, so going through the holder's
    // children does not meet the pattern.
    popup.CarItemHolder = Ref<GameObject>(Node(box, "Cars", {0.0f, -60.0f}, {800.0f, 180.0f}));
    GameObject& cell = Node(box, "Car", {0.0f, -60.0f}, {160.0f, 160.0f});
    cell.SetActive(false);
    auto& car = cell.AddComponent<SelectCarPopup::CarGuiItem>();
    car.imgCar = Ref<Engine::Image>(Picture(cell, "Frame", {0.0f, 0.0f}, {160.0f, 160.0f}));
    car.rawCar = Ref<Engine::Image>(Picture(cell, "Picture", {0.0f, 15.0f}, {150.0f, 85.0f}));
    car.txtName = Ref<Engine::Text>(Label(cell, "Name", {0.0f, -60.0f}, {160.0f, 30.0f}));
    // Picture returns the image, but the field takes the whole object, so the frame can be
    // switched on and off as one node.
    car.Highlight = Ref<GameObject>(Picture(cell, "Highlight", {0.0f, 0.0f}, {170.0f, 170.0f}).GetGameObject());
    // The button has the same position and size as the cell, 160 by 160, so a tap anywhere on the
    // car's picture or name falls within it.
    car.btnSelect = Ref<Engine::Button>(Press(cell, "Select", {0.0f, 0.0f}, {160.0f, 160.0f}));
    popup.CarItemPrefab = Ref<SelectCarPopup::CarGuiItem>(car);
    popup.btnConfirm = Ref<Engine::Button>(Press(box, "Confirm", {150.0f, -230.0f}));
    popup.btnBack = Ref<Engine::Button>(Press(box, "Back", {-150.0f, -230.0f}));
}

void BuildOpenBox(GameObject& root) {
    auto& popup = root.AddComponent<OpenBoxPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    popup.imgBgTitle = Ref<Engine::Image>(Picture(box, "TitleBackground", {0.0f, 250.0f}, {500.0f, 60.0f}));
    popup.txtHeader = Ref<Engine::Text>(Label(box, "Header", {0.0f, 250.0f}));
    popup.imgBoxIcon = Ref<Engine::Image>(Picture(box, "BoxIcon", {0.0f, 150.0f}, {120.0f, 120.0f}));
    // The number of lines follows the size of imgLines. They are stacked downwards 8 units apart:
    // i = 0 gives Line1 at y 80, i = 1 gives Line2 at 72.
    for (std::size_t i = 0; i < popup.imgLines.size(); ++i)
        popup.imgLines[i] = Ref<Engine::Image>(Picture(box, "Line" + std::to_string(i + 1), {0.0f, 80.0f - 8.0f * i}, {800.0f, 4.0f}));
    auto& claimed = RewardRows<Vexor::Drivora::ClaimItemCollector>(box, "Claimed", {0.0f, -20.0f}, {800.0f, 140.0f});
    // The scroll view goes on the list's own object and moves the Content node that Rows created,
    // so this has to come after RewardRows has set claimed.content. The collector also gets a
    // reference to the scroll view.
    auto& scroll = claimed.GetGameObject().AddComponent<Engine::ScrollRect>();
    scroll.SetContent(claimed.content->GetComponent<Engine::RectTransform>());
    scroll.SetHorizontal(true);
    claimed.scrollRect = Ref<Engine::ScrollRect>(scroll);
    popup.claimItemCollector = Ref<Vexor::Drivora::ClaimItemCollector>(claimed);
    popup.btnClaim = Ref<Engine::Button>(Press(box, "Claim", {150.0f, -220.0f}));
    Engine::Button& reopen = Press(box, "Reopen", {-150.0f, -220.0f});
    popup.btnReopen = Ref<Engine::Button>(reopen);
    // Key and cost are children of the Reopen button and go with it when it is moved or hidden.
    popup.imgNeedKey = Ref<Engine::Image>(Picture(reopen.GetGameObject(), "Key", {-60.0f, 0.0f}, {40.0f, 40.0f}));
    popup.txtNeedKey = Ref<Engine::Text>(Label(reopen.GetGameObject(), "Cost", {30.0f, 0.0f}, {100.0f, 40.0f}));
}

/// One card slot with its two transition groups and its special animation, whose two marked
/// moments (0.3 s and 0.8 s) call the card.
CardTwynDisplayer& BuildCard(GameObject& parent, int index) {
    // Slots are 250 apart and 200 wide, which leaves gaps of 50: indices 0, 1 and 2 land at x
    // -250, 0 and 250. An index above 2 would continue the row to the right.
    GameObject& slot = Node(parent, "Card" + std::to_string(index), {-250.0f + 250.0f * index, -60.0f}, {200.0f, 280.0f});
    auto& card = slot.AddComponent<CardTwynDisplayer>();
    GameObject& face = Node(slot, "Face", {0.0f, 0.0f}, {200.0f, 280.0f});
    // The face image takes no part in raycasts, so it does not catch a tap meant for something
    // behind it.
    face.AddComponent<Engine::Image>().SetRaycastTarget(false);
    card.rtCard = Ref<GameObject>(face);
    // The cells are made inside the face, so the item turns together with it.
    card.itemDisplayers = Cells(face);
    card.delayOpenCard = 0.2f;

    // The group and its transition live on a helper child while the target is the slot. Scaling
    // the slot from zero to one grows all that is in it, the face and the special animation's
    // object included.
    GameObject& show = slot.CreateChild("ShowCard");
    auto& showGroup = show.AddComponent<Vexor::Lib::UI::TwynAnimation>();
    auto& grow = show.AddComponent<Vexor::Lib::UI::TwynScale>();
    grow.SetTarget(&slot);
    grow.from = Engine::Vector3::zero;
    grow.to = Engine::Vector3::one;
    grow.duration = 0.25f;
    showGroup.transitions = {Ref<Vexor::Lib::UI::TwynTransition>(grow)};
    card.daShowCard = Ref<Vexor::Lib::UI::TwynAnimation>(showGroup);

    GameObject& open = slot.CreateChild("OpenCard");
    auto& openGroup = open.AddComponent<Vexor::Lib::UI::TwynAnimation>();
    auto& turn = open.AddComponent<Vexor::Lib::UI::TwynLocalRotate>();
    // Only the face turns, not the slot, so the other children keep their orientation. The turn
    // starts at 180 degrees around y, with the card's back to the viewer, and ends at 0 after 0.3
    // s.
    turn.SetTarget(&face);
    turn.from = {0.0f, 180.0f, 0.0f};
    turn.to = {0.0f, 0.0f, 0.0f};
    turn.duration = 0.3f;
    openGroup.transitions = {Ref<Vexor::Lib::UI::TwynTransition>(turn)};
    card.daOpenCard = Ref<Vexor::Lib::UI::TwynAnimation>(openGroup);

    GameObject& special = slot.CreateChild("Special");
    // The animator and the two event components share one object. The events hold the card by
    // reference, so they reach it without searching the tree.
    auto& animator = special.AddComponent<StateAnimator>();
    auto& opened = special.AddComponent<OpenSpecialCardEvent>();
    auto& ended = special.AddComponent<EndSpecialCardEvent>();
    opened.cardTwynDisplayer = Ref<CardTwynDisplayer>(card);
    ended.cardTwynDisplayer = Ref<CardTwynDisplayer>(card);
    // The callbacks are stored in the animator and run long after this function has returned, so
    // they capture Ref copies by value. Get() gives null once the component is gone, and the event
    // is then skipped.
    const Ref<OpenSpecialCardEvent> openEvent(opened);
    const Ref<EndSpecialCardEvent> endEvent(ended);
    // Both coloured states get the same two moments, four entries in all. The empty state gets
    // none, so switching to it calls nothing on the card. In either state the end call comes 0.5 s
    // after the opening call.
    for (const char* state : {CardTwynDisplayer::CardSpecialVioletAnimation, CardTwynDisplayer::CardSpecialGoldAnimation}) {
        animator.events.push_back({state, 0.3f, [openEvent] {
                                       if (OpenSpecialCardEvent* e = openEvent.Get()) e->OnOpenSpecialCardEvent();
                                   }});
        animator.events.push_back({state, 0.8f, [endEvent] {
                                       if (EndSpecialCardEvent* e = endEvent.Get()) e->OnEndSpecialCardEvent();
                                   }});
    }
    card.aniOpenCardSpecial = Ref<StateAnimator>(animator);
    return card;
}

void BuildOpeningBox(GameObject& root) {
    auto& popup = root.AddComponent<OpeningBoxPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    // The chest node carries the animator, and the body, lid and effect pictures are its children,
    // so their positions are offsets within the chest: the lid sits 60 above the body.
    GameObject& chest = Node(box, "Box", {0.0f, 200.0f}, {160.0f, 160.0f});
    popup.boxAnimator = Ref<StateAnimator>(chest.AddComponent<StateAnimator>());
    popup.imgBox = Ref<Engine::Image>(Picture(chest, "Body", {0.0f, 0.0f}, {160.0f, 120.0f}));
    popup.imgBoxLid = Ref<Engine::Image>(Picture(chest, "Lid", {0.0f, 60.0f}, {160.0f, 40.0f}));
    popup.imgEff = Ref<Engine::Image>(Picture(chest, "Effect", {0.0f, 0.0f}, {300.0f, 300.0f}));
    // The numbered effects run from Effect1 to Effect6 and share the place and size of the plain
    // Effect picture. The index starts at 0, hence the + 1 in the name.
    for (std::size_t i = 0; i < popup.imgEffs.size(); ++i)
        popup.imgEffs[i] = Ref<Engine::Image>(Picture(chest, "Effect" + std::to_string(i + 1), {0.0f, 0.0f}, {300.0f, 300.0f}));
    // Three slots match the largest group that OpeningBoxPopup describes showing at once. Raising
    // that limit needs more slots here and a new spacing in BuildCard.
    for (int i = 0; i < 3; ++i) popup.itemDisplayers.emplace_back(BuildCard(box, i));
    popup.btnTapContinue = Ref<Engine::Button>(Press(box, "TapContinue", {0.0f, -260.0f}));
}

void BuildBoxAds(GameObject& root) {
    auto& popup = root.AddComponent<BoxAdsPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    Engine::Image& timeBackground = Picture(box, "TimeBackground", {0.0f, 240.0f}, {300.0f, 50.0f});
    // The dereference relies on nodes made by PopupBuilder carrying a RectTransform; the popup
    // keeps the transform of the background and that of the text separately.
    popup.RectBgTime = Ref<Engine::RectTransform>(*timeBackground.GetGameObject().GetComponent<Engine::RectTransform>());
    Engine::Text& time = Label(box, "Time", {0.0f, 240.0f});
    popup.txtTime = Ref<Engine::Text>(time);
    popup.rectTime = Ref<Engine::RectTransform>(*time.GetGameObject().GetComponent<Engine::RectTransform>());
    // This timer belongs to the popup as a whole and sits on its root; each row has another one of
    // its own.
    popup.timer = Ref<Vexor::Lib::UI::Timer>(Countdown(root));
    popup.goClaimedAll = Ref<GameObject>(Label(box, "ClaimedAll", {0.0f, 190.0f}).GetGameObject());
    popup.btnWatchAds = Ref<Engine::Button>(Press(box, "WatchAds", {-150.0f, -250.0f}));
    popup.btnClaim = Ref<Engine::Button>(Press(box, "Claim", {150.0f, -250.0f}));
    // The popup's close button is reused, so no second one is built. The copy is taken after
    // BuildBase has run.
    popup.btnClose = popup.closeButton;

    Vexor::Drivora::BoxAdsItemDisplayer* row = nullptr;
    auto& rungs = Rows<Vexor::Drivora::BoxAdsItemCollector>(box, "Rungs", {0.0f, 0.0f}, {860.0f, 360.0f}, {150.0f, 300.0f}, row);
    // The row is still the inactive template here. What is wired from now on is the pattern for
    // the rows of the list, so it has to be complete when the list starts making them.
    GameObject& cell = row->GetGameObject();
    // The reward cells get a node of their own so that scaling it enlarges the reward alone; the
    // buttons, the mark and the waiting time are siblings and keep their size.
    GameObject& scale = Node(cell, "Scale", {0.0f, 40.0f}, {150.0f, 150.0f});
    row->rtScale = Ref<GameObject>(scale);
    row->itemDisplayers = Cells(scale);
    row->btnWatchAds = Ref<Engine::Button>(Press(cell, "WatchAds", {0.0f, -80.0f}, {140.0f, 50.0f}));
    row->btnClaim = Ref<Engine::Button>(Press(cell, "Claim", {0.0f, -80.0f}, {140.0f, 50.0f}));
    row->goReceived = Ref<GameObject>(Picture(cell, "Received", {0.0f, 40.0f}, {60.0f, 60.0f}).GetGameObject());
    // The waiting time occupies the same place and size as the WatchAds and Claim buttons, so the
    // three are laid out as alternatives for one spot.
    GameObject& wait = Node(cell, "Wait", {0.0f, -80.0f}, {140.0f, 50.0f});
    row->goTime = Ref<GameObject>(wait);
    row->txtTime = Ref<Engine::Text>(Label(wait, "Time", {0.0f, 0.0f}, {140.0f, 50.0f}));
    // The timer is on the cell and not on the Wait node, so hiding goTime does not deactivate the
    // object that counts.
    row->timer = Ref<Vexor::Lib::UI::Timer>(Countdown(cell));
    row->bPClaimItem = Ref<ClaimItemView>(IItemCellMaker::Current().MakeClaimView(cell));
    popup.boxAdsItemCollector = Ref<Vexor::Drivora::BoxAdsItemCollector>(rungs);
}

void BuildClaimItem(GameObject& root) {
    auto& popup = root.AddComponent<ClaimItemPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    // The Reward node exists only to hold the cells. It is not stored itself; the popup reaches it
    // through the cells.
    popup.itemDisplayers = Cells(Node(box, "Reward", {0.0f, 40.0f}, {200.0f, 200.0f}));
    popup.btnTapContinue = Ref<Engine::Button>(Press(box, "TapContinue", {0.0f, -220.0f}));
}

void BuildXPCard(GameObject& root) {
    auto& popup = root.AddComponent<XPCardPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    popup.imgCard = Ref<Engine::Image>(Picture(box, "Card", {0.0f, 80.0f}, {160.0f, 200.0f}));
    popup.txtCountCard = Ref<Engine::Text>(Label(box, "Count", {0.0f, -60.0f}));
    popup.BtnUse = Ref<Engine::Button>(Press(box, "Use", {150.0f, -200.0f}));
    popup.BtnBuyMore = Ref<Engine::Button>(Press(box, "BuyMore", {-150.0f, -200.0f}));
    popup.BtnBack = Ref<Engine::Button>(Press(box, "Back", {-380.0f, 250.0f}, {80.0f, 60.0f}));
}

// Adds the part that both level-up popups share, through their common base type. The caller must
// have run BuildBase already, since the widgets go into the box it returned, and sets the fields
// of its own popup itself.
void BuildLevelUp(GameObject& box, LevelUpPopup& popup) {
    popup.RewardCollector = Ref<ItemCollector>(RewardRows<ItemCollector>(box, "Rewards", {0.0f, 0.0f}, {400.0f, 160.0f}));
    popup.btnCollect = Ref<Engine::Button>(Press(box, "Collect", {-200.0f, -220.0f}));
    popup.btnWatchAds = Ref<Engine::Button>(Press(box, "WatchAds", {200.0f, -220.0f}));
    popup.btnShare = Ref<Engine::Button>(Press(box, "Share", {380.0f, 250.0f}, {80.0f, 60.0f}));
}

void BuildPlayerLevelUp(GameObject& root) {
    auto& popup = root.AddComponent<PlayerLevelUpPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    popup.txtLevel = Ref<Engine::Text>(Label(box, "Level", {0.0f, 180.0f}));
    BuildLevelUp(box, popup);
}

void BuildCarLevelUp(GameObject& root) {
    auto& popup = root.AddComponent<CarLevelUpPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, kPopupBox);
    // The car popup names its background picture here, while the player popup leaves that field at
    // its default and adds a level text instead.
    popup.spriteBG = "levelup_background";
    BuildLevelUp(box, popup);
}

CarRepairItemGUI& BuildPartCell(GameObject& parent, Vexor::Drivora::ECarRepair type, int index) {
    // Rows are 80 apart and 70 high, so 10 stays free between them: index 0 is at y 80, 1 at 0 and
    // 2 at -80.
    GameObject& node = Node(parent, "Part" + std::to_string(index), {0.0f, 80.0f - 80.0f * index}, {400.0f, 70.0f});
    auto& cell = node.AddComponent<CarRepairItemGUI>();
    cell.Type = type;
    cell.txtTitle = Ref<Engine::Text>(Label(node, "Title", {-120.0f, 15.0f}, {160.0f, 30.0f}));
    // The two bars have the same position and size, so the filled length of one can be read
    // against the other.
    cell.imgBarDisActive = Ref<Engine::Image>(Bar(node, "BarEmpty", {40.0f, 15.0f}, {200.0f, 16.0f}));
    cell.imgBarActive = Ref<Engine::Image>(Bar(node, "Bar", {40.0f, 15.0f}, {200.0f, 16.0f}));
    cell.txtDurability = Ref<Engine::Text>(Label(node, "Durability", {170.0f, 15.0f}, {60.0f, 30.0f}));
    cell.txtStatus = Ref<Engine::Text>(Label(node, "Status", {40.0f, -15.0f}, {200.0f, 30.0f}));
    // The button spans the full 400 by 70 of the row, so the whole row opens the part and not just
    // a small area of it.
    cell.btn = Ref<Engine::Button>(Press(node, "Open", {0.0f, 0.0f}, {400.0f, 70.0f}));
    return cell;
}

}  // namespace

const std::vector<std::string>& RewardScreenTemplateNames() {
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid. Its nine names must equal those registered below; a popup added in
    // one place has to be added in the other.
    static const std::vector<std::string> names = {"MaintenancePopup", "SelectCarPopup",     "OpenBoxPopup",
                                                   "OpeningBoxPopup",  "BoxAdsPopup",        "ClaimItemPopup",
                                                   "XPCardPopup",      "PlayerLevelUpPopup", "CarLevelUpPopup"};
    return names;
}

// Registering passes functions and builds nothing yet. The string is the key under which a
// template is asked for, so renaming one means changing its users too.
void RegisterRewardScreenTemplates() {
    Engine::Templates::Register("MaintenancePopup", BuildMaintenance);
    Engine::Templates::Register("SelectCarPopup", BuildSelectCar);
    Engine::Templates::Register("OpenBoxPopup", BuildOpenBox);
    Engine::Templates::Register("OpeningBoxPopup", BuildOpeningBox);
    Engine::Templates::Register("BoxAdsPopup", BuildBoxAds);
    Engine::Templates::Register("ClaimItemPopup", BuildClaimItem);
    Engine::Templates::Register("XPCardPopup", BuildXPCard);
    Engine::Templates::Register("PlayerLevelUpPopup", BuildPlayerLevelUp);
    Engine::Templates::Register("CarLevelUpPopup", BuildCarLevelUp);
}

CarRepairGUI& BuildCarRepairPanel(GameObject& parent) {
    GameObject& node = Node(parent, "CarRepair", {0.0f, 0.0f}, {420.0f, 260.0f});
    node.SetActive(false);  // the cells bind their buttons when enabled, once wired
    auto& panel = node.AddComponent<CarRepairGUI>();
    // Each pair holds a bright shade first and a dark one of the same hue second, green for goods
    // and red for bads; the order within a pair matters to code that picks by index.
    panel.ColorGoods = {Engine::Color(0.2f, 0.8f, 0.2f), Engine::Color(0.1f, 0.3f, 0.1f)};
    panel.ColorBads = {Engine::Color(0.9f, 0.2f, 0.2f), Engine::Color(0.3f, 0.1f, 0.1f)};
    // The order here is the order on screen from top to bottom and also the order in Array_Items:
    // Oil at y 80, Engine at 0, Chassis at -80.
    const Vexor::Drivora::ECarRepair parts[] = {Vexor::Drivora::ECarRepair::Oil, Vexor::Drivora::ECarRepair::Engine,
                                                Vexor::Drivora::ECarRepair::Chassis};
    for (int i = 0; i < 3; ++i) {
        CarRepairItemGUI& cell = BuildPartCell(node, parts[i], i);
        // The cell's way back to its panel is set here because BuildPartCell does not know the
        // panel. It has to be in place before the node is activated.
        cell.CarRepair = Ref<CarRepairGUI>(panel);
        panel.Array_Items.emplace_back(cell);
    }
    // By now the cells have their type, widgets and panel. Activating the node earlier would
    // enable them with empty references.
    node.SetActive(true);
    return panel;
}

// Builds one cell for each configured box, then the detail panel as a child of the same tab, so
// the panel is not looked up by template name. The parts are wired from the inside out: entries
// into the roll, rolls into the detail, detail into the tab.
Vexor::Drivora::BoxTabGUI& BuildBoxTab(GameObject& parent, const Vexor::Drivora::BoxSO& boxes) {
    using namespace Vexor::Drivora;
    GameObject& node = Node(parent, "BoxTab", {0.0f, 0.0f}, {1000.0f, 500.0f});
    auto& tab = node.AddComponent<BoxTabGUI>();
    GameObject& cells = Node(node, "Boxes", {0.0f, 0.0f}, {1000.0f, 300.0f});
    auto& collector = cells.AddComponent<BoxCollector>();
    for (std::size_t i = 0; i < boxes.KeyBoxConfigs.size(); ++i) {
        // Cells are 200 apart and 180 wide, starting at x -300: four boxes end at 300, and a fifth
        // would stand at 500.
        GameObject& cellNode = Node(cells, "Box" + std::to_string(i), {-300.0f + 200.0f * static_cast<float>(i), 0.0f}, {180.0f, 280.0f});
        auto& cell = cellNode.AddComponent<BoxDisplayer>();
        // This is a plain pointer into the configuration and owns nothing, so the boxes object has
        // to outlive the tab.
        cell.Model = boxes.KeyBoxConfigs[i].get();
        cell.imgBackground = Ref<Engine::Image>(Picture(cellNode, "Background", {0.0f, 0.0f}, {180.0f, 280.0f}));
        cell.txtName = Ref<Engine::Text>(Label(cellNode, "Name", {0.0f, 110.0f}, {170.0f, 30.0f}));
        cell.imgIcon = Ref<Engine::Image>(Picture(cellNode, "Icon", {0.0f, 30.0f}, {100.0f, 100.0f}));
        cell.txtDescription = Ref<Engine::Text>(Label(cellNode, "Description", {0.0f, -50.0f}, {170.0f, 40.0f}));
        cell.btnOpenBox = Ref<Engine::Button>(Press(cellNode, "Open", {0.0f, -110.0f}, {160.0f, 50.0f}));
        // The cost is a sibling of the Open button at the same place, not its child, so goNeedKey
        // can be hidden without touching the button. The Free label takes that place too.
        GameObject& cost = Node(cellNode, "Cost", {0.0f, -110.0f}, {160.0f, 50.0f});
        cell.goNeedKey = Ref<GameObject>(cost);
        cell.imgNeedKey = Ref<Engine::Image>(Picture(cost, "Key", {-50.0f, 0.0f}, {40.0f, 40.0f}));
        cell.txtNeedKey = Ref<Engine::Text>(Label(cost, "Amount", {20.0f, 0.0f}, {80.0f, 40.0f}));
        cell.goFree = Ref<GameObject>(Label(cellNode, "Free", {0.0f, -110.0f}, {160.0f, 50.0f}).GetGameObject());
        collector.boxes.emplace_back(cell);
    }
    tab.boxCollector = Ref<BoxCollector>(collector);

    GameObject& detailNode = Node(node, "Detail", {0.0f, 0.0f}, {900.0f, 480.0f});
    auto& detail = detailNode.AddComponent<DetailBoxPopup>();
    detail.imgBGTop = Ref<Engine::Image>(Picture(detailNode, "Top", {0.0f, 200.0f}, {900.0f, 80.0f}));
    detail.imgBGLeft = Ref<Engine::Image>(Picture(detailNode, "Left", {-300.0f, 0.0f}, {300.0f, 480.0f}));
    detail.imgBigIcon = Ref<Engine::Image>(Picture(detailNode, "BigIcon", {-300.0f, 60.0f}, {200.0f, 200.0f}));
    detail.imgSmallIcon = Ref<Engine::Image>(Picture(detailNode, "SmallIcon", {100.0f, 200.0f}, {60.0f, 60.0f}));
    detail.txtLongDescription = Ref<Engine::Text>(Label(detailNode, "Description", {-300.0f, -100.0f}, {280.0f, 120.0f}));
    detail.btnClose = Ref<Engine::Button>(Press(detailNode, "Close", {400.0f, 200.0f}, {60.0f, 60.0f}));
    detail.btnOpen = Ref<Engine::Button>(Press(detailNode, "Open", {150.0f, -200.0f}));
    detail.btnBuyMore = Ref<Engine::Button>(Press(detailNode, "BuyMore", {380.0f, -200.0f}, {60.0f, 60.0f}));
    GameObject& cost = Node(detailNode, "Cost", {150.0f, -150.0f}, {200.0f, 40.0f});
    detail.goNeedKey = Ref<GameObject>(cost);
    detail.imgNeedKey = Ref<Engine::Image>(Picture(cost, "Key", {-60.0f, 0.0f}, {40.0f, 40.0f}));
    detail.txtNeedKey = Ref<Engine::Text>(Label(cost, "Amount", {20.0f, 0.0f}, {100.0f, 40.0f}));
    detail.goFree = Ref<GameObject>(Label(detailNode, "Free", {150.0f, -150.0f}, {200.0f, 40.0f}).GetGameObject());
    detail.txtFreeTime = Ref<Engine::Text>(Label(detailNode, "FreeTime", {150.0f, -110.0f}, {300.0f, 40.0f}));
    // The countdown is on the detail panel's own object, so hiding the cost or the free mark does
    // not stop it.
    detail.timer = Ref<Vexor::Lib::UI::Timer>(Countdown(detailNode));

    // Two lists are nested: the row template of Rolls contains a complete Entries list with a row
    // template of its own. Both templates are filled in here, before either list has made a row.
    RollDisplayer* roll = nullptr;
    auto& rolls = Rows<RollCollector>(detailNode, "Rolls", {150.0f, 40.0f}, {560.0f, 260.0f}, {560.0f, 120.0f}, roll);
    roll->imgLine = Ref<GameObject>(Picture(roll->GetGameObject(), "Line", {0.0f, 58.0f}, {560.0f, 4.0f}).GetGameObject());
    ItemProbabilityDisplayer* entry = nullptr;
    auto& entries =
        Rows<ItemProbabilityCollector>(roll->GetGameObject(), "Entries", {0.0f, 0.0f}, {560.0f, 110.0f}, {100.0f, 110.0f}, entry);
    entry->itemDisplayers = Cells(entry->GetGameObject());
    // Label and rate text share one spot and size; the label is kept as an object, so it can be
    // switched off apart from the text.
    entry->goLabel = Ref<GameObject>(Picture(entry->GetGameObject(), "RateLabel", {0.0f, -45.0f}, {90.0f, 24.0f}).GetGameObject());
    entry->txtRate = Ref<Engine::Text>(Label(entry->GetGameObject(), "Rate", {0.0f, -45.0f}, {90.0f, 24.0f}));
    roll->itemProbabilityCollector = Ref<ItemProbabilityCollector>(entries);
    detail.rollCollector = Ref<RollCollector>(rolls);
    tab.detailBoxPopup = Ref<DetailBoxPopup>(detail);
    return tab;
}

Vexor::Drivora::BoxAdsButtonGUI& BuildBoxAdsButton(GameObject& parent) {
    Engine::Button& button = Press(parent, "BoxAds", {0.0f, 0.0f}, {160.0f, 160.0f});
    GameObject& node = button.GetGameObject();
    // View and timer are added to the button's own object, and only the Time node is a child.
    // Hiding goTime therefore removes the text while the button and the countdown stay active.
    auto& view = node.AddComponent<Vexor::Drivora::BoxAdsButtonGUI>();
    view.btnOpenBoxAds = Ref<Engine::Button>(button);
    GameObject& time = Node(node, "Time", {0.0f, -60.0f}, {160.0f, 40.0f});
    view.goTime = Ref<GameObject>(time);
    view.txtTime = Ref<Engine::Text>(Label(time, "Text", {0.0f, 0.0f}, {160.0f, 40.0f}));
    view.timer = Ref<Vexor::Lib::UI::Timer>(Countdown(node));
    return view;
}

}  // namespace Vexor::Drivora2
