#pragma once
// The scene "RestartGame": rebuilds the garage from the save files without a new sign-in.
#include <vector>

#include "app/content/AddressableBaseData.h"
#include "engine/objects/Component.h"

namespace Vexor::Drivora {
class SpecificCarSO;
}

namespace Vexor::Drivora2 {

/// Runs once when its scene starts: reloads the account records, refreshes the cars' downloaded
/// flags, downloads the owned cars with their fitted rims (a failure asks to retry, or goes on
/// without), renders their thumbnails (ICarThumbnails) and loads "Garage" with the lobby music.
/// The loader's loading popup shows 0, 0.2, 0.6 and 0.8 on the way.
class ReloadGame : public Engine::Component {
public:
    void Start() override;

    /// The owned cars of the catalogue, ascending car id, and the one download list of their
    /// assets, each followed by its fitted rim's asset when the server garage holds the car and
    /// the rim catalogue knows the rim.
    struct OwnedDownloads {
        std::vector<Vexor::Drivora::SpecificCarSO*> cars;
        std::vector<AddressableBaseData*> assets;
    };
    static OwnedDownloads ListOwnedDownloads();

    /// Registers the scene "RestartGame" (replacing an empty one) with this component in it.
    static void RegisterScene();

private:
    void DownloadOwnedCars();
    void OnDownloadFailed();
    void OnDoneRenderCarImage();
};

}  // namespace Vexor::Drivora2
