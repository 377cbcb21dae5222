#pragma once
// The popup that shows the progress of every visible download: a full-screen view and a small
// view, each with a bar and a megabyte counter, the offer to download everything, the retry
// question and the close button that stops the download being shown.
#include <functional>

#include "core/ui/BasePopup.h"
#include "engine/time/Routine.h"
#include "engine/ui/Slider.h"

namespace Vexor::Drivora2 {

/// One view of the popup; its parts are set while the popup is authored, any may be absent.
class DownloadingComponent : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> slider;
    /// The offer to download everything.
    Engine::Ref<Engine::GameObject> DownloadAll;
    /// The view's close button.
    Engine::Ref<Engine::Button> btnExit;
    /// The megabyte counter.
    Engine::Ref<Engine::Text> txtDownload;
    /// The percent figure.
    Engine::Ref<Engine::Text> txtPercent;

    /// Writes the counters; all three in megabytes.
    virtual void UpdateDownloadStatus(float value, float currDownloaded, float sizeDownload) = 0;

protected:
    /// value + currDownloaded cut toward zero, and the total rounded half to even.
    static void Counters(float value, float currDownloaded, float sizeDownload, int& done, int& total);
};

/// The full-screen view: "X/Y MB".
class DownloadPanelStatus : public DownloadingComponent {
public:
    /// "X/Y MB".
    void UpdateDownloadStatus(float value, float currDownloaded, float sizeDownload) override;
};

/// The small view: "(X/Y MB)" with X at most Y, and the percent in whole-megabyte steps.
class DownloadPopupStatus : public DownloadingComponent {
public:
    /// "(X/Y MB)" and "P%".
    void UpdateDownloadStatus(float value, float currDownloaded, float sizeDownload) override;
};

/// The download popup of the popup layer. Its total, carried amount, monitor, actions and
/// "downloading everything" flag last one showing; `wasDownloadAll` lasts as long as the object.
class DownloadingPopup : public Vexor::Lib::UI::ChainedPopup<DownloadingPopup> {
public:
    Engine::Ref<DownloadingComponent> DownloadPanel;
    Engine::Ref<DownloadingComponent> DownloadPopup;
    /// Run after the player stopped a download with the close button.
    std::function<void()> OnForceStop;
    /// Run when everything is downloaded; also replaced by SetCoroutine.
    std::function<void()> OnDoneDownloadAll;
    /// Run when downloading everything is declined or given up.
    std::function<void()> OnFailDownloadAll;
    /// The download monitor being shown.
    Engine::RoutineHandle CurrCoroutine;

    /// Megabytes of the downloads shown since the popup last hid.
    float SizeDownload() const { return sizeDownload; }
    /// The view in use.
    DownloadingComponent* CurrComponent() const { return currComponent.Get(); }
    bool IsDownloadingAll() const { return isDownloadingAll; }
    bool WasDownloadAll() const { return wasDownloadAll; }

    /// Activates the full-screen view (true) or the small view, the other one off.
    void ShowFullPanel(bool usePanel);
    /// Adds to the total.
    void SetSizeDownload(float size);
    /// The bar at value ÷ total (full for no total) and the counters for `value`.
    void SetCurrentDownloaded(float value);
    /// The same, counting the megabytes carried from an earlier step.
    void UpdateDownloaded(float value);
    /// Stops the monitor shown so far and shows this one; a given action becomes the done action.
    void SetCoroutine(Engine::RoutineHandle coroutine, std::function<void()> OnSuccessDownloaded);
    /// The retry question ("key_212"; "key_56" retries, "key_30" gives up and closes this popup);
    /// either answer first stops every monitor; the close button or a tap outside gives up.
    void FailLoadAsset(std::function<void()> onAccept, std::function<void()> onCancel);
    /// Downloads the label "all" after a size query and consent.
    void _DownloadAllAssets();
    /// Shows the offer and the close button (the offer only while "all" has something to fetch), or hides both.
    void ShowExitButton(bool show);
    /// Does nothing.
    void _StopDownloading() {}

    /// The popup show, "Show Download", then the small view.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// The tweened hide, then this showing's state cleared.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Stops the monitor shown, refreshes the cars' flags, runs OnForceStop, then closes.
    void OnCloseButtonClicked() override;
    void Start() override;

    /// Registers the template "DownloadingPopup".
    static void RegisterTemplate();

private:
    void SetBar(float fraction);
    void StartDownloadAll(float size);
    /// The retry question of downloading everything; giving up runs the fail action and closes.
    void FailDownloadAll();

    float sizeDownload = 0.0f;
    float currDownloaded = 0.0f;
    bool isDownloadingAll = false;
    bool wasDownloadAll = false;
    bool forceStopping = false;
    Engine::Ref<DownloadingComponent> currComponent;
};

}  // namespace Vexor::Drivora2
