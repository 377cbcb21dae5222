/*
 * Returns right after one warning, so the caller's next step still runs.
 */
#include "app/startup/AppRating.h"

#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void AppRating::Open() { Engine::Log::Warning("[AppRating] no store page can be formed on this platform"); }

}  // namespace Vexor::Drivora2
