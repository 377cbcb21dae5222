/*
 * Reads the device's UTC clock afresh on each call, with no offset.
 */
#include "app/GlobalTime.h"

namespace Vexor::Drivora2 {

Engine::DateTime GlobalTime::GetTime() { return Engine::DateTime::UtcNow(); }

}  // namespace Vexor::Drivora2
