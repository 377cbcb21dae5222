/*
 * Samples the spline of the referenced road line with Smooth segments, giving an empty list
 * without a line.
 */
#include "tools/RoadMeshGenerate.h"

#include "race/track/SplineUtils.h"
#include "tools/RoadLine.h"

namespace Vexor::Drivora2 {

std::vector<SplinePosLength> RoadMeshGenerate::GetSplineSegments() const {
    const RoadLine* line = roadLine.Get();
    return line ? SplineUtils::GetSplineSegments(line->Spline(), Smooth) : std::vector<SplinePosLength>{};
}

}  // namespace Vexor::Drivora2
