/*
 * Keeps one process-wide identity in a function-local static, which Current reads and Set replaces
 * in place.
 */
#include "engine/platform/Identity.h"

#include <utility>

namespace Engine {
namespace {
Identity& Stored() {
    static Identity identity;
    return identity;
}
}  // namespace

const Identity& Identity::Current() { return Stored(); }
void Identity::Set(Identity identity) { Stored() = std::move(identity); }

}  // namespace Engine
