#include "core/base/GameIdentity.h"

namespace Vexor::Drivora {

Engine::Identity GameIdentity() {
    return Engine::Identity{.productName = "Drivora", .dataFolderName = "drivora", .userAgent = "Drivora", .environmentPrefix = "DRIVORA_"};
}

}  // namespace Vexor::Drivora
