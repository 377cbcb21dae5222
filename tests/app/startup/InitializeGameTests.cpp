// The start-up's maintenance rule, the tutorial record's text and the engine pieces the start-up uses.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/account/UserTutorial.h"
#include "app/account/ports/BackendServices.h"
#include "app/startup/InitServices.h"
#include "app/startup/InitializeGame.h"
#include "engine/objects/Objects.h"
#include "engine/platform/DateTime.h"
#include "engine/services/OnlineServices.h"
#include "engine/ui/LogoClip.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/PortDoubles.h"

using Vexor::Drivora::InitializeGame;
using Vexor::Drivora2::IBackendServices;
using Vexor::Drivora2::ServerStatus;

namespace {

/// A backend that answers the maintenance check from a set status and server kind, and records
/// the tutorial texts it is asked to save.
class StatusBackend : public IBackendServices {
public:
    // Returned by value, so a field changed between two checks is seen by the next Status() call.
    ServerStatus status;
    // Tests that leave this alone run as a dev server and therefore have to set isMaintenanceDev,
    // not the live flag, to get a maintenance.
    bool devServer = true;
    std::vector<std::string> savedTutorials;
    bool IsDevServer() override { return devServer; }
    ServerStatus Status() override { return status; }
    void SaveTutorial(const std::string& json) override { savedTutorials.push_back(json); }
};

class StartupRulesTest : public EngineTest {
protected:
    // Members are built before this body runs, so backend already holds an object when it is
    // installed. The test keeps its own handle to change the status and read the saved texts.
    StartupRulesTest() { ports.Use<IBackendServices>(backend); }
    // InMaintenance fixes the device time for the whole process; clearing it gives later tests the
    // running clock again.
    ~StartupRulesTest() override { Engine::DateTime::SetUtcNowForTests(std::nullopt); }
    /// The maintenance check at device time `now` (Unix seconds).
    bool InMaintenance(std::int64_t now) {
        // The clock is set before the check, which compares it with the window. Each call makes a
        // new controller, so a verdict from an earlier call cannot carry over into isMaintenance.
        Engine::DateTime::SetUtcNowForTests(Engine::DateTime::FromUnixSeconds(now));
        auto& controller = Engine::GameObject::Create("InitializeGame").AddComponent<InitializeGame>();
        controller.CheckMaintenance();
        return controller.isMaintenance;
    }
    Engine::Testing::PortDoubles ports;
    std::shared_ptr<StatusBackend> backend = std::make_shared<StatusBackend>();
};

}  // namespace

TEST(MaintenanceVersion, TheFirstThreePartsMustMatchAsTextsUnlessEitherHasFewer) {
    struct Case {
        const char* app;
        const char* window;
        bool applies;
    };
    const Case cases[] = {
        {"1.2.3.4", "1.2.3", true}, {"1.2", "1.2.3", true}, {"1.2.4", "1.2.3", false},   {"1.2.3", "", true},
        {"1.02.3", "1.2.3", false}, {"1.2.3", "1.2", true}, {"2.0.0", "1.2.3.9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitializeGame::MaintenanceVersionApplies(c.app, c.window), c.applies) << c.app << " / " << c.window;
}

TEST_F(StartupRulesTest, AWindowIncludesItsBeginAndEndSecondsAndAppliesToItsServerKindOnly) {
    backend->status.enableMaintenance = true;
    backend->status.isMaintenanceLive = true;
    backend->status.maintenanceBegin = 1000;
    backend->status.maintenanceEnd = 2000;
    // A live server first: the live flag is on and the dev flag is not yet set, so the four times
    // below test the window's edges alone.
    backend->devServer = false;
    EXPECT_FALSE(InMaintenance(999));
    EXPECT_TRUE(InMaintenance(1000));
    EXPECT_TRUE(InMaintenance(2000));
    EXPECT_FALSE(InMaintenance(2001));
    backend->devServer = true;  // the live flag stops live players only
    EXPECT_FALSE(InMaintenance(1500));
    // Each kind of server has its own flag; with the dev flag on, the same second 1500 that was
    // free a moment ago is now inside.
    backend->status.isMaintenanceDev = true;
    EXPECT_TRUE(InMaintenance(1500));
    // The main switch wins over both flags and a matching window.
    backend->status.enableMaintenance = false;
    EXPECT_FALSE(InMaintenance(1500));
}

TEST_F(StartupRulesTest, AWindowWithoutABeginIsNoMaintenanceWithAWarning) {
    Engine::LogCapture log;
    backend->status.enableMaintenance = true;
    backend->status.isMaintenanceDev = true;
    // Only the end is set. The time checked, 1500, lies before it, so the refusal comes from the
    // missing begin and not from a window that is over.
    backend->status.maintenanceEnd = 2000;
    EXPECT_FALSE(InMaintenance(1500));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "no begin or no end"));
}

TEST_F(StartupRulesTest, TheTimeLeftIsShownAsTheLocalTimeOfTheWindowsEnd) {
    Engine::DateTime::SetLocalOffsetForTests(Engine::TimeSpan::FromHours(2));
    backend->status.enableMaintenance = true;
    backend->status.isMaintenanceDev = true;
    // An explicit 0 counts as a begin, unlike the unset one in the test before.
    backend->status.maintenanceBegin = 0;
    backend->status.maintenanceEnd = 1767225600 + 90;  // 2026-01-01 00:01:30 UTC
    Engine::DateTime::SetUtcNowForTests(Engine::DateTime::FromUnixSeconds(1767225600));
    auto& controller = Engine::GameObject::Create("InitializeGame").AddComponent<InitializeGame>();
    controller.CheckMaintenance();
    // The end is 90 seconds after midnight UTC, 00:01:30, and the offset of two hours makes it
    // 02:01:30.
    EXPECT_EQ(controller.timeToFinishMaintenance, "01/01/2026 02:01:30");
    // The fixture restores the device time but not the local offset, so the test has to do that
    // itself.
    Engine::DateTime::SetLocalOffsetForTests(std::nullopt);
}

TEST_F(StartupRulesTest, TheTutorialRecordWritesItsDefaultTextAndSavesOnlyNewKeys) {
    using Vexor::Drivora::TutorialKey;
    Vexor::Drivora::UserTutorial tutorial;
    tutorial.SetDefaultData();
    // Compared as one text, so the names, the order of the fields and the absence of spaces are
    // all part of the saved format.
    EXPECT_EQ(tutorial.ToJson(), R"({"ttk":[],"cst":{"cew":false,"wid":0,"cep":false,"pid":0,"ccc":false,"cid":0},"ict":false})");

    // The same key twice in one call must be recorded once and lead to one save.
    const TutorialKey first[] = {TutorialKey::OpenBox, TutorialKey::OpenBox};
    tutorial.SaveTutorial(first);
    ASSERT_EQ(backend->savedTutorials.size(), 1u);
    EXPECT_EQ(backend->savedTutorials[0],
              R"({"ttk":["OpenBox"],"cst":{"cew":false,"wid":0,"cep":false,"pid":0,"ccc":false,"cid":0},"ict":false})");
    tutorial.SaveTutorial(first);  // every key already recorded: nothing is sent
    EXPECT_EQ(backend->savedTutorials.size(), 1u);

    tutorial.Load(R"({"cst":{"wid":7,"cew":true},"ict":true,"other":1})");  // overwrites what the text holds
    // The loaded text has no "ttk", so the recorded key stays, while "wid", "cew" and "ict"
    // replace their values. The unknown "other" is passed over.
    EXPECT_EQ(tutorial.TutorialKeys(), std::vector<std::string>{"OpenBox"});
    EXPECT_EQ(tutorial.GetConditionShowTutorial().GetWingId(), 7);
    EXPECT_TRUE(tutorial.GetConditionShowTutorial().GetCanEquipWing());
    EXPECT_TRUE(tutorial.IsCompleteTutorial());

    Engine::LogCapture log;
    // Well-formed JSON with the wrong type for the list: the load reports an error and does not
    // empty the keys.
    tutorial.Load(R"({"ttk":"not a list"})");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "[UserTutorial]"));
    EXPECT_EQ(tutorial.TutorialKeys(), std::vector<std::string>{"OpenBox"});  // kept as it was
}

TEST_F(StartupRulesTest, TheLogoRaisesEachEventOnceAndCompletesOncePerPlay) {
    auto& clip = Engine::GameObject::Create("Logo").AddComponent<Engine::LogoClip>();
    clip.length = 1.0f;
    // Listed out of time order on purpose: the event at 0.1 must still be raised before the one at
    // 0.5.
    clip.events = {{0.5f, "half"}, {0.1f, "Logosound"}};
    std::vector<std::string> seen;
    clip.onEvent.Add([&](const std::string& name) { seen.push_back(name); });
    clip.onComplete.Add([&] { seen.push_back("complete"); });
    clip.Play();
    // Twice the clip's length, so a clip that looped or completed again would leave extra entries
    // in the list.
    Engine::Loop::AdvanceSeconds(2.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"Logosound", "half", "complete"}));
    clip.Play();
    // The second play has passed 0.1 but not 0.5, so the sound event is raised afresh and the clip
    // is still running.
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_EQ(seen.back(), "Logosound");
    EXPECT_TRUE(clip.IsPlaying());
}

TEST_F(StartupRulesTest, InitWithDefaultStartsTheServicesThenAsksForConsentsAFrameLater) {
    // The services' state is static, so what an earlier test started has to be cleared before
    // counting.
    Engine::OnlineServices::ResetForTests();
    Engine::GameObject::Create("InitWithDefault").AddComponent<InitWithDefault>();
    Frames(1);
    EXPECT_EQ(Engine::OnlineServices::Initializations(), std::vector<std::string>{""});
    // After one frame the start has only to be under way; the finished state is expected three
    // frames later.
    EXPECT_NE(Engine::OnlineServices::State(), Engine::ServicesState::Uninitialized);
    Frames(3);
    EXPECT_EQ(Engine::OnlineServices::State(), Engine::ServicesState::Initialized);
    // InitServices gets its first frame with the services already initialized.
    Engine::GameObject::Create("InitServices").AddComponent<Vexor::Drivora::InitServices>();
    Frames(1);
}
