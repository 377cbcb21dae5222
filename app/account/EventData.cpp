/*
 * Passes the live-event request and its callback on to the current backend service.
 */
#include "app/account/EventData.h"

#include "app/account/ports/BackendServices.h"

namespace Vexor::Drivora2 {

void EventData::LoadData(std::function<void()> onDone) { IBackendServices::Current().LoadEvent(std::move(onDone)); }

}  // namespace Vexor::Drivora2
