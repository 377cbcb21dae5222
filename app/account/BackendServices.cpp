/*
 * Passes ownership of the backend services to the shared slot for this interface, from which
 * Current serves callers.
 */
#include "app/account/BackendServices.h"

#include "app/common/InstalledSlot.h"

namespace Vexor::Drivora2 {

void IBackendServices::Install(std::shared_ptr<IBackendServices> services) {
    InstalledSlot<IBackendServices>::Installed() = std::move(services);
}

IBackendServices& IBackendServices::Current() { return InstalledSlot<IBackendServices>::Current(); }

}  // namespace Vexor::Drivora2
