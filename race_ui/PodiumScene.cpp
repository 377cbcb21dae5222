/*
 * Builds the podium shown after a race entirely in code: a canvas with the overlay, the best
 * player's card, a skip button and the standings, and a separate root with the car places, the
 * controller and the timeline. The timeline runs the scene by sending named signals to receivers
 * on the root and the overlay, so its names must match the registered ones. The two popup builders
 * are registered separately and create their popups by name. The scene builder adds popup names to
 * the popup layer if one exists, and returns plain pointers into what it built.
 */
#include "race_ui/PodiumScene.h"

#include <algorithm>
#include <string>

#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Templates.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "items/ui/ports/ItemCells.h"
#include "race_ui/EndGameRewardPopup.h"
#include "race_ui/GameResultCinematic.h"
#include "race_ui/GameResultLeaderBoardPopup.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using Vexor::Lib::UI::PopupBuilder;

namespace {

/// The timeline's marks (s). The full podium's mark lies just after `timeShowAll`, so that a lost
/// race's jump to `timeShowAll` still passes it.
constexpr double kMarkSingleTop = 1.0;
constexpr double kMarkAllTop = 6.05;
// Sends ActiveAll to the overlay, two seconds before the standings are asked for.
constexpr double kMarkOverlayEnd = 12.0;
constexpr double kMarkResult = 14.0;
// Must stay above the last mark, so that the timeline passes the result at 14 s before it ends.
constexpr double kTimelineLength = 15.0;

// This helper and the three below shorten the calls to PopupBuilder; positions and sizes are in
// canvas units.
GameObject& Node(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    return PopupBuilder::AddNode(parent, name, pos, size);
}

Engine::Text& Label(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size = {320.0f, 40.0f}) {
    return PopupBuilder::AddLabel(parent, name, pos, size);
}

Engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size = {80.0f, 80.0f}) {
    return PopupBuilder::AddPicture(parent, name, pos, size);
}

Engine::Image& Bar(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    return PopupBuilder::AddFilledBar(parent, name, pos, size);
}

/// One podium place at `x` (m): the car holder, the avatar and, when asked, a name board.
GameResultModel& Place(GameObject& root, const std::string& name, float x, bool withBoard) {
    GameObject& object = root.CreateChild(name);
    object.SetLocalPosition({x, 0.0f, 0.0f});
    auto& place = object.AddComponent<GameResultModel>();
    place.CarModel = Ref<GameObject>(object.CreateChild("CarModel"));
    place.Character = Ref<GameObject>(object.CreateChild("Character"));
    // Without a board, UserInfo stays empty. That is the case for the single winner's place, whose
    // name is shown by the overlay instead.
    if (withBoard) {
        GameObject& board = object.CreateChild("UserInfo");
        auto& info = board.AddComponent<UserInfoRenderer>();
        info.RankSlot = Ref<GameObject>(board.CreateChild("RankSlot"));
        info.txtName = Ref<Engine::Text>(board.CreateChild("Name").AddComponent<Engine::Text>());
        info.txtCar = Ref<Engine::Text>(board.CreateChild("Car").AddComponent<Engine::Text>());
        info.TopRenderer = Ref<GameObject>(board.CreateChild("Top"));
        GameObject& avatar = board.CreateChild("Avatar");
        info.tfAvatar = Ref<GameObject>(avatar);
        // The avatar object is stored twice, as the node and as the image on it, so both
        // references must come from the same object.
        info.srAvatar = Ref<Engine::Image>(avatar.AddComponent<Engine::Image>());
        place.UserInfo = Ref<UserInfoRenderer>(info);
    }
    return place;
}

// Fills a root object with the reward popup: the item list, the experience bar, the rating section
// and the continue button. Each widget is stored in the popup's fields, as nothing here looks one
// up by its name later.
void BuildRewardPopup(GameObject& root) {
    auto& popup = root.AddComponent<EndGameRewardPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, {900.0f, 640.0f});
    GameObject& list = Node(box, "Rewards", {0.0f, 120.0f}, {800.0f, 160.0f});
    auto& rewards = list.AddComponent<ItemCollector>();
    GameObject& content = Node(list, "Content", {0.0f, 0.0f}, {800.0f, 160.0f});
    GameObject& row = Node(list, "Row", {0.0f, 0.0f}, {120.0f, 120.0f});
    // The row is a template to copy from, so it stays hidden itself. It sits beside Content rather
    // than in it, which keeps it apart from the rows that belong there.
    row.SetActive(false);
    auto& view = row.AddComponent<Vexor::Drivora::ClaimItemDisplayer>();
    // The cells are made under the template row, so they belong to it and are part of what is
    // copied.
    view.itemDisplayers = IItemCellMaker::Current().MakeCells(row);
    rewards.viewTemplate = Ref<Vexor::Drivora::ClaimItemDisplayer>(view);
    rewards.content = Ref<GameObject>(content);
    popup.rewardCollector = Ref<ItemCollector>(rewards);
    popup.txtXP = Ref<Engine::Text>(Label(box, "XP", {0.0f, -10.0f}));
    GameObject& exp = Node(box, "ExpBar", {0.0f, -50.0f}, {600.0f, 24.0f});
    auto& bar = exp.AddComponent<Vexor::Lib::UI::BaseProgressBar>();
    // The two bars cover the same 600 by 24 area, one for the real value and one for the value
    // that runs after it.
    bar.imgCurrentValueReal = Ref<Engine::Image>(Bar(exp, "Real", {0.0f, 0.0f}, {600.0f, 24.0f}));
    bar.imgCurrentValueLerp = Ref<Engine::Image>(Bar(exp, "Lerp", {0.0f, 0.0f}, {600.0f, 24.0f}));
    popup.expProgressBar = Ref<Vexor::Lib::UI::BaseProgressBar>(bar);
    // The rating section shows only when the standings ask for it.
    GameObject& rating = Node(box, "Multiplayer", {0.0f, -140.0f}, {800.0f, 100.0f});
    rating.SetActive(false);
    popup.multiplayerContainer = Ref<GameObject>(rating);
    popup.trophyLevelIcon = Ref<Engine::Image>(Picture(rating, "TrophyIcon", {-320.0f, 0.0f}));
    popup.trophyProcessBar = Ref<Engine::Image>(Bar(rating, "TrophyBar", {0.0f, 0.0f}, {400.0f, 24.0f}));
    popup.txtTrophyProcess = Ref<Engine::Text>(Label(rating, "TrophyPercent", {0.0f, -36.0f}));
    popup.txtMMR = Ref<Engine::Text>(Label(rating, "MMR", {300.0f, 0.0f}, {160.0f, 40.0f}));
    popup.btnContinue = Ref<Engine::Button>(PopupBuilder::AddButton(box, "Continue", {0.0f, -260.0f}, {240.0f, 70.0f}));
}

// Differs from the reward popup in having no list or template: the cells are made directly in one
// Reward node.
void BuildBossRewardPopup(GameObject& root) {
    auto& popup = root.AddComponent<BossRewardPopup>();
    GameObject& box = PopupBuilder::BuildBase(root, popup, {900.0f, 600.0f});
    popup.itemDisplayers = IItemCellMaker::Current().MakeCells(Node(box, "Reward", {0.0f, 40.0f}, {200.0f, 200.0f}));
    popup.btnTapContinue = Ref<Engine::Button>(PopupBuilder::AddButton(box, "TapContinue", {0.0f, -220.0f}, {200.0f, 70.0f}));
    popup.imgBossIcon = Ref<Engine::Image>(Picture(box, "BossIcon", {0.0f, 220.0f}, {120.0f, 120.0f}));
}

/// The standings popup under `canvas`, hidden, with its row template.
GameResultLeaderBoardPopup& BuildStandings(GameObject& canvas) {
    GameObject& object = Node(canvas, "GameResultLeaderBoardPopup", {0.0f, 0.0f}, {1920.0f, 1080.0f});
    auto& standings = object.AddComponent<GameResultLeaderBoardPopup>();
    GameObject& popup = Node(object, "Popup", {0.0f, 0.0f}, {1200.0f, 900.0f});
    // The inner Popup is switched off while the object carrying the component stays active, so the
    // component is awake before the standings are opened.
    popup.SetActive(false);
    standings.popup = Ref<GameObject>(popup);
    GameObject& rows = Node(popup, "Container", {0.0f, 60.0f}, {1100.0f, 600.0f});
    standings.Container = Ref<GameObject>(rows);
    GameObject& templ = Node(popup, "Row", {0.0f, 0.0f}, {1100.0f, 90.0f});
    // Hidden for the same reason as the reward row: it is the pattern for the standings rows and
    // not a row itself.
    templ.SetActive(false);
    auto& row = templ.AddComponent<PlayerLeaderBoardEndGame>();
    // Both backgrounds have the template's own size of 1100 by 90, so swapping them does not
    // change the row's layout.
    row.spriteBG_1 = Engine::Sprite::Create("leaderboard_row_top", 1100.0f, 90.0f);
    row.spriteBG_2 = Engine::Sprite::Create("leaderboard_row", 1100.0f, 90.0f);
    row.imgBackground = Ref<Engine::Image>(Picture(templ, "Background", {0.0f, 0.0f}, {1100.0f, 90.0f}));
    Engine::Text& rank = Label(templ, "Rank", {-500.0f, 0.0f}, {80.0f, 60.0f});
    row.txtRank = Ref<Engine::Text>(rank);
    // The outline is added to the object that holds the rank text, so it belongs to that text.
    row.rankOutline = Ref<TextOutline>(rank.GetGameObject().AddComponent<TextOutline>());
    row.txtNamePlayer = Ref<Engine::Text>(Label(templ, "Name", {-250.0f, 0.0f}));
    row.txtNameCar = Ref<Engine::Text>(Label(templ, "Car", {50.0f, 0.0f}, {240.0f, 40.0f}));
    row.txtNitro = Ref<Engine::Text>(Label(templ, "Nitro", {250.0f, 0.0f}, {100.0f, 40.0f}));
    row.txtTime = Ref<Engine::Text>(Label(templ, "Time", {400.0f, 0.0f}, {180.0f, 40.0f}));
    // The badge is kept as an object and not as an image, so it can be switched on and off as a
    // whole.
    row.MVPGameObject = Ref<GameObject>(Picture(templ, "MVP", {-430.0f, 0.0f}, {50.0f, 50.0f}).GetGameObject());
    row.btnAddFriend = Ref<Engine::Button>(PopupBuilder::AddButton(templ, "AddFriend", {520.0f, 0.0f}, {60.0f, 60.0f}));
    row.rankObj = Ref<GameObject>(Node(templ, "RankBadge", {-380.0f, 0.0f}, {60.0f, 60.0f}));
    row.avatarItemDisplayer = Ref<Engine::Image>(Picture(templ, "Avatar", {-320.0f, 0.0f}, {60.0f, 60.0f}));
    standings.playerLeader = Ref<PlayerLeaderBoardEndGame>(row);
    standings.btnShare = Ref<Engine::Button>(PopupBuilder::AddButton(popup, "Share", {-200.0f, -380.0f}, {200.0f, 70.0f}));
    standings.btnDone = Ref<Engine::Button>(PopupBuilder::AddButton(popup, "Done", {200.0f, -380.0f}, {200.0f, 70.0f}));
    standings.lstHideWhenShare.emplace_back(standings.btnDone->GetGameObject());
    return standings;
}

}  // namespace

// Links two popup names to their builders. It has to run before a popup with one of these names is
// created. The other two names listed in AddPodiumPopupTemplates get no builder here.
void RegisterPodiumTemplates() {
    Engine::Templates::Register("EndGameRewardPopup", BuildRewardPopup);
    Engine::Templates::Register("BossRewardPopup", BuildBossRewardPopup);
}

// Adds the names the layer does not have yet, so a repeated call makes no duplicates. A layer that
// already lists "BossRewardPopup" gets the other three.
void AddPodiumPopupTemplates(PopupHUD& layer) {
    for (const char* name : {"EndGameRewardPopup", "BossRewardPopup", "PlayerLevelUpPopup", "ConfirmPopupReward"}) {
        // The list is fetched again for each name, because AddTemplate may have changed it in the
        // previous round.
        const std::vector<std::string>& names = layer.GetFrames();
        if (std::find(names.begin(), names.end(), name) == names.end()) layer.AddTemplate(name);
    }
}

PodiumSceneObjects BuildPodiumScene() {
    // With no popup layer yet, this step is skipped; AddPodiumPopupTemplates can be called for the
    // layer once it exists.
    if (PopupHUD::HasInstance()) AddPodiumPopupTemplates(*PopupHUD::Instance());
    PodiumSceneObjects objects;
    GameObject& canvasObject = GameObject::Create("PodiumCanvas");
    canvasObject.AddComponent<Engine::Canvas>().SetSortingOrder(5);
    auto& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
    scaler.SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    // The positions and sizes under this canvas are meant for a screen of 1920 by 1080 and scale
    // with the real one.
    scaler.SetReferenceResolution({1920.0f, 1080.0f});

    // The overlay and its end part, driven by the timeline.
    GameObject& overlay = Node(canvasObject, "GameResultUI", {0.0f, 0.0f}, {1920.0f, 1080.0f});
    auto& resultUI = overlay.AddComponent<GameResultUI>();
    GameObject& top = Node(overlay, "Top1", {0.0f, 400.0f}, {800.0f, 120.0f});
    auto& topUI = top.AddComponent<TopUI>();
    topUI.txtTop = Ref<Engine::Text>(Label(top, "Top", {-300.0f, 0.0f}, {80.0f, 60.0f}));
    topUI.txtName = Ref<Engine::Text>(Label(top, "Name", {0.0f, 20.0f}));
    topUI.txtCar = Ref<Engine::Text>(Label(top, "Car", {0.0f, -20.0f}));
    topUI.DOAnim = Ref<Engine::Animator>(top.AddComponent<Engine::Animator>());
    resultUI.Top1 = Ref<TopUI>(topUI);
    GameObject& end = Node(overlay, "End", {0.0f, -400.0f}, {1920.0f, 200.0f});
    // The end part stays hidden until the overlay receives its ActiveAll signal at 12 s.
    end.SetActive(false);
    resultUI.End = Ref<GameObject>(end);
    // The callback refers to resultUI directly. That holds because the receiver and the component
    // sit on the same object and so go together.
    overlay.AddComponent<Engine::SignalReceiver>().Register("ActiveAll", resultUI, [&resultUI] { resultUI.ActiveAll(); });

    // The best player's card.
    GameObject& card = Node(canvasObject, "MvpUI", {-600.0f, 0.0f}, {500.0f, 300.0f});
    auto& mvp = card.AddComponent<UserInfoUI>();
    mvp.RankSlot = Ref<GameObject>(Node(card, "RankSlot", {-180.0f, 80.0f}, {80.0f, 80.0f}));
    mvp.txtName = Ref<Engine::Text>(Label(card, "Name", {0.0f, 20.0f}));
    mvp.txtCar = Ref<Engine::Text>(Label(card, "Car", {0.0f, -30.0f}));
    mvp.imgAvatar = Ref<Engine::Image>(Picture(card, "Avatar", {-180.0f, -60.0f}));
    card.SetActive(false);

    Engine::Button& skip = PopupBuilder::AddButton(canvasObject, "BtnSkip", {820.0f, 460.0f}, {200.0f, 80.0f});
    skip.GetGameObject().SetActive(false);
    // The standings are handed out as a plain pointer; the canvas holds the object, so the pointer
    // is good for as long as the canvas lives.
    objects.standings = &BuildStandings(canvasObject);

    // The controller with its places and timeline; its object wakes once everything is set.
    GameObject& root = GameObject::Create("GameResultCinematic");
    // Kept inactive while it is filled. An active object would wake its components as they are
    // added, before their references and the timeline's signals are set.
    root.SetActive(false);
    auto& cinematic = root.AddComponent<GameResultCinematic>();
    cinematic.Top1 = Ref<GameResultModel>(Place(root, "Top1", 0.0f, false));
    // Shares x = 0 with the single winner's place, since the two belong to different parts of the
    // timeline. Second and third stand 3 m to either side.
    cinematic.All_Top1 = Ref<GameResultModel>(Place(root, "All_Top1", 0.0f, true));
    cinematic.All_Top2 = Ref<GameResultModel>(Place(root, "All_Top2", -3.0f, true));
    cinematic.All_Top3 = Ref<GameResultModel>(Place(root, "All_Top3", 3.0f, true));
    // The four places start hidden and are left for the timeline's signals to bring in.
    for (GameResultModel* place : {cinematic.Top1.Get(), cinematic.All_Top1.Get(), cinematic.All_Top2.Get(), cinematic.All_Top3.Get()})
        place->GetGameObject().SetActive(false);
    cinematic.MvpUI = Ref<UserInfoUI>(mvp);
    cinematic.BtnSkip = Ref<Engine::Button>(skip);
    auto& receiver = root.AddComponent<Engine::SignalReceiver>();
    // The three names are the ones the timeline sends to this root. Renaming one here means
    // renaming it in the signal list below as well.
    receiver.Register("_ActiveSingleTop1", cinematic, [&cinematic] { cinematic._ActiveSingleTop1(); });
    receiver.Register("_ActiveAllTop", cinematic, [&cinematic] { cinematic._ActiveAllTop(); });
    receiver.Register("_ShowResult", cinematic, [&cinematic] { cinematic._ShowResult(); });
    auto& timeline = root.AddComponent<Engine::Timeline>();
    timeline.asset.duration = kTimelineLength;
    // The marks are listed in rising time: 1.0, 6.05, 12.0 and 14.0 s. Three go to the root and
    // the one at 12 s goes to the overlay, where ActiveAll is registered.
    timeline.asset.signals = {{kMarkSingleTop, Ref<GameObject>(root), "_ActiveSingleTop1"},
                              {kMarkAllTop, Ref<GameObject>(root), "_ActiveAllTop"},
                              {kMarkOverlayEnd, Ref<GameObject>(overlay), "ActiveAll"},
                              {kMarkResult, Ref<GameObject>(root), "_ShowResult"}};
    // Comes last among the steps on the root, so the controller and the timeline wake with
    // everything in place.
    root.SetActive(true);
    objects.cinematic = &cinematic;
    return objects;
}

}  // namespace Vexor::Drivora2
