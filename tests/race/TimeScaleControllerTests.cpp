// The race scene's time-scale slots: the product of the slots, written every frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/Objects.h"
#include "engine/time/Time.h"
#include "race/TimeScaleController.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using Engine::GameObject;
using Engine::Time;

namespace {

/// A component that owns slots.
struct Holder : Engine::Component {};

// GoogleTest builds a new fixture for every test, so the slots left by one test do not reach the
// next. The controller is declared before the holder and so is created first.
class TimeScaleControllerTest : public EngineTest {
protected:
    TimeScaleController& controller = GameObject::Create("TimeScale").AddComponent<TimeScaleController>();
    Holder& holder = GameObject::Create("Holder").AddComponent<Holder>();

    // Returns the very slot that the controller multiplies, not a copy: a test that keeps the
    // pointer can change the factor later without calling the controller again.
    TimeScaleController::Slot Slot(float factor) {
        TimeScaleController::Slot slot = controller.CreatSlot(holder);
        slot->timeScale = factor;
        return slot;
    }
};

/// Reads the registered controller while its object wakes, before the controller's own creation step.
struct EarlyReader : Engine::Component {
    TimeScaleController* seen = nullptr;
    void Awake() override { seen = TimeScaleController::Instance(); }
};

}  // namespace

TEST_F(TimeScaleControllerTest, TheTimeScaleIsTheProductOfTheSlots) {
    struct Case {
        std::vector<float> factors;
        float expected;
    };
    // With no slots the product is the neutral 1; 0.5 x 3 gives 1.5; one factor of 0 brings the
    // whole product to 0, whatever the others hold.
    for (const Case& c : {Case{{}, 1.0f}, Case{{0.5f, 3.0f}, 1.5f}, Case{{0.5f, 3.0f, 0.0f}, 0.0f}}) {
        std::vector<TimeScaleController::Slot> slots;
        for (float f : c.factors) slots.push_back(Slot(f));
        Frames(1);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.expected) << c.factors.size() << " slots";
        // The controller outlives the case, so factors left in would multiply into the next one.
        for (const auto& s : slots) controller.RemoveSlot(s);
    }
}

TEST_F(TimeScaleControllerTest, AHolderChangesItsFactorInPlaceAndTheNextFrameFollows) {
    const auto slot = Slot(1.0f);
    Frames(1);
    slot->timeScale = 0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
}

TEST_F(TimeScaleControllerTest, ASlotAddedTwiceCountsOnceAndRemovingAnUnknownSlotChangesNothing) {
    const auto slot = Slot(0.5f);
    // CreatSlot has registered the slot already, so this is its second entry. Counted twice, it
    // would give 0.5 x 0.5 = 0.25.
    controller.AddSlot(slot);
    // This slot has the same holder and factor as the registered one but is another object, so a
    // removal that compared values would take out the real slot.
    controller.RemoveSlot(std::make_shared<TimeScaleController::SlotTimeScale>(Engine::Ref<Engine::Component>(holder), 0.5f));
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(controller.Slots().size(), 1u);
    controller.RemoveSlot(slot);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeScaleControllerTest, ADirectWriteOfTheTimeScaleLastsUntilTheNextFrame) {
    Slot(0.0f);
    Frames(1);
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeScaleControllerTest, DestroyedWhileASlotHoldsZeroItLeavesTheScaleAtOne) {
    Slot(0.0f);
    Frames(1);
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // The slot still holds 0 here, so the 1 read after the frame has to come from the controller's
    // own teardown.
    Engine::Destroy(controller.GetGameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(TimeScaleController::Instance(), nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeScaleControllerTest, ASecondControllerDestroysItsOwnObjectAndTheFirstKeepsItsSlots) {
    Slot(0.5f);
    // Held through a Ref, because the object is gone after the next frame and a plain reference
    // could not be asked about that.
    const Engine::Ref<GameObject> second(GameObject::Create("Second").AddComponent<TimeScaleController>().GetGameObject());
    EXPECT_EQ(TimeScaleController::Instance(), &controller);
    Frames(1);
    EXPECT_TRUE(second.IsNone());
    EXPECT_EQ(TimeScaleController::Instance(), &controller);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

// A plain TEST, since the fixture would already have registered a controller of its own for
// Instance to return.
TEST(TimeScaleControllerInstanceTest, ReadBeforeItsCreationStepTheControllerRegistersOnTheSpot) {
    Engine::Loop::Reset();
    // A template under an inactive holder, so that only its copy wakes.
    GameObject& templates = GameObject::Create("Templates");
    templates.SetActive(false);
    GameObject& original = templates.CreateChild("Race");
    // Added ahead of the controller, so that in the copy it wakes while the controller has yet to
    // run its creation step.
    original.AddComponent<EarlyReader>();
    original.AddComponent<TimeScaleController>();
    GameObject& copy = Engine::Instantiate(original);
    auto* registered = copy.GetComponent<TimeScaleController>();
    EXPECT_EQ(copy.GetComponent<EarlyReader>()->seen, registered);
    EXPECT_EQ(TimeScaleController::Instance(), registered);
    Engine::Loop::Advance(1);
    // Had the controller mistaken its own early registration for another controller, it would have
    // destroyed its object as a second one does.
    EXPECT_FALSE(copy.IsDestroying());
    Engine::Loop::Reset();
}
