#pragma once
// The garage's car-thumbnail renderer as the backend's screens drive it. Until the garage
// installs its own, the stand-in renders nothing and finishes at once.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora {
class SpecificCarSO;
}

namespace Vexor::Drivora2 {

/// Renders the thumbnails of catalogue cars.
class ICarThumbnails {
public:
    virtual ~ICarThumbnails() = default;
    /// Renders the thumbnails of the cars one after another, then runs onSuccess (at once for
    /// no car). Stand-in: renders nothing and runs onSuccess at once.
    virtual void UpdateRenderCarImage(const std::vector<Vexor::Drivora::SpecificCarSO*>& cars, std::function<void()> onSuccess) {
        if (onSuccess) onSuccess();
    }

    /// Installs the renderer (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ICarThumbnails> renderer) { InstalledSlot<ICarThumbnails>::Install(std::move(renderer)); }
    /// The installed renderer, else the stand-in.
    static ICarThumbnails& Current() { return InstalledSlot<ICarThumbnails>::Current(); }
};

}  // namespace Vexor::Drivora2
