#pragma once
// How the download code reaches the catalogues of higher folders (cars, rims, wings, clothing)
// whose entries carry a downloaded flag.
#include <functional>

namespace Vexor::Drivora2 {

/// A catalogue of downloadable entries; the folder that owns it implements this.
class IDownloadedCatalogue {
public:
    virtual ~IDownloadedCatalogue() = default;
    /// Refreshes every entry's downloaded flag, then runs `onSuccess` (when given) once; at once
    /// when the catalogue has no entry.
    virtual void CheckDownloadedStatus(std::function<void()> onSuccess) = 0;
};

}  // namespace Vexor::Drivora2
