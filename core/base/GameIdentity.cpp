/*
 * Builds a fresh identity value on each call; the content folder is the one entry the build can
 * set, through DRIVORA_DEFAULT_CONTENT_DIR, and is "content" otherwise.
 */
#include "core/base/GameIdentity.h"

#ifndef DRIVORA_DEFAULT_CONTENT_DIR
#define DRIVORA_DEFAULT_CONTENT_DIR "content"
#endif

namespace Vexor::Drivora {

Engine::Identity GameIdentity() {
    return Engine::Identity{.productName = "Drivora",
                            .dataFolderName = "drivora",
                            .userAgent = "Drivora",
                            .environmentPrefix = "DRIVORA_",
                            .contentFolder = DRIVORA_DEFAULT_CONTENT_DIR};
}

}  // namespace Vexor::Drivora
