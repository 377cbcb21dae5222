/*
 * Runs the podium after a race: it loads patterns and decals, dresses the podium places with
 * players' characters and cars, then plays the timeline and leads on to the results. Start issues
 * the two loads and Update moves through the phases Assets, Models and Done, each wait bounded by
 * kLoadTimeout; load callbacks merely set flags or raise counters that Update reads. LoadingDone
 * starts the timeline, whose shots rely on _ActiveSingleTop1 and _ActiveAllTop to reveal the
 * places it hid. _ShowResult then checks the sign-in, reconnecting if needed, before GoNext opens
 * the standings or the reward popup. Race data is read from GameManager, and callbacks hold Refs
 * that they test before touching the podium.
 */
#include "race_ui/GameResultCinematic.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/LoadingPopup.h"
#include "app/screens/WaitingPopup.h"
#include "app/tracking/VexorTracking.h"
#include "core/sound/RacingSoundManager.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "items/CarConfigSO.h"
#include "items/ItemData.h"
#include "items/ItemInventory.h"
#include "items/ui/ScreenParts.h"
#include "race/car/CarModelDefine.h"
#include "race/ports/CarLooks.h"
#include "race_ui/EndGameRewardPopup.h"
#include "race_ui/GameResultLeaderBoardPopup.h"
#include "race_ui/ports/ResultServices.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;
using Vexor::Drivora::UserIngameData;

namespace {

constexpr const char* kTag = "[GameResultCinematic]";
constexpr const char* kLocation = "Game Result";

// The slot behind Instance(). Awake fills it only when it is empty and OnDestroy empties it only
// for the registered object, so a second podium neither replaces the first nor clears it.
GameResultCinematic*& Registered() {
    static GameResultCinematic* instance = nullptr;
    return instance;
}

// Chooses between the ranked podium of up to three players and the single-player one. Without a
// GameManager the answer is false, so the single-player path is taken.
bool IsMultiOrShadow() {
    const GameManager* game = GameManager::Instance();
    return game && (game->ModePlay == EModePlay::Multiplay || game->ModePlay == EModePlay::Shadow);
}

// None when there is no GameManager; callers compare with Win, so None gets the music and
// animation of a loss.
EndGameResult Result() {
    const GameManager* game = GameManager::Instance();
    return game ? game->Result : EndGameResult::None;
}

// The function returns a reference, so the fallback list is static: a local one would be gone
// before the caller read it.
const std::vector<UserIngameData>& TopPlayers() {
    static const std::vector<UserIngameData> none;
    const GameManager* game = GameManager::Instance();
    return game ? game->List_TopPlayerData : none;
}

// An unknown car or an absent catalogue gives an empty name, so the label goes blank and the place
// is still shown.
std::string CarName(std::int64_t carID) {
    const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
    const Vexor::Drivora::SpecificCarSO* car = catalogue ? catalogue->GetCarByID(carID) : nullptr;
    return car ? car->CarsConfig.name : std::string();
}

/// The picture of the avatar item, or "" when the item has no configuration.
std::string AvatarSprite(std::int64_t avatarID) {
    // The item is built just to look up its configuration by id; the amount 0 plays no part in
    // that.
    const OtherModules::Inventory::ItemData item(static_cast<std::int32_t>(avatarID), 0);
    const OtherModules::Inventory::IItemConfig* config = item.ItemConfig();
    return config ? config->Sprite() : std::string();
}

void SetActive(const Engine::Ref<GameResultModel>& place, bool active) {
    if (GameResultModel* p = place.Get()) p->GetGameObject().SetActive(active);
}

// HasInstance is asked first, so callers get null to test when there is no popup layer.
PopupHUD* Popups() { return PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr; }

// Does nothing when the popup is already up. The reconnect relies on this: OnReconect shows it and
// RequestCreateOrUpdateUserOnDatabase asks for it again, and one HideWaiting ends both.
void ShowWaiting() {
    if (PopupHUD* popups = Popups(); popups && !popups->GetActiveFrame<WaitingPopup>()) popups->Show<WaitingPopup>();
}

void HideWaiting() {
    if (PopupHUD* popups = Popups(); popups && popups->GetActiveFrame<WaitingPopup>()) popups->Hide<WaitingPopup>();
}

/// The reconnect's notice: `messageKey`, the label "key_116", no extra image, `onConfirm`.
void ShowNotice(const std::string& messageKey, std::function<void()> onConfirm) {
    CommandPopup* notice = ScreenParts::ShowNotice(messageKey);
    if (!notice) {
        Engine::Log::Error("{0} no popup layer for the notice {1}", kTag, messageKey);
        // Without a popup `onConfirm` is dropped, not run, so the log line is the sole trace of
        // the notice.
        return;
    }
    notice->ShowVA(false);
    notice->SetOnConfirm(std::move(onConfirm));
}

}  // namespace

// ---- Name boards and the card ----

void UserInfoRenderer::ShowInfo(const UserIngameData& data) {
    if (Engine::GameObject* slot = RankSlot.Get()) IResultLobby::Current().MakeRankBadge(data.MMR, *slot, true);
    ScreenParts::SetText(txtName, data.userName);
    ScreenParts::SetText(txtCar, CarName(data.carID));
    // Hidden first and shown again only once a picture is set, so a player without one has no
    // avatar frame instead of whatever the renderer held before.
    ScreenParts::SetShown(tfAvatar, false);
    const std::string sprite = AvatarSprite(data.AvatarID);
    if (!sprite.empty() && srAvatar) {
        ScreenParts::SetSprite(srAvatar, sprite);
        ScreenParts::SetShown(tfAvatar, true);
    }
}

void UserInfoRenderer::ActiveTopRenderer(bool isActive) { ScreenParts::SetShown(TopRenderer, isActive); }

void UserInfoUI::ShowInfo(const UserIngameData& data) {
    // The card has to be switched on here because _ActiveAllTop switches it off. Unlike the board
    // above, it keeps its present picture when the avatar has none.
    GetGameObject().SetActive(true);
    if (Engine::GameObject* slot = RankSlot.Get()) IResultLobby::Current().MakeRankBadge(data.MMR, *slot, false);
    ScreenParts::SetText(txtName, data.userName);
    ScreenParts::SetText(txtCar, CarName(data.carID));
    const std::string sprite = AvatarSprite(data.AvatarID);
    if (imgAvatar && !sprite.empty()) ScreenParts::SetSprite(imgAvatar, sprite);
}

void TopUI::ActiveTop(int top, const std::string& name, const std::string& car) {
    ScreenParts::SetText(txtTop, std::to_string(top));
    ScreenParts::SetText(txtName, name);
    ScreenParts::SetText(txtCar, car);
    if (Engine::Animator* anim = DOAnim.Get()) anim->Play("Show");
}

void GameResultUI::ActiveAll() { ScreenParts::SetShown(End, true); }

// ---- A podium place ----

void GameResultModel::SetAnimID(int id) {
    // Stored even when the place has no character, so animID holds the last requested id whether
    // or not it could be played.
    animID = id;
    if (Engine::GameObject* avatar = Character.Get()) IPodiumGarage::Current().SetAnimID(*avatar, id);
}

// Dresses one place in two independent loads, the character and the car, each reporting through
// its own callback. DressPlaces passes callbacks that raise countDoneModel and countDoneCar, so a
// place counts as finished only after both.
void GameResultModel::InitModel(GameResultCinematic& cinematic, const UserIngameData& data, std::function<void()> onDoneModel,
                                std::function<void()> onDoneCar) {
    try {
        GetGameObject().SetActive(true);
        if (UserInfoRenderer* info = UserInfo.Get()) info->ShowInfo(data);
        Engine::GameObject* avatar = Character.Get();
        Engine::GameObject* holder = CarModel.Get();
        // Caught below, so one badly set up place does not stop the others. Neither callback runs
        // for it, the counters stay short of the total, and Update goes on when kLoadTimeout has
        // passed.
        if (!avatar || !holder) throw std::runtime_error("the place has no avatar or no car holder");
        IPodiumGarage::Current().InitMultiModel(*avatar, data.CharacterData, std::move(onDoneModel));
        const Engine::Ref<GameResultModel> self(*this);
        const Engine::Ref<GameResultCinematic> owner(cinematic);
        // The car may arrive after this call has returned, so `data` is captured by copy rather
        // than by reference, and the place and podium are looked up again through their Refs.
        IPodiumGarage::Current().ChangeCar(*holder, data.carID, [self, owner, data, onDoneCar](CarModelDefine& car) {
            GameResultModel* place = self.Get();
            GameResultCinematic* podium = owner.Get();
            if (!place || !podium) return;
            place->Car = Engine::Ref<CarModelDefine>(car);
            // Numbers the car by how many podium cars with the same carID came before it, so the
            // count must be taken before this car joins List_CarModels. If three places load car
            // 7, they get 0, 1 and 2 in the order their loads finish, not in podium order.
            const int instanceID = static_cast<int>(
                std::count_if(podium->List_CarModels.begin(), podium->List_CarModels.end(),
                              [&](const Engine::Ref<CarModelDefine>& other) { return other.Get() && other->carID == car.carID; }));
            car.SetInstanceID(instanceID);
            podium->List_CarModels.emplace_back(car);
            Engine::GameObject& model = car.GetGameObject();
            // The number is appended to the object name as well, so a model named "Car" becomes
            // "Car0", then "Car1" for the next of the same id.
            model.SetName(model.Name() + std::to_string(instanceID));
            ApplyCarCustomizeData(car, data.CarData, instanceID);
            if (Engine::GameObject* avatar = place->Character.Get()) {
                const bool heels = IPodiumGarage::Current().UsesHighHeels(data.CharacterData);
                IPodiumGarage::Current().UseHighHeels(*avatar, heels);
                if (heels) {
                    Engine::Vector3 local = avatar->LocalPosition();
                    // The lift is added to the current height, not set as an absolute one, so
                    // running this twice on the same avatar would raise it twice.
                    local.y += GameResultCinematic::kHighHeelsLift;
                    avatar->SetLocalPosition(local);
                }
            }
            // Reported last, so the car is counted once its look and the avatar's height are
            // settled and the podium is not revealed half dressed.
            if (onDoneCar) onDoneCar();
        });
    } catch (const std::exception& e) {
        Engine::Log::Error("{0} the place {1} could not be dressed: {2}", kTag, GetGameObject().Name(), e.what());
    }
}

// Puts the player's saved look on a loaded car. A car without the look component keeps its stock
// appearance and is still counted by the caller.
void GameResultModel::ApplyCarCustomizeData(CarModelDefine& car, const UserCarCustomize& look, int instanceID) {
    CarGarageCustomize* customize = car.GetGameObject().GetComponentInChildren<CarGarageCustomize>(true);
    if (!customize) {
        Engine::Log::Warning("{0} the podium car {1} has no look component", kTag, car.carID);
        return;
    }
    customize->ForceChangeBody(look.paintId);
    // A pattern id of zero or below means no change, so the model keeps the pattern it came with;
    // the paint ids are passed on without such a test.
    if (look.patternId > 0) customize->ForceChangePattern(look.patternId);
    customize->ForceChangeHood(look.paintHoodId);
    customize->ForceChangeRoof(look.paintRoofId);
    // Rim, wing and decal share one try. If the rim throws, the wing and decal are skipped too,
    // but the paint already applied stays and the exception does not reach the load callback,
    // which can still count the car.
    try {
        customize->ForceChangeRim(car.carID, look.rimId, look.rimColorId);
        customize->ForceChangeWing(car.carID, look.wingId);
        IRaceLooks::Current().ApplyCustomizeDecal(look, instanceID, false);
    } catch (const std::exception& e) {
        Engine::Log::Error("{0} {1}", kTag, e.what());
    }
}

// ---- The controller ----

GameResultCinematic* GameResultCinematic::Instance() { return Registered(); }

void GameResultCinematic::Awake() {
    if (!Registered()) Registered() = this;
    if (GameManager* game = GameManager::Instance()) {
        // The race is marked as over as soon as the podium wakes, before any of its loading
        // begins.
        game->isRacing = false;
        game->ForceCountdown();
    }
    // Looked up on the podium's own object and may be empty; later uses test it, so without a
    // timeline the skip button still leads to the results.
    Director = Engine::Ref<Engine::Timeline>(GetGameObject().GetComponent<Engine::Timeline>());
    if (Engine::Button* skip = BtnSkip.Get()) {
        skip->GetGameObject().SetActive(true);
        const Engine::Ref<GameResultCinematic> self(*this);
        ScreenParts::Bind(BtnSkip, [self] {
            if (GameResultCinematic* c = self.Get()) c->_SkipToResult();
        });
    }
}

void GameResultCinematic::Start() {
    Engine::Log::Info("Start Init!!!");
    const Engine::Ref<GameResultCinematic> self(*this);
    // Both loads are requested together and may finish in either order; each sets its own flag and
    // Update waits for the pair.
    IPodiumGarage::Current().LoadAllPattern([self] {
        if (GameResultCinematic* c = self.Get()) c->donePattern = true;
    });
    IRaceLooks::Current().LoadAllDecals([self] {
        if (GameResultCinematic* c = self.Get()) c->doneDecal = true;
    });
    // Called directly so that loads which have already reported back are acted on now instead of a
    // frame later.
    Update();
}

// A phase only moves forward. Each of the two waits has its own kLoadTimeout, so the loading
// screen can last about twice that value at worst.
void GameResultCinematic::Update() {
    switch (phase) {
        case Phase::Assets:
            if (!(donePattern && doneDecal)) {
                if (waited < kLoadTimeout) {
                    waited += Engine::Time::DeltaTime();
                    return;
                }
                // One pattern or decal that never loads must not hold the podium: the places go on.
                Engine::Log::Error("{0} the patterns or decals did not load within {1} s", kTag, kLoadTimeout);
            } else {
                Engine::Log::Info("donePattern && doneDecal");
            }
            // Reset so that the models get a full timeout of their own, whatever the assets used
            // up.
            waited = 0.0f;
            phase = Phase::Models;
            DressPlaces();
            // Falls through to test the counters at once: if every model was ready during
            // DressPlaces, the podium opens in this same frame.
            [[fallthrough]];
        case Phase::Models:
            // Both counters have to reach the total. A place whose load fails never raises its
            // counter, and the timeout is what lets the podium open without it.
            if ((countDoneModel < total || countDoneCar < total) && waited < kLoadTimeout) {
                waited += Engine::Time::DeltaTime();
                return;
            }
            Engine::Log::Info("Done Init Model - countDoneModel {0} - total: {1}", countDoneModel, total);
            // Set before the call, so LoadingDone runs a single time and later updates return at
            // once.
            phase = Phase::Done;
            LoadingDone();
            return;
        case Phase::Done: return;
    }
}

// Starts the places' loads and sets how many finished characters and cars Update has to wait for.
// The winner is dressed twice, on Top1 for the solo shot and on All_Top1 for the group shot.
void GameResultCinematic::DressPlaces() {
    const std::vector<UserIngameData>& players = TopPlayers();
    const Engine::Ref<GameResultCinematic> self(*this);
    auto doneModel = [self] {
        if (GameResultCinematic* c = self.Get()) ++c->countDoneModel;
    };
    auto doneCar = [self] {
        if (GameResultCinematic* c = self.Get()) ++c->countDoneCar;
    };
    auto dress = [&](const Engine::Ref<GameResultModel>& place, const UserIngameData& data) {
        if (GameResultModel* p = place.Get()) p->InitModel(*this, data, doneModel, doneCar);
    };
    // Zeroed before any place is dressed, because a load may report back during the call and its
    // count would otherwise be wiped.
    countDoneModel = countDoneCar = 0;
    total = 2;
    if (IsMultiOrShadow()) {
        if (!players.empty()) {
            dress(Top1, players[0]);
            dress(All_Top1, players[0]);
        }
        if (players.size() > 1) dress(All_Top2, players[1]);
        if (players.size() > 2) dress(All_Top3, players[2]);
        // One place per listed player up to three, plus the winner's second copy: two players give
        // 3, and three or more give 4.
        total = players.size() < 3 ? static_cast<int>(players.size()) + 1 : 4;
        return;
    }
    // Outside ranked and shadow races the podium shows the local player, found by profile name; if
    // two entries share the name, the first is taken.
    const std::string& name = UserDataManager::Instance().Profile().name;
    const auto mine = std::find_if(players.begin(), players.end(), [&](const UserIngameData& p) { return p.userName == name; });
    if (mine == players.end()) return;
    dress(Top1, *mine);
    dress(All_Top1, *mine);
}

// Hands over from loading to the show. The places were active while being dressed, so all four are
// hidden here before the loading popup goes and the timeline starts.
void GameResultCinematic::LoadingDone() {
    Engine::Log::Info("Init Done!!!");
    for (const Engine::Ref<GameResultModel>* place : {&Top1, &All_Top1, &All_Top2, &All_Top3}) SetActive(*place, false);
    if (Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance())
        if (LoadingPopup* popup = loader->PopupLoad.Get()) popup->Hide();
    loaded = true;
    if (Engine::Timeline* director = Director.Get()) {
        director->Play();
        const GameManager* game = GameManager::Instance();
        // A lost race jumps past the solo shot to timeShowAll, with Multiplay excepted. Shadow
        // races are not excepted, so losing one jumps ahead too.
        if (game && game->ModePlay != EModePlay::Multiplay && game->Result == EndGameResult::Lose) director->SetTime(timeShowAll);
    }
    if (Result() == EndGameResult::Win)
        Vexor::Drivora::RacingSoundManager::PlayBGMStageWin();
    else
        Vexor::Drivora::RacingSoundManager::PlayBGMStageLose();
}

// Opens the solo shot: the dressed Top1 is revealed first and then given its animation. The card
// is filled only when there is a listed player to show.
void GameResultCinematic::_ActiveSingleTop1() {
    SetActive(Top1, true);
    if (GameResultModel* top = Top1.Get()) top->SetAnimID(3);
    if (UserInfoUI* card = MvpUI.Get(); card && !TopPlayers().empty()) card->ShowInfo(TopPlayers().front());
}

// Changes from the solo shot to the group shot, so the card and Top1 go before the All_ places
// appear.
void GameResultCinematic::_ActiveAllTop() {
    if (UserInfoUI* card = MvpUI.Get()) card->GetGameObject().SetActive(false);
    SetActive(Top1, false);
    if (IsMultiOrShadow()) {
        for (const Engine::Ref<GameResultModel>* place : {&All_Top3, &All_Top2, &All_Top1}) SetActive(*place, true);
        if (GameResultModel* first = All_Top1.Get()) first->SetAnimID(ANIM_WIN);
        // The number of players decides who celebrates: the better half, rounded down, has the
        // winning pose. With 2 or 3 players that is the first alone, with 4 or 5 the second joins,
        // and from 6 on the third does too. With 2 the third place is hidden again, as nobody was
        // dressed there.
        const std::size_t n = TopPlayers().size();
        GameResultModel* second = All_Top2.Get();
        GameResultModel* third = All_Top3.Get();
        if (n == 2) {
            if (second) second->SetAnimID(ANIM_LOSE);
            SetActive(All_Top3, false);
        } else if (n == 3) {
            if (second) second->SetAnimID(ANIM_LOSE);
            if (third) third->SetAnimID(ANIM_LOSE);
        } else if (n == 4 || n == 5) {
            if (second) second->SetAnimID(ANIM_WIN);
            if (third) third->SetAnimID(ANIM_LOSE);
        } else {
            if (second) second->SetAnimID(ANIM_WIN);
            if (third) third->SetAnimID(ANIM_WIN);
        }
    } else if (GameResultModel* first = All_Top1.Get()) {
        first->GetGameObject().SetActive(true);
        // Here the place stands for the local player whatever the result, so the top marker is
        // turned off and the pose follows the race result.
        if (UserInfoRenderer* info = first->UserInfo.Get()) info->ActiveTopRenderer(false);
        first->SetAnimID(Result() == EndGameResult::Win ? ANIM_WIN : ANIM_LOSE);
    }
    if (Result() == EndGameResult::Win)
        Vexor::Drivora::RacingSoundManager::PlaySFXStageWin();
    else
        Vexor::Drivora::RacingSoundManager::PlaySFXStageLose();
}

// Moves the timeline to timeShowResult and opens the results itself, so skipping works even when
// there is no Director.
void GameResultCinematic::_SkipToResult() {
    if (Engine::Timeline* director = Director.Get()) director->SetTime(timeShowResult);
    _ShowResult();
}

void GameResultCinematic::_ShowResult() {
    // Hidden before anything else, so the player cannot press skip again while the sign-in or the
    // next popup is under way.
    ScreenParts::SetShown(BtnSkip, false);
    if (IResultBackend::Current().IsSignedIn())
        GoNext();
    else
        OnReconect();
}

// The common exit of a signed-in podium and of a successful reconnect. Ranked and shadow races
// open the scene's own standings popup, while other modes show the rewards on the popup layer.
void GameResultCinematic::GoNext() {
    if (IsMultiOrShadow()) {
        if (GameResultLeaderBoardPopup* standings = GameResultLeaderBoardPopup::Instance())
            standings->Show();
        else
            Engine::Log::Error("{0} the scene has no standings popup", kTag);
        return;
    }
    if (PopupHUD* popups = Popups())
        popups->Show<EndGameRewardPopup>();
    else
        Engine::Log::Error("{0} no popup layer for the reward popup", kTag);
}

// Signs in again and, on success, goes on to load the profile; the waiting popup stays up across
// both requests. A failure ends in a notice whose confirmation starts this method over, so the
// player can retry as often as needed.
void GameResultCinematic::OnReconect() {
    ShowWaiting();
    VexorTracking::Instance().LogReconnection(kLocation);
    const Engine::Ref<GameResultCinematic> self(*this);
    IResultBackend::Current().SignInServer(
        [self] {
            if (GameResultCinematic* c = self.Get()) c->RequestCreateOrUpdateUserOnDatabase();
        },
        [self](int code) {
            // The waiting popup is removed before the notice appears, so it does not stay over a
            // message that the player has to confirm.
            HideWaiting();
            VexorTracking::Instance().LogFallResumeConnection(kLocation);
            ShowNotice(code == 3 ? "key_account_logged" : "key_signin_server_fail", [self] {
                GameResultCinematic* c = self.Get();
                if (!c) return;
                // The retry comes one second after the confirmation. The delay is linked to the
                // podium, so it ends with it and cannot start a sign-in for a scene that is gone.
                Engine::Tweens::DelayedCall(1.0f, [self] {
                    if (GameResultCinematic* again = self.Get()) again->OnReconect();
                }).SetLink(*c);
            });
        });
}

void GameResultCinematic::RequestCreateOrUpdateUserOnDatabase() {
    ShowWaiting();
    const Engine::Ref<GameResultCinematic> self(*this);
    IResultBackend::Current().LoadUserProfile(
        [self] {
            // The inventory's cart is reconnected only if the inventory exists already; this step
            // does not create it.
            if (OtherModules::Inventory::ItemInventory::Initialized())
                OtherModules::Inventory::ItemInventory::Instance().ReconnectWSCart({}, {});
            // Waiting level updates are sent once the profile has loaded, and before GoNext opens
            // the next popup. This and the cart step do not depend on the podium still being
            // there; GoNext does.
            IResultBackend::Current().FlushAllLevelUpdateRequest();
            HideWaiting();
            if (GameResultCinematic* c = self.Get()) c->GoNext();
        },
        [](int) {
            HideWaiting();
            VexorTracking::Instance().LogFallResumeProfile(kLocation);
            // Unlike a failed sign-in, a failed profile load offers no retry: confirming the
            // notice quits the application.
            ShowNotice("key_signin_server_fail", [] { Engine::Application::Quit(0); });
        });
}

void GameResultCinematic::OnDestroy() {
    if (Registered() == this) Registered() = nullptr;
}

}  // namespace Vexor::Drivora2
