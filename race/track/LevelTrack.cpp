// The track asset family and its JSON form: LevelTrack, RaceTrack and TrackPoint.
#include "race/track/LevelTrack.h"

#include <string>

#include "app/common/RecordReader.h"
#include "engine/platform/Format.h"

namespace Vexor::Drivora2 {

using Engine::Json;
using Engine::Vector3;

using Vexor::Utilities::JsonForm::ReadPolicy;
using Vexor::Utilities::JsonForm::ReadValue;

namespace {

// Starting from an explicit array makes an empty route write [] rather than null.
Json PointsToJson(const std::vector<TrackPoint>& points) {
    Json out = Json::array();
    for (const TrackPoint& p : points) out.push_back(TrackPointToJson(p));
    return out;
}

}  // namespace

Json VectorToJson(const Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// This and the other readers below only pick the target type and pass `where` on as the root of
// the path named in errors. Which keys are read, and which may be missing, is decided by the type
// itself.
Vector3 VectorFromJson(const Json& j, const std::string& where) { return ReadValue<Vector3>(j, ReadPolicy::Located, where); }

Json TrackPointToJson(const TrackPoint& p) {
    return Json{{"Position", VectorToJson(p.Position)}, {"Direction", VectorToJson(p.Direction)}, {"Up", VectorToJson(p.Up)}};
}

TrackPoint TrackPointFromJson(const Json& j, const std::string& where) { return ReadValue<TrackPoint>(j, ReadPolicy::Located, where); }

// The keys repeat those in Fields by hand, so a new field has to be added in both places to
// survive a save and load. Parent is left out because LevelTrack::AfterRead sets it again.
Json RaceTrack::ToJson() const {
    return Json{{"Points", PointsToJson(Points)}, {"FinishPoints", PointsToJson(FinishPoints)}, {"Start", Start}, {"End", End}};
}

std::shared_ptr<RaceTrack> RaceTrack::FromJson(const Json& j, const std::string& where) {
    return ReadValue<std::shared_ptr<RaceTrack>>(j, ReadPolicy::Located, where);
}

// Only the lower bound can be tested here, as the number of graph nodes is not known yet: -1
// passes and -2 fails. SplineInfor::ReadFromTrackData tests the upper bound while it builds.
void RaceTrack::AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const {
    // A route index is -1 (none) or a list index.
    if (Start < -1) reader.FailAt("Start", Engine::Format("{0} is below -1", Start));
    if (End < -1) reader.FailAt("End", Engine::Format("{0} is below -1", End));
}

// MainTrack and each entry of SubTrack are dereferenced without a test, so none may be null. Mode
// is written as its number, so Boss becomes 4, and renumbering the enumeration would change the
// meaning of saved tracks. The mode set by SetMode is not written.
Json LevelTrack::ToJson() const {
    Json subs = Json::array();
    for (const auto& sub : SubTrack) subs.push_back(sub->ToJson());
    return Json{{"MainTrack", MainTrack->ToJson()},
                {"SubTrack", std::move(subs)},
                {"Mode", static_cast<int>(Mode)},
                {"Length", Length},
                {"IsLoop", IsLoop},
                {"LoopCount", LoopCount},
                {"IsRain", IsRain},
                {"IsSnow", IsSnow},
                {"AddtiveChapters", AddtiveChapters}};
}

std::shared_ptr<LevelTrack> LevelTrack::FromJson(const Json& j, const std::string& where) {
    return ReadValue<std::shared_ptr<LevelTrack>>(j, ReadPolicy::Located, where);
}

void LevelTrack::AfterRead(Vexor::Utilities::JsonForm::ValueReader&) {
    // Parent is a weak pointer, so a sub-track does not keep the main route alive, and replacing
    // MainTrack later does not update it.
    for (const auto& sub : SubTrack) sub->Parent = MainTrack;
}

}  // namespace Vexor::Drivora2
