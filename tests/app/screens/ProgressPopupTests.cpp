/*
 * Drives the loading and waiting popups through a real PopupHUD layer and checks the bar's value,
 * the message text, the log lines and the reaction to a tap. The fixture registers the templates,
 * creates the HUDManager object and then a canvas layer that knows the three popup names; the
 * tests show and hide popups by type. Several tests keep the pointer from the first Show and read
 * through it after a hide and a second Show, so they rely on the layer reusing the popup object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screens/LoadingPopup.h"
#include "app/screens/WaitingPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/ScreenLayers.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Drivora2::InitWaitingPopup;
using Vexor::Drivora2::LoadingPopup;
using Vexor::Drivora2::PopupHUD;
using Vexor::Drivora2::WaitingPopup;

/// A popup layer that can make the progress popups.
class ProgressPopupTest : public UiTest {
protected:
    // InitWaitingPopup has no registration call of its own here; only its name is added to the
    // layer.
    ProgressPopupTest() {
        LoadingPopup::RegisterTemplate();
        WaitingPopup::RegisterTemplates();
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        popups = &MakeCanvas("PopupHUD").GetGameObject().AddComponent<PopupHUD>();
        popups->AddTemplate("LoadingPopup").AddTemplate("WaitingPopup").AddTemplate("InitWaitingPopup");
    }
    PopupHUD* popups = nullptr;
};

TEST_F(ProgressPopupTest, TheLoadingBarStartsAtZeroOnEveryShowAndClampsToItsRange) {
    LogCapture log;
    LoadingPopup* loading = popups->Show<LoadingPopup>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Log, "Show Loading Popup"));
    loading->UpdatePercentage(0.6f, "assets");
    EXPECT_FLOAT_EQ(loading->Percentage(), 0.6f);
    loading->UpdatePercentage(1.3f);
    // A frame runs between the update and the read, so the clamped 1.0 must also hold after the
    // popup's own frame work.
    Frames(1);
    EXPECT_FLOAT_EQ(loading->Percentage(), 1.0f);
    loading->UpdatePercentage(-0.5f);
    EXPECT_FLOAT_EQ(loading->Percentage(), 0.0f);
    // Leaves 0.4 in the bar before hiding. After the clamp to 0 above, the last check would pass
    // even if Show reset nothing.
    loading->UpdatePercentage(0.4f);
    popups->HideInstant(loading);
    popups->Show<LoadingPopup>();
    EXPECT_FLOAT_EQ(loading->Percentage(), 0.0f);
}

TEST_F(ProgressPopupTest, TheWaitingMessageIsClearedWheneverThePopupHides) {
    LogCapture log;
    WaitingPopup* waiting = popups->Show<WaitingPopup>();
    ASSERT_NE(waiting, nullptr);
    waiting->setText("Connecting");
    EXPECT_EQ(waiting->txtMessage->GetText(), "Connecting");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Show Waiting Popup"));
    popups->Hide<WaitingPopup>();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Hide Waiting Popup"));
    // One show and one hide give two messages, and each brings a stack entry, hence at least 4.
    EXPECT_GE(log.Count(LogLevel::Warning), 4);  // each line is followed by the caller's stack
    popups->Show<WaitingPopup>();
    EXPECT_EQ(waiting->txtMessage->GetText(), "");
}

// The stack after each show names one frame a line, as the system's symbolizer writes it; shows
// from the same place log the same lines, the kept names included.
TEST_F(ProgressPopupTest, EachShowFromTheSamePlaceLogsTheSameCallerStack) {
    // The loop matters: all three shows come from one call site, so the bracketed addresses match
    // too. Three written-out calls would log different addresses.
    std::vector<std::string> stacks;
    for (int i = 0; i < 3; ++i) {
        // A new capture for each round puts the show's message at entry 0 and its stack at entry
        // 1.
        LogCapture log;
        popups->Show<WaitingPopup>();
        popups->Hide<WaitingPopup>();
        ASSERT_GE(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].text, "Show Waiting Popup");
        stacks.push_back(log.Entries()[1].text);
    }
    ASSERT_FALSE(stacks[0].empty());
    EXPECT_EQ(stacks[0].back(), '\n');
    std::size_t lines = 0;
    // The step past each hit keeps find from returning the same newline again; "a\nb\n" hits at 1
    // and 3 and counts 2.
    for (std::size_t at = 0; (at = stacks[0].find('\n', at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, static_cast<std::size_t>(std::count(stacks[0].begin(), stacks[0].end(), '[')));  // "... [0x...]" each
    EXPECT_EQ(stacks[1], stacks[0]);
    EXPECT_EQ(stacks[2], stacks[0]);
}

TEST_F(ProgressPopupTest, AWaitingPopupIgnoresTapsAndTheSecondOneIsOpenedApart) {
    WaitingPopup* common = popups->Show<WaitingPopup>();
    InitWaitingPopup* own = popups->Show<InitWaitingPopup>();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(static_cast<WaitingPopup*>(own), common);
    Engine::Loop::AdvanceSeconds(0.3);
    Engine::EventSystem::Click(Engine::Vector2{20.0f, 20.0f});
    EXPECT_TRUE(own->Showed());
    // Hiding by type must close this popup alone and bring the common one back to the top.
    popups->Hide<InitWaitingPopup>();
    EXPECT_TRUE(common->Showed());
    EXPECT_EQ(popups->GetFrameOnTop(), common);
}
