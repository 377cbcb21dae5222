// The automatic speed of the local car before turns and junctions.
#include <gtest/gtest.h>

#include <memory>

#include "app/account/SaveDataManager.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/CarAssistant.h"
#include "race/ports/RaceInput.h"
#include "tests/race/scene/RaceRig.h"
#include "tests/race/track/TrackRigs.h"

using namespace Vexor::Drivora2;

namespace {

struct AutoGas final : IRaceInput {
    bool autoGas = true;
    bool IsAutoGasMode() const override { return autoGas; }
};

/// The local car on a straight of 40 nodes 3 m apart, heading along the straight.
class CarAssistantTest : public RaceRig::RaceTest {
protected:
    CarAssistantTest() {
        Game(Vexor::Drivora::EModePlay::Story);
        Build();
        mine = AddCar("mine", 10, 0, true);
        straight = TrackRigs::MakeTrack(TrackRigs::Asset(TrackRigs::Straight(Engine::Vector3::zero, {0.0f, 0.0f, 3.0f}, 40)));
        mine.obj->SetRotation(Engine::Quaternion::identity);
        body = mine.car->myRigidbody.Get();
        body->SetIsKinematic(false);
        assistant = &mine.obj->AddComponent<CarAssistant>();
        mine.nav->NearestNodeInfor = Engine::Ref<NodeInfor>(straight.Node(0));
        IRaceInput::Install(input);
        SaveDataManager::Instance().settingSaveData.IsSpeedAutomatic = true;
    }
    ~CarAssistantTest() override { IRaceInput::Install(nullptr); }
    /// Forward speed after one step of the limiter from `speed` along the straight.
    float After(float speed) {
        body->SetVelocity({0.0f, 0.0f, speed});
        assistant->FixedUpdate();
        return body->Velocity().z;
    }
    RaceRig::Car mine;
    TrackRigs::Track straight;
    Engine::Rigidbody* body = nullptr;
    CarAssistant* assistant = nullptr;
    std::shared_ptr<AutoGas> input = std::make_shared<AutoGas>();
};

}  // namespace

TEST_F(CarAssistantTest, AJunctionWithinTheLookAheadSlowsTheCarTowardsTheSafeSpeedAndNeverSpeedsItUp) {
    ASSERT_GE(straight.Count(), 20);
    EXPECT_NEAR(After(40.0f), 40.0f, 1e-3f);  // a straight ahead
    straight.Node(5).NextNodes.push_back(0);  // a junction 5 nodes ahead: within 40 x 0.25 + 1
    EXPECT_NEAR(After(40.0f), 38.0f, 1e-3f);
    EXPECT_NEAR(After(45.0f), 42.0f, 1e-3f);  // at most 3 per step
    EXPECT_NEAR(After(37.0f), 37.0f, 1e-3f);
    straight.Node(5).NextNodes.pop_back();
    straight.Node(12).NextNodes.push_back(0);  // 12 ahead: beyond the look-ahead
    EXPECT_NEAR(After(40.0f), 40.0f, 1e-3f);
    straight.Node(12).NextNodes.pop_back();
    straight.Node(4).TurnLeftRight = -0.6f;  // a sharp turn counts as a junction does
    EXPECT_NEAR(After(40.0f), 38.0f, 1e-3f);
}

TEST_F(CarAssistantTest, OnlyTheLocalCarInTheAutoGasModesWithTheSettingIsLimited) {
    straight.Node(3).NextNodes.push_back(0);
    input->autoGas = false;
    EXPECT_NEAR(After(40.0f), 40.0f, 1e-3f);
    input->autoGas = true;
    SaveDataManager::Instance().settingSaveData.IsSpeedAutomatic = false;
    EXPECT_NEAR(After(40.0f), 40.0f, 1e-3f);
    EXPECT_FALSE(assistant->SpeedAutomatic);
    SaveDataManager::Instance().settingSaveData.IsSpeedAutomatic = true;
    RaceRig::Car other = AddCar("other", 12, 0, false);
    scene.controller->MyPlayer = Engine::Ref<PlayerBehaviour>(*other.driver);
    EXPECT_NEAR(After(40.0f), 40.0f, 1e-3f);
    scene.controller->MyPlayer = Engine::Ref<PlayerBehaviour>(*mine.driver);
    EXPECT_NEAR(After(40.0f), 38.0f, 1e-3f);
}
