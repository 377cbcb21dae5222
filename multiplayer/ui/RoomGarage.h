#pragma once
// The garage as the room screen's slots drive it: the car holder of a slot, the painter of a car
// model, the driver beside it and the garage's own model. The game installs the garage's own;
// the stand-in spawns a bare car model a frame later, records each paint call on it, finishes
// each driver load a frame later and poses nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"
#include "engine/objects/Objects.h"
#include "multiplayer/ui/PlayerSlots.h"

namespace Vexor::Drivora2 {

/// The paint calls of the stand-in's car models, one line each ("Paint 3", "Decal 1" ...).
class RecordedCarPaint final : public Engine::Component, public ICarGaragePaint {
public:
    std::vector<std::string> calls;
    void ForceChangePaint(std::int64_t paintId) override;
    void ForceChangePattern(std::int64_t patternId) override;
    void ForceChangePaintHood(std::int64_t paintHoodId) override;
    void ForceChangePaintRoof(std::int64_t paintRoofId) override;
    void ForceChangeRim(std::int64_t carId, std::int64_t rimId, std::int64_t rimColorId) override;
    void ForceChangeWing(std::int64_t carId, std::int64_t wingId) override;
    void ApplyCustomizeDecal(const UserCarCustomize& look, int instanceID) override;
};

/// The garage's car holders, drivers and garage model.
class IRoomGarage {
public:
    /// Gets the model the holder now shows.
    using ModelDone = std::function<void(Engine::GameObject& model)>;

    virtual ~IRoomGarage() = default;
    /// Spawns or selects the model of `carID` under `holder`, then `onDone` with it
    /// (`ChangeCarModel.ChangeCarMulti`). Stand-in: one frame later an object "Car<id>" carrying a
    /// `CarModelDefine` of that car and a `RecordedCarPaint` replaces the holder's model; when the holder
    /// is gone by then, nothing is made and nothing is called.
    virtual void ChangeCarMulti(std::int64_t carID, Engine::GameObject& holder, ModelDone onDone);
    /// The look applier of a car model (`CarGarageCustomize`), or nullptr. Stand-in: its `RecordedCarPaint`.
    virtual ICarGaragePaint* PainterOf(Engine::GameObject& model) { return model.GetComponent<RecordedCarPaint>(); }

    /// Sets the driver's face up for a gender (`ChangeCharacterFace.InitFace`). Stand-in: nothing.
    virtual void InitFace(Engine::GameObject& driver, int gender) {}
    /// Loads the gender's clothes on the driver (`ChangeCharacterPart.LoadCurrentCharacter`), then
    /// `onLoaded`. Stand-in: `onLoaded` a frame later, unless the driver is gone.
    virtual void LoadClothing(Engine::GameObject& driver, int gender, const std::vector<std::int64_t>& clothes,
                              std::function<void()> onLoaded);
    /// Applies the face material, face shape and skin. Stand-in: nothing.
    virtual void ApplyFace(Engine::GameObject& driver, int gender, std::int64_t faceId, std::int64_t skinId) {}
    /// True when a worn item's configuration asks for high heels. Stand-in: false.
    virtual bool UsesHighHeels(int gender, const std::vector<std::int64_t>& clothes) { return false; }
    /// Switches the driver's high-heel animation layer. Stand-in: nothing.
    virtual void SetHighHeels(Engine::GameObject& driver, bool useHighHeels) {}
    /// Poses the driver with the gender's multiplayer pose at the model's `MultiPivot`; false, with
    /// the pose unchanged, when the model has no pose positions. Stand-in: false.
    virtual bool PoseAtMultiPivot(Engine::GameObject& driver, Engine::GameObject& model, int gender) { return false; }

    /// True once the garage model has finished its set-up (`GarageModel.IsDoneInit`). Stand-in: false.
    virtual bool IsGarageModelDoneInit() { return false; }
    /// True while the garage model is shown. Stand-in: false.
    virtual bool IsGarageModelShown() { return false; }
    /// Shows or hides the garage model and its floor reflection. Stand-in: nothing.
    virtual void ShowGarageModel(bool show) {}
    /// Poses the garage character (`GarageModel.UpdateModelPose`). Stand-in: nothing.
    virtual void UpdateGaragePose(std::int64_t poseId) {}
    /// Opens the garage panel (`GaragePanel`). Stand-in: nothing.
    virtual void OpenGaragePanel() {}

    static void Install(std::shared_ptr<IRoomGarage> garage) { InstalledSlot<IRoomGarage>::Install(std::move(garage)); }
    static IRoomGarage& Current() { return InstalledSlot<IRoomGarage>::Current(); }
};

}  // namespace Vexor::Drivora2
