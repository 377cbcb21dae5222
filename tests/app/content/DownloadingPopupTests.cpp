/*
 * Drives the download popup through its two views, the downloads it monitors and the offer to
 * fetch everything. The fixture's faults decide whether a fetch stalls, fails or finishes at once,
 * so they are set before the step they should affect. Popup and loader share state: a download
 * started by the loader brings up the popup, which holds the running coroutine and the action to
 * run when it is done, and a full download takes that action over. The tests then run frames until
 * a condition holds and compare texts, call lists and catalogue notes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/content/DownloadFixture.h"

using Engine::Content;
using Engine::ContentHandle;
using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Drivora::AddressableLoader;
using Vexor::Drivora2::AddressableBaseData;
using Vexor::Drivora2::DownloadingPopup;

class DownloadingPopupTest : public DownloadTest {
protected:
    DownloadingPopup& ShowPopup() {
        DownloadingPopup* popup = popups->Show<DownloadingPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Reads the slider of whichever view is current, so the result depends on the last
    // ShowFullPanel call.
    static float Bar(const DownloadingPopup& popup) { return popup.CurrComponent()->slider->Value(); }
};

// The downloaded amount is cut to whole megabytes and the total is rounded, so 2.6 of 2.6 reads
// 2/3. The percent comes from those whole numbers, 2/3 giving 66%, while the bar follows the exact
// amounts and is full.
TEST_F(DownloadingPopupTest, BothViewsCountWholeMegabytesAndTheSmallOneStepsItsPercent) {
    DownloadingPopup& popup = ShowPopup();
    EXPECT_EQ(popup.CurrComponent(), popup.DownloadPopup.Get());  // a fresh show picks the small view
    struct Case {
        float total, value;
        const char* panel;
        const char* small;
        const char* percent;
        float bar;
    };
    // A total of 0 gives a full bar beside 0%, so the division by zero has its own result. The
    // total 2.5 rounds to the even 2, which lets 3.2 downloaded, cut to 3, exceed it.
    const Case cases[] = {
        {0.0f, 0.0f, "0/0 MB", "(0/0 MB)", "0%", 1.0f},         {2.6f, 2.6f, "2/3 MB", "(2/3 MB)", "66%", 1.0f},
        {3.0f, 0.0f, "0/3 MB", "(0/3 MB)", "0%", 0.0f},         {3.0f, 1.0f, "1/3 MB", "(1/3 MB)", "33%", 1.0f / 3.0f},
        {3.0f, 2.0f, "2/3 MB", "(2/3 MB)", "66%", 2.0f / 3.0f}, {3.0f, 3.0f, "3/3 MB", "(3/3 MB)", "100%", 1.0f},
        {2.5f, 3.2f, "3/2 MB", "(2/2 MB)", "100%", 1.0f},  // the small view holds X at Y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Each row starts from a fresh showing, so neither the size nor the view of the row before
        // carries over.
        popups->HideInstant(&popup);
        popups->Show(&popup);
        popup.SetSizeDownload(c.total);
        popup.ShowFullPanel(true);
        popup.SetCurrentDownloaded(c.value);
        EXPECT_EQ(TextOf(popup.DownloadPanel->txtDownload), c.panel);
        EXPECT_NEAR(Bar(popup), std::min(c.bar, 1.0f), 1e-5f);
        popup.ShowFullPanel(false);
        // The amount is given again after the switch, so the texts below come from a call made
        // while the small view is current.
        popup.SetCurrentDownloaded(c.value);
        EXPECT_EQ(TextOf(popup.DownloadPopup->txtDownload), c.small);
        EXPECT_EQ(TextOf(popup.DownloadPopup->txtPercent), c.percent);
    }
    // UpdateDownloaded counts from the carried amount, none here.
    popup.UpdateDownloaded(1.0f);
    EXPECT_EQ(TextOf(popup.DownloadPopup->txtDownload), "(1/2 MB)");
}

TEST_F(DownloadingPopupTest, ASecondMonitorStopsTheFirstWhoseCallbacksNeverRun) {
    Open();
    // Holding back every bundle keeps the first download running until the second replaces it.
    faults->stall = [](std::string_view) { return true; };
    DownloadingPopup& popup = ShowPopup();
    std::vector<std::string> calls;
    const auto first = AddressableLoader::DownloadAsset(
        "CarA", {}, [&](ContentHandle) { calls.push_back("first ok"); }, [&](ContentHandle) { calls.push_back("first failed"); });
    popup.SetCoroutine(first, [&] { calls.push_back("first done"); });
    const auto second = AddressableLoader::DownloadAsset("CarB", {}, [&](ContentHandle) { calls.push_back("second ok"); }, {});
    // Replacing the monitored coroutine stops the old one at once, which the checks below see
    // before any frame runs.
    popup.SetCoroutine(second, [&] { calls.push_back("second done"); });
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(popup.CurrCoroutine, second);
    faults->stall = {};
    FramesUntil([&] { return !second.IsRunning(); });
    // The first download leaves no trace, neither success nor failure. "second done" is missing
    // too, because the action given to SetCoroutine waits in OnDoneDownloadAll until that is
    // called.
    EXPECT_EQ(calls, (std::vector<std::string>{"second ok"}));
    popup.OnDoneDownloadAll();
    EXPECT_EQ(calls.back(), "second done");
}

TEST_F(DownloadingPopupTest, HidingAndShowingStartsAtZeroInTheSmallViewAndKeepsWhatWasDownloadedAll) {
    Open();
    faults->completeAtOnce = true;
    // Puts everything in the cache and gives the handle back, so the popup's own size query later
    // finds nothing left to fetch.
    Content::Release(Content::DownloadDependencies("all"));
    faults->completeAtOnce = false;
    DownloadingPopup& popup = ShowPopup();
    int done = 0;
    popup.OnDoneDownloadAll = [&] { ++done; };
    popup._DownloadAllAssets();
    // The first request still needs frames to learn that nothing is missing; the popup then
    // remembers the answer.
    FramesUntil([&] { return done > 0; });
    EXPECT_TRUE(popup.WasDownloadAll());
    popup.SetSizeDownload(5.0f);
    popup.ShowFullPanel(true);
    popups->Hide(&popup);
    // The returned reference is dropped: the checks below go on with the first one and so count on
    // the popup object being reused between showings.
    ShowPopup();
    EXPECT_FLOAT_EQ(popup.SizeDownload(), 0.0f);
    EXPECT_EQ(popup.CurrComponent(), popup.DownloadPopup.Get());
    EXPECT_FALSE(popup.OnDoneDownloadAll);  // this showing's actions are gone
    EXPECT_TRUE(popup.WasDownloadAll());
    LogCapture log;
    popup.OnDoneDownloadAll = [&] { ++done; };
    popup._DownloadAllAssets();
    EXPECT_EQ(done, 2);  // at once, without a query or a question
    EXPECT_EQ(Question(), nullptr);
}

TEST_F(DownloadingPopupTest, TheCloseButtonStopsTheDownloadRefreshesTheCarsThenRunsOnForceStop) {
    Open();
    InstallCatalogues();
    AddressableBaseData car{"CarA"};
    // Only the car's own bundle stalls, which keeps the download open until the button is tapped.
    faults->stall = [](std::string_view bundle) { return bundle == "car_a"; };
    int reported = 0;
    Vexor::Drivora::AddressableLoader::Instance()->DownloadRefAsset(
        car, [&] { ++reported; }, [&] { ++reported; });
    DownloadingPopup* popup = Downloading();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> order;
    // Records what had been refreshed at the moment the action runs, so the order of refresh and
    // force stop shows in the text itself.
    popup->OnForceStop = [&] { order.push_back(notes.empty() ? "force stop before refresh" : "force stop after " + notes.back()); };
    Settle();
    LogCapture log;
    Engine::GameObject& exit = popup->CurrComponent()->btnExit->GetGameObject();
    Tap(exit);
    Tap(exit);  // a second tap changes nothing
    FramesUntil([&] { return !order.empty(); });
    // Extra frames give a second force stop or a late report from the stopped download time to
    // show up.
    Frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"force stop after cars"}));
    EXPECT_EQ(log.Count(LogLevel::Log, "OnForceStop"), 1);
    EXPECT_EQ(notes, (std::vector<std::string>{"cars"}));
    EXPECT_EQ(reported, 0);  // the stopped download never reports
    EXPECT_EQ(Downloading(), nullptr);
    // Stopping must also give back the content handles; a count above 0 would mean the download
    // still holds one.
    EXPECT_EQ(Content::OperationCount(), 0);
}

TEST_F(DownloadingPopupTest, DownloadingEverythingAsksThenRetriesOrGivesUpAndDoneIsTheShownDownloadsSuccess) {
    Open();
    InstallCatalogues();
    AddressableBaseData car{"CarB"};
    std::vector<std::string> calls;
    // A download is being shown when the player asks for everything.
    faults->stall = [](std::string_view bundle) { return bundle == "car_b"; };
    // The success action given here matters later: the full download stops this one and runs the
    // action as its own ending.
    AddressableLoader::Instance()->DownloadRefAsset(
        car, [&] { calls.push_back("car ok"); }, [&] { calls.push_back("car failed"); });
    DownloadingPopup* popup = Downloading();
    ASSERT_NE(popup, nullptr);
    popup->OnFailDownloadAll = [&] { calls.push_back("all failed"); };
    const std::string shared = CacheName("shared", std::string(kMB / 2, 's'));
    // The question states what is still missing from the cache, so the shared bundle must be
    // stored completely before the size is asked for.
    FramesUntil([&] { return std::filesystem::exists(cache / shared); });
    // Failing car_a halfway breaks the fetch of everything, while the size query before it still
    // succeeds.
    faults->failFetchAt = [](std::string_view b) { return b == "car_a" ? std::optional<double>(0.5) : std::nullopt; };
    popup->_DownloadAllAssets();
    EXPECT_TRUE(popup->IsDownloadingAll());
    FramesUntil([&] { return Question() != nullptr; });
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(TextOf(Question()->messageText), "This content needs a download of 3 MB. Download now?");  // the shared half is in
    Question()->OnConfirmButtonClicked();
    EXPECT_TRUE(Downloading());
    // Accepting moves the popup to the full panel, where the offer to download everything is
    // hidden because that is already under way.
    EXPECT_EQ(popup->CurrComponent(), popup->DownloadPanel.Get());
    EXPECT_FALSE(popup->CurrComponent()->DownloadAll->ActiveSelf());

    // The fetch of "all" fails: the retry question, whose close gives up once.
    FramesUntil([&] { return Question() != nullptr; });
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(TextOf(Question()->messageText), "The download failed.\nPlease check your connection and try again.");
    EXPECT_EQ(TextOf(Question()->txtConfirm), "Retry");
    EXPECT_EQ(TextOf(Question()->txtCancel), "Cancel");
    // Clears the failure and the stall together, so the retry can finish.
    faults->Reset();
    Question()->OnConfirmButtonClicked();  // retry: a fresh size query and question
    FramesUntil([&] { return Question() != nullptr; });
    ASSERT_NE(Question(), nullptr);
    Question()->OnConfirmButtonClicked();
    // The popup closing marks the end of the full download. The pointer is still used afterwards,
    // as hiding does not destroy the object.
    FramesUntil([&] { return Downloading() == nullptr; });
    EXPECT_TRUE(popup->WasDownloadAll());
    EXPECT_EQ(calls, (std::vector<std::string>{"car ok"}));  // the stopped car download's success became the done action
    EXPECT_EQ(notes, (std::vector<std::string>{"cars", "rims", "wings", "female", "male"}));

    // Giving up by closing the retry question runs the fail action once.
    popup->OnFailDownloadAll = [&] { calls.push_back("all failed"); };
    popup->FailLoadAsset([&] { calls.push_back("retry"); }, [&] { calls.push_back("gave up"); });
    Settle();
    TapOutside();
    // The second tap finds the question already closed and must not give up again.
    TapOutside();
    EXPECT_EQ(calls.back(), "gave up");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "gave up"), 1);
}

TEST_F(DownloadingPopupTest, TheOfferShowsOnlyWhileEverythingHasSomethingToFetch) {
    Open();
    DownloadingPopup& popup = ShowPopup();
    popup.ShowExitButton(true);
    // Bound to the small view's offer, which stays the current view throughout this test.
    Engine::GameObject& offer = *popup.CurrComponent()->DownloadAll;
    EXPECT_FALSE(offer.ActiveSelf());  // hidden until the query answers
    EXPECT_TRUE(popup.CurrComponent()->btnExit->GetGameObject().ActiveSelf());
    FramesUntil([&] { return offer.ActiveSelf(); });
    EXPECT_TRUE(offer.ActiveSelf());
    // Hiding the exit button takes the offer away with it.
    popup.ShowExitButton(false);
    EXPECT_FALSE(offer.ActiveSelf());
    EXPECT_FALSE(popup.CurrComponent()->btnExit->GetGameObject().ActiveSelf());

    faults->completeAtOnce = true;
    // With everything cached the query has nothing to report, so the offer stays hidden and the
    // popup notes that all content is present.
    Content::Release(Content::DownloadDependencies("all"));
    popup.ShowExitButton(true);
    Frames(2);
    EXPECT_FALSE(offer.ActiveSelf());
    EXPECT_TRUE(popup.WasDownloadAll());
}
