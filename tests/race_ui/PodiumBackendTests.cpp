// The podium's sign-in again on the fake backend (the npm socket.io peer), through the game's
// backend façades: the queued item changes and story results go out after the profile, before
// the rewards.
#include <gtest/gtest.h>

#include "backend/bridges/WSItemsBackend.h"
#include "backend/facades/WSGameLevel.h"
#include "programs/drivora/ResultServices.h"
#include "race_ui/GameResultCinematic.h"
#include "race_ui/PodiumScene.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;

namespace {

// Puts the WS result and items backends behind the podium's ports, so its calls reach the fake
// server as events the test can read back.
class PodiumBackendTest : public FacadeTest {
protected:
    PodiumBackendTest() {
        ports.Use<IResultBackend>(std::make_shared<WSResultBackend>());
        ports.Use<IItemsBackend>(std::make_shared<WSItemsBackend>());
        GameManager& game = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        game.ModePlay = EModePlay::Story;
        game.Result = EndGameResult::Win;
        Vexor::Drivora::UserIngameData me;
        // The racer and the profile share one name because outside multiplayer the podium shows
        // only the racer that matches the player.
        me.userName = Profile().name = "me";
        game.List_TopPlayerData = {me};
    }
    // The queue is static and outlives the test, so a level left over from a failed run would leak
    // into the next one.
    ~PodiumBackendTest() override { WSGameLevel::pendingLevel.clear(); }
    // Lists the server's events from index `from` on, leaving out "alive" so that an exact
    // comparison does not depend on when those arrive.
    std::vector<std::string> EventNames(std::size_t from) {
        std::vector<std::string> names;
        const std::vector<Json>& events = server.Events();
        for (std::size_t i = from; i < events.size(); ++i)
            if (const std::string name = events[i]["name"].get<std::string>(); name != "alive") names.push_back(name);
        return names;
    }
};

}  // namespace

TEST_F(PodiumBackendTest, AReconnectSignsInLoadsTheProfileThenResendsTheQueuedItemsAndLevelsInOrder) {
    Answer("signin", {{"session", "s2"}});
    Answer("loadUserProfile", {{"id", "u7"}});
    Answer("addItem", Json::array({{{"itemId", 10101}, {"type", 1}, {"amount", 550}}}));
    Answer("updateGameLevel", Json(true));
    Inventory().AddWSCart(10101, 50);
    WSGameLevel::pendingLevel = {{0, 2, 1}};
    // Marking the connection as signed out sends the result step through the sign-in. The event
    // count is taken afterwards, so anything sent during setup stays out of the comparison.
    conn->SetIsSignIn(false);
    const std::size_t from = server.Events().size();

    const PodiumSceneObjects podium = BuildPodiumScene();
    ASSERT_TRUE(Run([&] { return podium.cinematic->IsLoaded(); }));
    podium.cinematic->_SkipToResult();
    // Waits for both conditions, because the fourth event reaching the server does not by itself
    // show that the level queue was emptied.
    const bool sent = Run([&] { return EventNames(from).size() >= 4 && WSGameLevel::pendingLevel.empty(); }, 10.0);
    EXPECT_TRUE(sent) << WSGameLevel::pendingLevel.size();
    EXPECT_EQ(EventNames(from), (std::vector<std::string>{"signin", "loadUserProfile", "addItem", "updateGameLevel"}));
    EXPECT_TRUE(conn->IsSignIn());
}
