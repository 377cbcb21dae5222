#pragma once
// How the race dresses its cars: the look applier on a car model, and the garage's look
// catalogues, decals and avatars. Until the garage installs its own, the stand-ins draw nothing,
// place no decals and give a default avatar; the look texts are read by the race itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/account/UserCarCustomize.h"
#include "app/account/UserCharacter.h"
#include "core/base/InstalledSlot.h"
#include "engine/objects/Component.h"

namespace Vexor::Drivora2 {

class CarModelDefine;

/// The look applier of one car model (`CarGarageCustomize`): each change logs and swallows its own
/// errors. The garage's look component implements it; the built-in cars carry a recording stand-in.
class CarGarageCustomize : public Engine::Component {
public:
    /// Paints the body; -1 leaves it unchanged.
    virtual void ForceChangeBody(std::int64_t paintId) {}
    virtual void ForceChangePattern(std::int64_t patternId) {}
    /// Paints the hood; -1 makes it transparent black.
    virtual void ForceChangeHood(std::int64_t paintHoodId) {}
    /// Paints the roof; -1 makes it transparent black.
    virtual void ForceChangeRoof(std::int64_t paintRoofId) {}
    /// Fits the rims of `carID`'s key with their paint, then `onDone`.
    virtual void ForceChangeRim(std::int64_t carID, std::int64_t rimId, std::int64_t rimColorId, std::function<void()> onDone = nullptr) {
        if (onDone) onDone();
    }
    /// Fits the wing; -1 removes it.
    virtual void ForceChangeWing(std::int64_t carID, std::int64_t wingId, std::function<void()> onSuccess = nullptr) {
        if (onSuccess) onSuccess();
    }
};

/// The garage's look catalogues, decals and avatars as the race's spawning uses them.
class IRaceLooks {
public:
    virtual ~IRaceLooks() = default;
    /// The id of a uniformly random paint (`CarColorSO.GetRandomPaintColor`). Stand-in: none.
    virtual std::optional<std::int64_t> GetRandomPaintColor() { return std::nullopt; }
    /// The id of a uniformly random pattern (`CarPatternSO.GetRandomPattern`). Stand-in: none.
    virtual std::optional<std::int64_t> GetRandomPattern() { return std::nullopt; }
    /// Places every decal object, then `onDone` (`DecalContainer.LoadAllDecals`). Stand-in: done at once.
    virtual void LoadAllDecals(std::function<void()> onDone) {
        if (onDone) onDone();
    }
    /// Releases every placed decal object (`DecalContainer.ReleaseAllDecal`). Stand-in: nothing.
    virtual void ReleaseAllDecal() {}
    /// A random avatar for a bot (`UserGender.GetRandomData`). Stand-in: a default avatar.
    virtual UserGender GetRandomAvatar() { return {}; }
    /// Replays a look's decals onto the car instance `instanceID`, first clearing all paint when
    /// `clearAll` (`UserCarCustomize.ApplyCustomizeDecal`). Stand-in: nothing.
    virtual void ApplyCustomizeDecal(const UserCarCustomize& look, int instanceID, bool clearAll) {}
    /// Re-keys the car's paintable surfaces after its instance id changed, so that decals of cars
    /// sharing a model stay apart. Stand-in: nothing.
    virtual void RekeyPaintables(CarModelDefine& define) {}
    /// A look record from a look text (`UserCarCustomize.ConvertData`). Stand-in: the seven ids read
    /// with their names matched without regard to case and "decal" as text; none (logged) when the
    /// text is not a JSON object.
    virtual std::optional<UserCarCustomize> ConvertData(const std::string& text);

    static void Install(std::shared_ptr<IRaceLooks> looks) { InstalledSlot<IRaceLooks>::Install(std::move(looks)); }
    static IRaceLooks& Current() { return InstalledSlot<IRaceLooks>::Current(); }
};

}  // namespace Vexor::Drivora2
