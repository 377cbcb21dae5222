#pragma once
// The downloadable catalogues of higher folders (cars, rims, wings, clothing) as the download
// code refreshes them and the scene loader reads them, and the one entry record every catalogue
// entry holds. Until the garage installs its car catalogue, the stand-in knows no car.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// A catalogue entry's link to its downloadable asset, with the downloaded flag. The flag and
/// the size live in memory only: every start of the app begins unflagged, and the flag never
/// turns back to false while the app runs.
class AddressableBaseData {
public:
    /// The key of the entry's downloadable asset; set while content is authored.
    std::string AssetRef;
    /// Megabytes still to download as last measured; 0 until measured.
    float _size = 0.0f;
    /// True once a size query found nothing left to download.
    bool _wasDownloaded = false;

    /// `_size`.
    float GetAssetSize() const { return _size; }
    /// `_wasDownloaded`.
    bool WasDownloaded() const { return _wasDownloaded; }
};

/// A catalogue of downloadable entries; the folder that owns it implements this.
class IDownloadedCatalogue {
public:
    virtual ~IDownloadedCatalogue() = default;
    /// Refreshes every entry's downloaded flag, then runs `onSuccess` (when given) once; at once
    /// when the catalogue has no entry.
    virtual void CheckDownloadedStatus(std::function<void()> onSuccess) = 0;
};

/// The garage's catalogues whose downloaded flags the start-up refreshes, in refresh order.
enum class GarageCatalogue { Cars, Rims, Wings };

/// The garage's car catalogue as the scene loader reads it (the cars' downloadable data), and
/// its three downloadable catalogues as the start-up refreshes them.
class ICarCatalogue {
public:
    virtual ~ICarCatalogue() = default;
    /// The garage's catalogue of that kind, or nullptr (its refresh answers at once). Stand-in:
    /// nullptr.
    virtual IDownloadedCatalogue* Downloadable(GarageCatalogue kind) { return nullptr; }
    /// The downloadable data of every catalogue car of the tier. Stand-in: none.
    virtual std::vector<AddressableBaseData*> GetListCarByTier(std::int32_t tier) { return {}; }
    /// The downloadable data of the catalogue car with that id, or nullptr. Stand-in: nullptr.
    virtual AddressableBaseData* GetCarByID(std::int64_t carId) { return nullptr; }

    /// Installs the catalogue (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ICarCatalogue> catalogue) { InstalledSlot<ICarCatalogue>::Install(std::move(catalogue)); }
    /// The installed catalogue, else the stand-in.
    static ICarCatalogue& Current() { return InstalledSlot<ICarCatalogue>::Current(); }
};

}  // namespace Vexor::Drivora2
