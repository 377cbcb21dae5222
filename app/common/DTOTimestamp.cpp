/*
 * Fills a timestamp from a JSON object; a bad second key throws after _seconds is already stored.
 */
#include "app/common/DTOTimestamp.h"

#include "app/common/JsonFields.h"

namespace Vexor::Drivora2 {

void from_json(const Engine::Json& j, DTOTimestamp& time) {
    time._seconds = JsonFields::Long(j, "_seconds");
    time._nanoseconds = JsonFields::Long(j, "_nanoseconds");
}

}  // namespace Vexor::Drivora2
