/*
 * Gives the garage interface its default behaviour and records paint calls as text. Spawning a car
 * and loading clothes each start a routine that waits one frame, checks that its target object
 * still exists, and then runs the caller's callback. Between the call and that frame only the
 * routine holds the request. Paint calls are synchronous and append one line each, so their order
 * is kept.
 */
#include "multiplayer/ui/RoomGarage.h"

#include "race/car/CarModelDefine.h"

namespace Vexor::Drivora2 {
namespace {

// Parameters are taken by value because the routine resumes after its caller has returned; a
// reference to a caller's local would dangle by then.
Engine::Routine SpawnNextFrame(std::int64_t carID, Engine::Ref<Engine::GameObject> holder, IRoomGarage::ModelDone onDone) {
    co_await Engine::NextFrame{};
    // Looked up only after the wait, since the holder can be destroyed during that frame.
    Engine::GameObject* parent = holder.Get();
    if (!parent || parent->IsDestroying()) co_return;
    // The holder shows one model: the one it showed is released.
    for (int i = 0; i < parent->ChildCount(); ++i) Engine::Destroy(parent->Child(i));
    Engine::GameObject& model = parent->CreateChild("Car" + std::to_string(carID));
    model.AddComponent<CarModelDefine>().carID = carID;
    // The painter is attached before the callback runs, so onDone can already get it through
    // PainterOf.
    model.AddComponent<RecordedCarPaint>();
    if (onDone) onDone(model);
}

Engine::Routine CallNextFrame(Engine::Ref<Engine::GameObject> driver, std::function<void()> onLoaded) {
    co_await Engine::NextFrame{};
    if (Engine::GameObject* object = driver.Get(); object && !object->IsDestroying() && onLoaded) onLoaded();
}

std::string Number(std::int64_t n) { return std::to_string(n); }

}  // namespace

void RecordedCarPaint::ForceChangePaint(std::int64_t paintId) { calls.push_back("Paint " + Number(paintId)); }
void RecordedCarPaint::ForceChangePattern(std::int64_t patternId) { calls.push_back("Pattern " + Number(patternId)); }
void RecordedCarPaint::ForceChangePaintHood(std::int64_t paintHoodId) { calls.push_back("Hood " + Number(paintHoodId)); }
void RecordedCarPaint::ForceChangePaintRoof(std::int64_t paintRoofId) { calls.push_back("Roof " + Number(paintRoofId)); }
void RecordedCarPaint::ForceChangeRim(std::int64_t carId, std::int64_t rimId, std::int64_t rimColorId) {
    calls.push_back("Rim " + Number(carId) + " " + Number(rimId) + " " + Number(rimColorId));
}
void RecordedCarPaint::ForceChangeWing(std::int64_t carId, std::int64_t wingId) {
    calls.push_back("Wing " + Number(carId) + " " + Number(wingId));
}
// Only the instance number is recorded; the look itself is ignored.
void RecordedCarPaint::ApplyCustomizeDecal(const UserCarCustomize&, int instanceID) { calls.push_back("Decal " + Number(instanceID)); }

void IRoomGarage::ChangeCarMulti(std::int64_t carID, Engine::GameObject& holder, ModelDone onDone) {
    Engine::Routines::Start(SpawnNextFrame(carID, Engine::Ref<Engine::GameObject>(&holder), std::move(onDone)));
}

void IRoomGarage::LoadClothing(Engine::GameObject& driver, int, const std::vector<std::int64_t>&, std::function<void()> onLoaded) {
    Engine::Routines::Start(CallNextFrame(Engine::Ref<Engine::GameObject>(&driver), std::move(onLoaded)));
}

}  // namespace Vexor::Drivora2
