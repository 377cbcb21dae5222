/*
 * Runs the race display from two directions. Once a frame, Update polls the race controller and
 * rewrites the labels whose figures have changed. Events such as a new control mode, a new
 * language or a call through InGameUIPort switch layouts, banners and boxes. When the race's
 * player changes, Update rebuilds the nitro slots, and UpdateNitroDisplay fills them from then on.
 * Awake registers two listeners that OnDestroy takes back, and the flag listening ties the two
 * together.
 */
#include "race_ui/InGameUI.h"

#include <algorithm>
#include <cmath>

#include "app/account/SaveDataManager.h"
#include "core/sound/RacingSoundManager.h"
#include "core/text/Localization.h"
#include "core/ui/GUIManager.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "race/CarNavCalculate.h"
#include "race/GameHelperUtilities.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceSession.h"
#include "race/track/TrackInfor.h"
#include "race_ui/HudWidgets.h"
#include "race_ui/ListPlayerPos.h"

namespace Vexor::Drivora2 {

namespace {
using Mode = SettingSaveData::ControlMode;

// Reads the save data at the time of the call, so a handler that runs after a change sees the new
// mode. It has no check of its own that the save data exists; Awake tests Initialized() before
// coming here.
Mode SavedMode() { return SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode; }

// An empty reference is skipped, so optional scene objects need no check at the call.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void InGameUI::Awake() {
    Singleton<InGameUI>::Awake();
    // Without save data there is no mode to load and nothing to listen to; listening then stays
    // false and OnDestroy has nothing to undo.
    if (SaveDataManager::Initialized()) {
        LoadLayout(SavedMode());
        // The listeners capture a reference that is resolved at the call, not a raw this, so a
        // change that arrives after the display is gone does nothing.
        Engine::Ref<InGameUI> self(this);
        SaveDataManager::Instance().settingSaveData.OnChangeControl = [self] {
            if (InGameUI* hud = self.Get()) hud->OnControlChange();
        };
        languageListener = Localization::AddOnLanguageChange([self](const std::string& language) {
            if (InGameUI* hud = self.Get()) hud->OnLanguageChange(language);
        });
        listening = true;
    }
    SetActive(checkpoint, false);
}

void InGameUI::OnDestroy() {
    Singleton<InGameUI>::OnDestroy();
    // OnChangeControl is one slot filled by assignment. A display that did not register must leave
    // it alone, or it would wipe a callback set by another owner.
    if (!listening || !SaveDataManager::Initialized()) return;
    SaveDataManager::Instance().settingSaveData.OnChangeControl = nullptr;
    Localization::RemoveOnLanguageChange(languageListener);
    listening = false;
}

// Gives a reference into this object, so InGameUIDynamicButton edits the stored layout itself and
// a later load uses its values.
LayoutSetting& InGameUI::LayoutOf(Mode mode) { return LayoutOfMode(*this, mode); }

// The language handler is reused to redraw the auto-gas line, since the word in it depends on the
// mode too. That line reads the saved mode, not the argument; Awake and OnControlChange pass the
// saved mode, so both agree.
void InGameUI::LoadLayout(Mode mode) {
    LayoutOf(mode).Load();
    OnLanguageChange(Localization::GetCurrentLanguage());
}

void InGameUI::OnLanguageChange(const std::string&) {
    if (!txtAutoGasStatus) return;
    std::string state;
    switch (SavedMode()) {
        case Mode::CustomGas: state = Localization::GetContentOfKey("key_171", true); break;
        case Mode::AutoGas:
        case Mode::AutoGasDritfLR: state = Localization::GetContentOfKey("key_170", true); break;
        // This mode leaves the state empty, so the line ends after the label with an empty colour
        // tag.
        case Mode::Accerometer: break;
    }
    txtAutoGasStatus->SetText(Localization::GetContentOfKey("key_AutoGas", true) + " <color=#01CA68>" + state + "</color>");
}

// The spectator's layout must load last: the mode's layout is applied first and would otherwise
// bring the driving controls back for a spectator.
void InGameUI::OnControlChange() {
    LoadLayout(SavedMode());
    IGameNetPortal& session = IGameNetPortal::Current();
    if (!session.IsConnect()) return;
    const std::optional<UserClient> local = session.LocalClient();
    if (local && local->isSpectator) LayoutSpectator.Load();
}

// Switches the container and not the display's own object, so Update and its cooldown keep running
// while the controls are hidden.
void InGameUI::ShowHideAllUI(bool show) {
    if (Engine::RectTransform* root = container.Get()) root->GetGameObject().SetActive(show);
}

void InGameUI::ShowGameController(bool show) { ShowHideAllUI(show); }

void InGameUI::ShowOnlyClock() {
    ShowHideAllUI(true);
    LayoutSpectator.Load();
}

void InGameUI::ShowPlayerSpecMode() {
    if (ListPlayerPos* list = listPlayerPos.Get()) list->UpdateUI();
}

// The label and its box are activated only when they are off, so a running count that calls this
// for each number just changes the text.
void InGameUI::ShowTimeCount(const std::string& text) {
    if (Engine::Text* label = txtTimeCount.Get()) {
        if (!label->GetGameObject().ActiveSelf()) label->GetGameObject().SetActive(true);
        if (timeCountObject && !timeCountObject->ActiveSelf()) timeCountObject->SetActive(true);
        label->SetText(text);
    }
}

void InGameUI::HideTimeCount() {
    if (Engine::Text* label = txtTimeCount.Get()) {
        // ShowTimeCount activates the label before it writes, so a text left here would still be
        // on the label at that moment.
        label->SetText("");
        label->GetGameObject().SetActive(false);
    }
    SetActive(timeCountObject, false);
}

void InGameUI::ShowSkillReward(const std::string& msg) {
    Vexor::Drivora::RacingSoundManager::PlaySkillReward();
    Engine::Log::Info("(SKILLREWARD) {0}", msg);
    if (Engine::GameObject* banner = skillRewards.Get()) {
        // Off and on again makes the banner's activation run anew, even when an earlier reward is
        // still on show. The sound and the log line above do not depend on the banner.
        banner->SetActive(false);
        banner->SetActive(true);
        if (txtSkillRewards) txtSkillRewards->SetText(msg);
    }
}

void InGameUI::ShowCollectItemSpecialEvent(const std::string& msg) { ShowSkillReward(msg); }

void InGameUI::ShowBtnReset(bool show) {
    if (Engine::Button* button = btnReset.Get())
        if (button->GetGameObject().ActiveSelf() != show) button->GetGameObject().SetActive(show);
}

void InGameUI::OnClickBtnPause() { Vexor::Utilities::GUIManager::ShowGUI(static_cast<int>(GUIID::Pause)); }

void InGameUI::OnClickBtnReset() {
    if (!isResetable) return;
    // The two seconds start before the player and car are looked up, so a click that finds no car
    // uses up the cooldown as well.
    countReset = 2.0f;
    isResetable = false;  // a second click before the next frame must not respawn again
    IngameController* race = IngameController::Instance();
    PlayerBehaviour* me = race ? race->MyPlayer.Get() : nullptr;
    CarBehaviour* car = me ? me->Car.Get() : nullptr;
    if (CarDead* wreck = car ? car->GetComponent<CarDead>() : nullptr) wreck->DeadAndRevival();
}

// Without a car nothing is touched and the display stays with the car it had.
void InGameUI::OnPlayerSelectedChange() {
    PlayerBehaviour* driver = PlayerSelected.Get();
    CarBehaviour* car = driver ? driver->Car.Get() : nullptr;
    if (!car) return;
    const CarSetting& setting = car->carSetting;
    const bool stacks = setting.TypeNitro == NitroType::Stack;
    if (Engine::RectTransform* area = rectNitroStackArea.Get()) area->GetGameObject().SetActive(stacks);
    slotNitros.clear();
    if (Engine::RectTransform* slotTemplate = slotNitroPrefabs.Get()) {
        Engine::GameObject& templateObject = slotTemplate->GetGameObject();
        if (Engine::GameObject* holder = templateObject.Parent()) {
            // The template lives under the same holder as its copies, so it is spared while the
            // previous car's slots go.
            for (int i = 0; i < holder->ChildCount(); ++i)
                if (&holder->Child(i) != &templateObject) Engine::Destroy(holder->Child(i));
            if (stacks) {
                // The template is active while it is copied so that the copies start active, then
                // hidden so that it does not show as one slot too many.
                templateObject.SetActive(true);
                for (std::size_t i = 0; i < setting.NitroStackList.size(); ++i) {
                    Engine::GameObject& slot = Engine::Instantiate(templateObject, holder);
                    Engine::GameObject* icon = slot.Find("img Icon");
                    // A slot without an icon still gets an entry, which keeps slotNitros[i] in
                    // step with NitroStackList[i].
                    slotNitros.emplace_back(icon ? icon->GetComponent<Engine::Image>() : nullptr);
                }
                templateObject.SetActive(false);
            }
        }
    }
    if (Engine::Image* image = imgBtnNitro.Get())
        btnNitroController = image->GetGameObject().GetComponentInChildren<BtnNitroController>(true);
    nitroCar = car;
}

void InGameUI::UpdateNitroDisplay() {
    CarBehaviour* car = nitroCar.Get();
    if (!car) return;
    const CarSetting& setting = car->carSetting;
    const auto ratio = [](const NitroStack& store) {
        // A store without capacity counts as empty and avoids a division by zero; 30 of 120 gives
        // a fill of 0.25.
        return store.MaxNitroAmount > 0.0f ? store.CurrentNitroAmount / store.MaxNitroAmount : 0.0f;
    };
    if (BtnNitroController* fill = btnNitroController.Get()) fill->Fill = ratio(setting.CurrentNitroStack());
    if (setting.TypeNitro != NitroType::Stack) return;
    // Bounded by both lists, since the slots were made earlier and the car's list may have another
    // length by now.
    for (std::size_t i = 0; i < slotNitros.size() && i < setting.NitroStackList.size(); ++i)
        if (Engine::Image* slot = slotNitros[i].Get()) slot->SetFillAmount(ratio(setting.NitroStackList[i]));
}

void InGameUI::Update() {
    // Counted before the race check below, so the cooldown runs without a race controller too. It
    // goes on below zero, which does no harm as only the sign is read.
    countReset -= Engine::Time::DeltaTime();
    isResetable = countReset <= 0.0f;
    if (Engine::Button* button = btnReset.Get())
        if (button->Interactable() != isResetable) button->SetInteractable(isResetable);

    IngameController* race = IngameController::Instance();
    if (!race) return;
    // Comparing ids spots a new player without rebuilding the slots each frame. When the handle
    // turns empty its id is noted, but PlayerSelected keeps the last driver.
    if (race->MyPlayer.Id() != followedPlayer) {
        followedPlayer = race->MyPlayer.Id();
        if (race->MyPlayer) {
            PlayerSelected = race->MyPlayer;
            OnPlayerSelectedChange();
        }
    }
    UpdateNitroDisplay();
    PlayerBehaviour* me = race->MyPlayer.Get();
    CarBehaviour* car = me ? me->Car.Get() : nullptr;
    if (!car) return;
    // The tracker is looked up again only for another car or when the old tracker is gone.
    if (!CarNav || navCar != car->Id()) {
        CarNav = car->GetComponent<CarNavCalculate>();
        navCar = car->Id();
    }
    CarNavCalculate* nav = CarNav.Get();
    if (!nav) return;
    PlaymodeBase* mode = race->CurrentPlayMode.Get();
    if (Engine::Text* stopwatch = txtStopwatch.Get()) {
        // The text changes with the tenths it shows: it is made again for other tenths, or after
        // something else wrote it.
        const float time = mode ? mode->CurrentTime : 0.0f;
        const long long tenths = GameHelperUtilities::ShownTenths(time);
        if (tenths != shownTenths || stopwatch->GetText() != shownStopwatch) {
            shownTenths = tenths;
            shownStopwatch = GameHelperUtilities::FormatTime(time);
            stopwatch->SetText(shownStopwatch);
        }
    }
    MapController* map = MapController::Instance();
    TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
    if (Engine::Text* dist = txtDist.Get(); dist && track) {
        // LengthToEndPos shrinks towards the finish: 250 left on a track of 1000 gives 1 - 0.25 =
        // 0.75, shown as 75%. The clamp keeps a remainder longer than the track at 0%, and the
        // cast drops fractions, so 0.999 reads 99%.
        const float driven = 1.0f - Engine::Mathf::Clamp01(nav->LengthToEndPos / track->Length());
        const int percent = static_cast<int>(driven * 100.0f);
        if (percent != shownPercent || dist->GetText() != shownDist) {
            shownPercent = percent;
            shownDist = std::to_string(percent) + "%";
            dist->SetText(shownDist);
        }
    }
    if (Engine::Text* position = txtPosition.Get()) {
        const auto& list = race->PlayerList;
        // A handle names the live driver exactly when it holds the driver's id: no handle is resolved.
        const Engine::ObjectId mine = me->Id();
        const auto at = std::find_if(list.begin(), list.end(), [mine](const Engine::Ref<PlayerBehaviour>& p) { return p.Id() == mine; });
        const int place = static_cast<int>(at - list.begin()) + 1;
        // The count is compared as well, because a driver who leaves changes the total while the
        // place can stay: 2/5 becomes 2/4.
        if (place != shownPlace || list.size() != shownCount || position->GetText() != shownPosition) {
            shownPlace = place;
            shownCount = list.size();
            shownPosition = Engine::Format("<color=#01CA68>{0}</color>/{1}", place, list.size());
            position->SetText(shownPosition);
        }
    }
    if (ListPlayerPos* standings = listPlayerPos.Get()) standings->SortList();
}

// The port keeps no pointer to the display but looks it up in each call, so it can be used across
// scene changes.
void InGameUIPort::ShowGameController(bool show) {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->ShowGameController(show);
}
void InGameUIPort::ShowHideAllUI(bool show) {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->ShowHideAllUI(show);
}
void InGameUIPort::ShowOnlyClock() {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->ShowOnlyClock();
}
void InGameUIPort::HideTimeCount() {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->HideTimeCount();
}
void InGameUIPort::UpdateListPlayerPos() {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->ShowPlayerSpecMode();
}
void InGameUIPort::ShowTimeCount(const std::string& text) {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->ShowTimeCount(text);
}
void InGameUIPort::ShowSkillReward(const std::string& msg) {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->ShowSkillReward(msg);
}
void InGameUIPort::ShowCollectItemSpecialEvent(const std::string& msg) {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->ShowCollectItemSpecialEvent(msg);
}
void InGameUIPort::ShowBtnReset(bool show) {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->ShowBtnReset(show);
}
// Gives nullptr without a display or banner, so callers must check the result.
Engine::GameObject* InGameUIPort::Checkpoint() {
    InGameUI* hud = Engine::FindObjectOfType<InGameUI>();
    return hud ? hud->checkpoint.Get() : nullptr;
}

// Sets the field alone. The nitro slots stay with the car they were built for, and Update
// overwrites the choice when MyPlayer next changes.
void InGameUIPort::SetPlayerSelected(PlayerBehaviour* player) {
    if (InGameUI* hud = Engine::FindObjectOfType<InGameUI>()) hud->PlayerSelected = Engine::Ref<PlayerBehaviour>(player);
}

}  // namespace Vexor::Drivora2
