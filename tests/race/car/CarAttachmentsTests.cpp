// The name tag over a car and the blob shadow under the local car, on template cars on a flat street.
#include <gtest/gtest.h>

#include "app/startup/GPUConfig.h"
#include "engine/objects/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "items/CarStaticConfig.h"
#include "race/IngameController.h"
#include "race/car/CarAttachments.h"
#include "race/car/PlayerBehaviour.h"
#include "tests/race/car/CarRig.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;
using Engine::Vector3;

namespace {

// One race controller serves the whole test. Drivers are listed in it, and whether a car counts as
// the local one depends only on MyPlayer.
class AttachmentTest : public CarTest {
protected:
    IngameController& controller = Engine::GameObject::Create("IngameController").AddComponent<IngameController>();
    // Lives in the fixture because each driver keeps a pointer to it. A change of its tier
    // therefore applies to all drivers of the test, and a tag shows it when it is filled.
    Vexor::Drivora::CarStaticConfig catalogue;

    // Adds a driver to the spawned car and lists it with the controller. Only with `mine` does
    // MyPlayer point to it, which is what makes a car local here, not its name or its order in the
    // list.
    PlayerBehaviour& Driver(const std::string& name, Vector3 at, bool mine) {
        CarBehaviour& car = Spawn("Car_001", at);
        PlayerBehaviour& p = car.GetGameObject().AddComponent<PlayerBehaviour>();
        p.Car = Engine::Ref<CarBehaviour>(car);
        p.Name = name;
        p.CarConfig = &catalogue;
        controller.PlayerList.emplace_back(&p);
        if (mine) controller.MyPlayer = Engine::Ref<PlayerBehaviour>(p);
        return p;
    }
    static CarNameController& Tag(CarBehaviour& car) {
        Engine::GameObject& canvas = Engine::GameObject::Create("Tag");
        canvas.SetParent(&car.GetGameObject());
        CarNameController& tag = car.GetGameObject().AddComponent<CarNameController>();
        tag.canvasUI = Engine::Ref<Engine::GameObject>(canvas);
        tag.txtPlayerName = Engine::Ref<Engine::Text>(Engine::GameObject::Create("Name").AddComponent<Engine::Text>());
        tag.txtClassCar = Engine::Ref<Engine::Text>(Engine::GameObject::Create("Class").AddComponent<Engine::Text>());
        // Run by hand after the texts and the canvas are set, since waking is what hides the
        // canvas and needs it to be there.
        tag.Awake();
        return tag;
    }
    static CarShadow& Shadowed(CarBehaviour& car) {
        Engine::GameObject& blob = Engine::GameObject::Create("Shadow");
        blob.SetParent(&car.GetGameObject(), false);
        // The shadow's renderer has to sit on the blob itself; a test reads it back through the
        // component.
        blob.AddComponent<Engine::MeshRenderer>();
        CarShadow& shadow = car.GetGameObject().AddComponent<CarShadow>();
        shadow.Shadow = Engine::Ref<Engine::GameObject>(blob);
        return shadow;
    }
};

}  // namespace

TEST_F(AttachmentTest, ABotsTagShowsItsNameAndTierAndTheLocalCarNone) {
    catalogue.tier = Vexor::Drivora::ETier::D;
    PlayerBehaviour& bot = Driver("Rival", {10, 0.3f, 0}, false);
    PlayerBehaviour& me = Driver("Me", {0, 0.3f, 0}, true);
    CarNameController& botTag = Tag(*bot.Car);
    CarNameController& myTag = Tag(*me.Car);
    EXPECT_FALSE(botTag.canvasUI->ActiveSelf()) << "hidden when made";
    Steps(1);
    EXPECT_TRUE(botTag.canvasUI->ActiveSelf());
    EXPECT_EQ(botTag.txtPlayerName->GetText(), "Rival");
    EXPECT_EQ(botTag.txtClassCar->GetText(), "D");
    EXPECT_FALSE(myTag.canvasUI->ActiveSelf());
    // The local car's texts are filled like the bot's; only its canvas stays hidden.
    EXPECT_EQ(myTag.txtPlayerName->GetText(), "Me");

    // The driver joins before the race starts, so that its car receives the new state. Its tag is
    // made only after that, which is the case under test: a tag that first meets its car when it
    // is already running.
    PlayerBehaviour& late = Driver("Late", {-10, 0.3f, 0}, false);
    controller.StateGame = IngameController::stateGame::Running;  // the drivers pass it on to their cars
    Steps(1);
    // Stops the test if the car has not taken the state, because an empty tag would then prove
    // nothing.
    ASSERT_EQ(late.Car->CarState, CarBehaviour::State::Running);
    CarNameController& lateTag = Tag(*late.Car);
    Steps(2);
    EXPECT_FALSE(lateTag.canvasUI->ActiveSelf()) << "not filled once running";
    EXPECT_EQ(lateTag.txtPlayerName->GetText(), "");
}

TEST_F(AttachmentTest, TheLocalShadowRisesOffTheRoadAsTheCameraBacksAway) {
    PlayerBehaviour& me = Driver("Me", {0, 0.3f, 0}, true);
    CarShadow& shadow = Shadowed(*me.Car);
    Engine::GameObject& cam = Engine::GameObject::Create("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Engine::Camera>();
    Steps(5);
    // The height goes from 0.02 at a distance of 3 to 0.08 at 6. The third distance lies between
    // them and must give a height between them too: a straight line would give 0.02 + 0.06 x 1.25
    // / 3 = 0.045, close to the value expected.
    for (const auto& [distance, depth] : {std::pair{3.0f, 0.02f}, std::pair{6.0f, 0.08f}, std::pair{4.25f, 0.0454f}}) {
        SCOPED_TRACE(distance);
        const Vector3 car = me.Car->GetGameObject().Position();
        cam.SetPosition(car + Vector3(distance, 0.0f, 0.0f));
        Steps(1);
        const float moved = Vector3::Distance(me.Car->GetGameObject().Position(), car);
        // The car may creep during the step, which changes its distance to the camera, so the
        // tolerance grows with the way it moved.
        EXPECT_NEAR(shadow.Shadow->Position().y, depth, 2e-4f + moved * 0.05f);
        EXPECT_TRUE(shadow.Shadow->ActiveSelf());
        EXPECT_TRUE(shadow.renderer->Enabled());
    }
}

TEST_F(AttachmentTest, OnLowAndMediumTiersOnlyTheLocalCarKeepsAShadow) {
    GPUConfig& gpu = Engine::GameObject::Create("GPUConfig").AddComponent<GPUConfig>();
    PlayerBehaviour& me = Driver("Me", {0, 0.3f, 0}, true);
    PlayerBehaviour& bot = Driver("Rival", {10, 0.3f, 0}, false);
    CarShadow& mine = Shadowed(*me.Car);
    CarShadow& other = Shadowed(*bot.Car);
    for (const auto tier : {GPUConfig::GPUPerformance::High, GPUConfig::GPUPerformance::Low, GPUConfig::GPUPerformance::Medium}) {
        SCOPED_TRACE(static_cast<int>(tier));
        // Switched on again for each tier, so that a shadow hidden on one tier is not taken for
        // hidden on the next.
        other.Shadow->SetActive(true);
        gpu.gpuPerformance = tier;
        Steps(2);
        EXPECT_TRUE(mine.Shadow->ActiveSelf());
        EXPECT_EQ(other.Shadow->ActiveSelf(), tier == GPUConfig::GPUPerformance::High);
    }
}

TEST_F(AttachmentTest, AVisibleWheelFollowsItsColliderAndTurnsTowardsItsPose) {
    CarBehaviour& car = Spawn();
    Steps(5);
    Engine::GameObject& visual = Engine::GameObject::Create("Wheel Visual");
    // Starts a quarter turn away from the wheel, so that there is an angle left to close and one
    // step can be told from a snap.
    visual.SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Vexor::Drivo2::SyncWheel& sync = visual.AddComponent<Vexor::Drivo2::SyncWheel>();
    sync.WheelCollider = car.wheels[0].collider;
    sync.targetVisual = Engine::Ref<Engine::GameObject>(visual);
    Steps(1);
    // The position is taken over in full within the step, while the rotation below covers only
    // part of its way.
    EXPECT_LT(Vector3::Distance(visual.Position(), sync.pos), 1e-4f);
    const float before = Engine::Quaternion::Angle(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), sync.quat);
    const float after = Engine::Quaternion::Angle(visual.Rotation(), sync.quat);
    EXPECT_GT(after, 0.1f) << "turned, not snapped";
    EXPECT_LT(after, before);
    // The component then has no collider to read from. The car is moved 5 m away, so a visual that
    // still followed it would show, and the position is compared exactly because nothing may write
    // it.
    sync.WheelCollider = {};
    const Vector3 kept = visual.Position();
    car.GetGameObject().SetPosition({5.0f, 0.3f, 0.0f});
    Steps(1);
    EXPECT_EQ(visual.Position(), kept) << "without a collider nothing moves";
}
