/*
 * Checks the start-up and event downloads and the chain of status checks that follows them. Each
 * link of the chain refreshes its catalogues, logs one line and hands the caller's action to the
 * next link, so the action runs once, after the last. The tests watch three traces of the same
 * run: the log lines, the fixture's notes of refreshed catalogues and the count of finished
 * actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content/InitializeResources.h"
#include "tests/app/content/DownloadFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Drivora2::InitializeResources;

class InitializeResourcesTest : public DownloadTest {
protected:
    /// The chain's own lines, in order.
    static std::vector<std::string> ChainLines(const LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries())
            if (e.text.starts_with("Done Check Downloaded")) lines.push_back(e.text);
        return lines;
    }
    // Listed in the order of the chain, since the cases below pick their expected tail by index:
    // starting at the wheels leaves entries 1 to 3.
    const std::vector<std::string> kAllLines = {"Done Check Downloaded Cars", "Done Check Downloaded Wheels", "Done Check Downloaded Wings",
                                                "Done Check Downloaded Models"};
};

TEST_F(InitializeResourcesTest, TheDefaultLabelDownloadsThenTheChainRefreshesEveryCatalogueInOrder) {
    Open();
    InstallCatalogues();
    LogCapture log;
    int done = 0;
    InitializeResources::DownloadDefaultAssets([&] { ++done; }, {});
    FramesUntil([&] { return done > 0; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ChainLines(log), kAllLines);
    // Five refreshes stand against four log lines because the models link covers both the female
    // and the male catalogue.
    EXPECT_EQ(notes, (std::vector<std::string>{"cars", "rims", "wings", "female", "male"}));
    EXPECT_EQ(Events(), std::vector<std::string>{"success_download_asset"});
    EXPECT_TRUE(log.Has(LogLevel::Log, "Show Download"));  // the full-screen view, without a question
    // The refresh must tell present from missing content: after the default label the car entries
    // still count as not downloaded, the entries of the other catalogues as downloaded.
    for (const auto& catalogue : catalogues)
        for (const auto& entry : catalogue->entries) EXPECT_EQ(entry.WasDownloaded(), catalogue->name != "cars") << entry.AssetRef;
}

TEST_F(InitializeResourcesTest, TheChainRunsFromAnyLinkAlsoWithNoCarsAndWithoutAnAction) {
    Open();
    struct Case {
        const char* what;
        std::function<void(std::function<void()>)> start;
        std::vector<std::string> lines;
        std::vector<std::string> refreshed;
    };
    const Case cases[] = {
        {"no cars",
         [](auto done) { InitializeResources::CheckDownloadedStatus(done); },
         kAllLines,
         {"cars", "rims", "wings", "female", "male"}},
        {"from the rims",
         [](auto done) { InitializeResources::CheckDownloadedWheels(done); },
         {kAllLines[1], kAllLines[2], kAllLines[3]},
         {"rims", "wings", "female", "male"}},
        {"the models", [](auto done) { InitializeResources::CheckDownloadedModels(done); }, {kAllLines[3]}, {"female", "male"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Installed anew for each case without cars, so the car link has an empty catalogue to
        // pass through and must still go on to the next.
        InstallCatalogues({});
        notes.clear();
        LogCapture log;
        int done = 0;
        c.start([&] { ++done; });
        FramesUntil([&] { return done > 0; });
        // A few more frames would expose an action that runs twice.
        Frames(3);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(ChainLines(log), c.lines);
        EXPECT_EQ(notes, c.refreshed);
    }
    LogCapture log;
    InitializeResources::CheckDownloadedWheels({});
    // With an empty action there is no callback to wait for, so the third log line marks the end
    // of the chain.
    FramesUntil([&] { return ChainLines(log).size() == 3; });
    EXPECT_EQ(ChainLines(log), (std::vector<std::string>{kAllLines[1], kAllLines[2], kAllLines[3]}));
}

TEST_F(InitializeResourcesTest, WithoutCataloguesOrAConfigurationRootTheChainEndsAtOnce) {
    Open();
    // Removes the configuration root before the chain starts; each link then has nothing to
    // refresh but still logs its line.
    Engine::DestroyNow(data->GetGameObject());
    LogCapture log;
    int done = 0;
    InitializeResources::CheckDownloadedStatus([&] { ++done; });
    // No frame has run since the call, so the whole chain finished inside it.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ChainLines(log), kAllLines);
    bool failed = false;
    // Every size query now fails, so the event download must take its failure path.
    faults->failQuery = [](std::string_view) { return true; };
    InitializeResources::DownloadEventAssets(
        "summer_cup", [&] { ++done; }, [&] { failed = true; });
    FramesUntil([&] { return failed; });
    EXPECT_TRUE(failed);
    // Still 1 from the chain above: the failed event download did not run its success action.
    EXPECT_EQ(done, 1);
}
