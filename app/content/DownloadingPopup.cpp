/*
 * Shows download progress in a full-screen or a small view and runs the optional download of the
 * label "all". A monitor's progress arrives through UpdateDownloaded, which moves the bar of the
 * view in use and lets that view write its own counters. Downloading everything goes from a size
 * query to consent, then the download, then a refresh of the downloaded flags, and only then the
 * done action. OnHide clears what belongs to one showing, so actions have to run before the popup
 * closes. Callbacks hold a Ref to the popup and look it up again, so an answer that comes after it
 * is gone does nothing.
 */
#include "app/content/DownloadingPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/content/AddressableLoader.h"
#include "app/content/AddressableMonitors.h"
#include "app/content/DataManager.h"
#include "app/content/InitializeResources.h"
#include "core/text/Localization.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::AddressableLoader;
using Vexor::Drivora::detail::CloseDownloadingPopup;
using Vexor::Drivora::detail::Megabytes;
using Vexor::Drivora::detail::Run;

namespace {

// A view may lack a label, such as the percent figure of the full-screen view; an empty Ref is
// skipped.
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* l = label.Get()) l->SetText(text);
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// With value 2.5, 3.75 carried and a total of 10.5, done is 6.25 cut to 6 and total is 10, the
// even neighbour.
void DownloadingComponent::Counters(float value, float currDownloaded, float sizeDownload, int& done, int& total) {
    done = static_cast<int>(value + currDownloaded);
    total = Engine::Mathf::RoundToInt(sizeDownload);
}

void DownloadPanelStatus::UpdateDownloadStatus(float value, float currDownloaded, float sizeDownload) {
    int done = 0, total = 0;
    Counters(value, currDownloaded, sizeDownload, done, total);
    SetText(txtDownload, Engine::Format("{0}/{1} MB", done, total));
}

// The percent comes from the whole megabytes after the cap, not from the exact amounts: 2.9 of 3
// MB gives done 2 and so 66%. A total that rounds to 0, such as 0.4 MB, shows 0% instead of
// dividing by zero.
void DownloadPopupStatus::UpdateDownloadStatus(float value, float currDownloaded, float sizeDownload) {
    int done = 0, total = 0;
    Counters(value, currDownloaded, sizeDownload, done, total);
    done = std::min(done, total);
    SetText(txtDownload, Engine::Format("({0}/{1} MB)", done, total));
    const int percent = total == 0 ? 0 : static_cast<int>(static_cast<float>(done) / static_cast<float>(total) * 100.0f);
    SetText(txtPercent, Engine::Format("{0}%", percent));
}

// Later bar and counter updates go to currComponent only, so the view switched to keeps its old
// figures until the next report.
void DownloadingPopup::ShowFullPanel(bool usePanel) {
    if (DownloadingComponent* panel = DownloadPanel.Get()) panel->GetGameObject().SetActive(usePanel);
    if (DownloadingComponent* small = DownloadPopup.Get()) small->GetGameObject().SetActive(!usePanel);
    currComponent = usePanel ? DownloadPanel : DownloadPopup;
}

// Downloads that follow one another in one showing share one total: 20 and then 30 give 50. OnHide
// sets it back to 0.
void DownloadingPopup::SetSizeDownload(float size) { sizeDownload += size; }

void DownloadingPopup::SetBar(float fraction) {
    if (DownloadingComponent* view = currComponent.Get())
        if (Engine::Slider* bar = view->slider.Get()) bar->SetValue(fraction);
}

// Here value is the whole amount so far, so 25 of 50 puts the bar at 0.5. The test for a total
// above 0 also avoids a division by zero.
void DownloadingPopup::SetCurrentDownloaded(float value) {
    SetBar(sizeDownload > 0.0f ? value / sizeDownload : 1.0f);
    if (DownloadingComponent* view = currComponent.Get()) view->UpdateDownloadStatus(0.0f, value, sizeDownload);
}

// Each report replaces the last one, it is not an increment. StartDownloadAll sends size times the
// fraction, so a quarter of 40 MB arrives as 10 and puts the bar at 0.25.
void DownloadingPopup::UpdateDownloaded(float value) {
    SetBar(sizeDownload > 0.0f ? (currDownloaded + value) / sizeDownload : 1.0f);
    if (DownloadingComponent* view = currComponent.Get()) view->UpdateDownloadStatus(value, currDownloaded, sizeDownload);
}

// The old monitor is stopped before its handle is overwritten, since afterwards nothing here could
// reach it. An empty action keeps the done action already set, which StartDownloadAll relies on.
void DownloadingPopup::SetCoroutine(Engine::RoutineHandle coroutine, std::function<void()> OnSuccessDownloaded) {
    if (CurrCoroutine != Engine::RoutineHandle()) AddressableLoader::StopAddressableCoroutine(CurrCoroutine);
    CurrCoroutine = coroutine;
    if (OnSuccessDownloaded) OnDoneDownloadAll = std::move(OnSuccessDownloaded);
}

void DownloadingPopup::FailLoadAsset(std::function<void()> onAccept, std::function<void()> onCancel) {
    PopupHUD* layer = PopupHUD::Instance();
    ConfirmPopup* popup = layer ? layer->Show<ConfirmPopup>() : nullptr;
    // Shared by the cancel button, by closing the question and by the case without a popup.
    // onCancel is captured by copy, so it outlives the clearing of the showing's actions when the
    // download popup closes.
    const auto giveUp = [onCancel] {
        CloseDownloadingPopup();
        AddressableLoader::StopAllAdressableCoroutine();
        Run(onCancel);
    };
    // With no way to ask, the failure counts as giving up, so the caller still gets its answer
    // instead of waiting.
    if (!popup) {
        Engine::Log::Error("[DownloadingPopup] the retry question cannot be asked: no confirmation popup");
        return giveUp();
    }
    popup->SetMessage(Localization::GetContentOfKey("key_212", true))
        .SetTextConfirm(Localization::GetContentOfKey("key_56", true))
        .SetTextCancel(Localization::GetContentOfKey("key_30", true))
        .SetOnConfirm([onAccept] {
            // Stopped before the retry starts, so the stop cannot hit the monitor that onAccept
            // launches.
            AddressableLoader::StopAllAdressableCoroutine();
            Run(onAccept);
        })
        .SetOnCancel(giveUp)
        .OnClose(giveUp);  // closing the question gives up
}

// Once "all" is known to be present, the done action runs at once with no query. Otherwise the
// flag goes up before the query, so ShowExitButton makes no second offer while the answer or the
// consent is pending.
void DownloadingPopup::_DownloadAllAssets() {
    if (wasDownloadAll) return Run(OnDoneDownloadAll);
    isDownloadingAll = true;
    const Engine::Ref<DownloadingPopup> self(this);
    AddressableLoader::IsAssetDownloaded("all", [self](bool isSuccess, bool isDownloaded, std::int64_t bytes) {
        DownloadingPopup* popup = self.Get();
        if (!popup) return;
        if (!isSuccess) return popup->FailDownloadAll();
        // Nothing is left to fetch, so neither consent nor a progress bar is needed.
        if (isDownloaded) {
            popup->wasDownloadAll = true;
            return Run(popup->OnDoneDownloadAll);
        }
        const float size = Megabytes(bytes);
        AddressableLoader::ShowDownloadRequirePopup(
            size,
            [self, size] {
                if (DownloadingPopup* p = self.Get()) p->StartDownloadAll(size);
            },
            [self] {
                if (DownloadingPopup* p = self.Get()) Run(p->OnFailDownloadAll);
            });
    });
}

// Serves both a failed size query and a failed download. A retry goes back to the start of
// _DownloadAllAssets, so the size is asked anew and may be smaller if part has arrived.
void DownloadingPopup::FailDownloadAll() {
    // Taken now: closing this popup clears the showing's actions before the answer runs.
    const std::function<void()> onFail = OnFailDownloadAll;
    const Engine::Ref<DownloadingPopup> self(this);
    FailLoadAsset(
        [self] {
            if (DownloadingPopup* p = self.Get()) p->_DownloadAllAssets();
        },
        [onFail] {
            Run(onFail);
            CloseDownloadingPopup();
        });
}

void DownloadingPopup::StartDownloadAll(float size) {
    if (CurrCoroutine != Engine::RoutineHandle()) AddressableLoader::StopAddressableCoroutine(CurrCoroutine);
    // Assigned, not added as in SetSizeDownload: the bar now measures this download alone.
    sizeDownload = size;
    if (PopupHUD* layer = PopupHUD::Instance()) layer->Show(this);
    // Must follow Show, because OnShow selects the small view. The offer and the bar below then
    // belong to the full-screen view.
    ShowFullPanel(true);
    if (DownloadingComponent* view = currComponent.Get()) SetShown(view->DownloadAll, false);
    currDownloaded = 0.0f;
    SetBar(0.0f);
    const Engine::Ref<DownloadingPopup> self(this);
    const Engine::RoutineHandle monitor = AddressableLoader::DownloadAsset(
        "all",
        [self, size](float p) {
            if (DownloadingPopup* popup = self.Get()) popup->UpdateDownloaded(size * p);
        },
        [self](Engine::ContentHandle) {
            Engine::Log::Info("Done Download All!!!");
            // The flags are refreshed before the done action, so that action finds the catalogues
            // up to date. Closing comes last because OnHide empties OnDoneDownloadAll.
            InitializeResources::CheckDownloadedStatus([self] {
                Engine::Log::Info("Done CheckDownloadedStatus!!!");
                DownloadingPopup* popup = self.Get();
                if (!popup) return;
                popup->wasDownloadAll = true;
                Run(popup->OnDoneDownloadAll);
                CloseDownloadingPopup();
            });
        },
        [self](Engine::ContentHandle) {
            if (DownloadingPopup* popup = self.Get()) popup->FailDownloadAll();
        });
    // If the popup is no longer showing, the handle is not kept, as it would outlast the clearing
    // in OnHide. The empty action leaves OnDoneDownloadAll in place.
    if (Showed()) SetCoroutine(monitor, {});
}

// Touches only the view in use, so it has to be called after ShowFullPanel has chosen one; before
// that it does nothing.
void DownloadingPopup::ShowExitButton(bool show) {
    DownloadingComponent* view = currComponent.Get();
    if (!view) return;
    Engine::Button* exit = view->btnExit.Get();
    if (!show) {
        SetShown(view->DownloadAll, false);
        if (exit) exit->GetGameObject().SetActive(false);
        return;
    }
    if (exit) {
        exit->GetGameObject().SetActive(true);
        exit->SetInteractable(true);
    }
    // The offer shows only while "all" still has something to fetch and is not being fetched.
    SetShown(view->DownloadAll, false);
    if (isDownloadingAll || wasDownloadAll) return;
    // The view is held separately from the popup, because the view in use may change before the
    // query answers. A failed query leaves the offer hidden.
    const Engine::Ref<DownloadingComponent> shownView(view);
    const Engine::Ref<DownloadingPopup> self(this);
    AddressableLoader::IsAssetDownloaded("all", [self, shownView](bool isSuccess, bool isDownloaded, std::int64_t) {
        DownloadingPopup* popup = self.Get();
        if (!popup || !isSuccess) return;
        if (isDownloaded)
            popup->wasDownloadAll = true;
        else if (DownloadingComponent* v = shownView.Get())
            SetShown(v->DownloadAll, true);
    });
}

void DownloadingPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    Engine::Log::Info("Show Download");
    ShowFullPanel(false);
}

// The state is cleared without waiting for onCompleted. The monitor's handle is only forgotten
// here, not stopped; stopping is up to the caller. wasDownloadAll stays, since closing the popup
// does not remove content.
void DownloadingPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    TwynFrame::OnHide(std::move(onCompleted), instant);
    CurrCoroutine = {};
    sizeDownload = 0.0f;
    currDownloaded = 0.0f;
    OnForceStop = {};
    OnFailDownloadAll = {};
    OnDoneDownloadAll = {};
    isDownloadingAll = false;
    forceStopping = false;
}

void DownloadingPopup::OnCloseButtonClicked() {
    if (forceStopping) return;  // a second tap while the flags refresh
    // Stays set until OnHide clears it, so one showing can be force-stopped only once.
    forceStopping = true;
    if (CurrCoroutine != Engine::RoutineHandle()) AddressableLoader::StopAddressableCoroutine(CurrCoroutine);
    // Part of the stopped download may have arrived.
    const Engine::Ref<DownloadingPopup> self(this);
    // OnForceStop runs after the refresh, so it sees the cars' current flags, and before the
    // close, which would empty it.
    Vexor::Drivora::DataManager::CheckDownloadedStatus(ICarCatalogue::Current().Downloadable(GarageCatalogue::Cars), [self] {
        DownloadingPopup* popup = self.Get();
        if (!popup) return;
        Engine::Log::Info("OnForceStop");
        Run(popup->OnForceStop);
        // The base version is named outright: the override would return at its forceStopping test
        // and the popup would stay open.
        popup->ChainedPopup::OnCloseButtonClicked();
    });
}

// The buttons of both views are wired once, whichever view is shown later. The offer reacts only
// if its object carries a Button, as the one from BuildView does.
void DownloadingPopup::Start() {
    ChainedPopup::Start();
    const Engine::Ref<DownloadingPopup> self(this);
    for (DownloadingComponent* view : {DownloadPanel.Get(), DownloadPopup.Get()}) {
        if (!view) continue;
        if (Engine::Button* exit = view->btnExit.Get())
            exit->OnClick().AddListener([self] {
                if (DownloadingPopup* popup = self.Get()) popup->OnCloseButtonClicked();
            });
        if (Engine::GameObject* offer = view->DownloadAll.Get())
            if (Engine::Button* button = offer->GetComponent<Engine::Button>())
                button->OnClick().AddListener([self] {
                    if (DownloadingPopup* popup = self.Get()) popup->_DownloadAllAssets();
                });
    }
}

namespace {

/// One view: a bar, the offer, a close button and the counters, under `parent`.
template <typename View>
View& BuildView(Engine::GameObject& parent, const char* name, Engine::Vector2 size, bool withPercent) {
    using Vexor::Lib::UI::PopupBuilder;
    // Any part not built here leaves its Ref empty, which the updating code tolerates.
    Engine::GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(size);
    auto& view = object.AddComponent<View>();
    auto& slider = PopupBuilder::AddProgressBar(object, {0.0f, -20.0f}, {size.x - 100.0f, 30.0f});
    view.slider = Engine::Ref<Engine::Slider>(slider);
    view.txtDownload = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(object, "Downloaded", {0.0f, 30.0f}, {300.0f, 40.0f}));
    if (withPercent)
        view.txtPercent = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(object, "Percent", {200.0f, 30.0f}, {100.0f, 40.0f}));
    // Positions follow from the view's size: at 700 by 260 the offer sits at (-200, -80) and the
    // exit button at (310, 90).
    Engine::Button& offer =
        PopupBuilder::AddButton(object, "DownloadAll", {-size.x * 0.5f + 150.0f, -size.y * 0.5f + 50.0f}, {240.0f, 60.0f});
    view.DownloadAll = Engine::Ref<Engine::GameObject>(offer.GetGameObject());
    view.btnExit = Engine::Ref<Engine::Button>(
        PopupBuilder::AddButton(object, "Exit", {size.x * 0.5f - 40.0f, size.y * 0.5f - 40.0f}, {60.0f, 60.0f}));
    return view;
}

}  // namespace

void DownloadingPopup::RegisterTemplate() {
    Engine::Templates::Register("DownloadingPopup", [](Engine::GameObject& root) {
        auto& popup = root.AddComponent<DownloadingPopup>();
        Engine::GameObject& box = Vexor::Lib::UI::PopupBuilder::BuildBase(root, popup, {700.0f, 260.0f});
        popup.DownloadPopup =
            Engine::Ref<DownloadingComponent>(BuildView<DownloadPopupStatus>(box, "DownloadPopup", {700.0f, 260.0f}, true));
        auto& panel = BuildView<DownloadPanelStatus>(root, "DownloadPanel", {1000.0f, 500.0f}, false);
        auto* panelRect = panel.GetGameObject().GetComponent<Engine::RectTransform>();
        // Anchors in opposite corners with a zero size delta stretch the panel over its parent.
        // The 1000 by 500 given above then only serves to place the parts inside it.
        panelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        panelRect->SetSizeDelta({0.0f, 0.0f});
        popup.DownloadPanel = Engine::Ref<DownloadingComponent>(panel);
        // The views carry their own close buttons.
        popup.closeButton->GetGameObject().SetActive(false);
        // Dropped only after hiding, as the reference is the way to the button's object.
        popup.closeButton.Reset();
    });
}

}  // namespace Vexor::Drivora2
