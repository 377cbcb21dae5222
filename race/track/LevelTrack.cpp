// The track asset family and its JSON form: LevelTrack, RaceTrack and TrackPoint.
#include "race/track/LevelTrack.h"

#include <string>

#include "engine/platform/Format.h"
#include "race/track/TrackJson.h"

namespace Vexor::Drivora2 {

using Engine::Json;
using Engine::Vector3;
using TrackJson::Fault;

namespace {

/// The member `key` of `j` when present, read by `read` from its JSON path.
template <typename T, typename Read>
void ReadIfPresent(const Json& j, const char* key, const std::string& where, T& field, Read read) {
    if (const auto it = j.find(key); it != j.end()) field = read(*it, where + "." + key);
}

Json PointsToJson(const std::vector<TrackPoint>& points) {
    Json out = Json::array();
    for (const TrackPoint& p : points) out.push_back(TrackPointToJson(p));
    return out;
}

void ReadPoints(const Json& j, const char* key, const std::string& where, std::vector<TrackPoint>& points) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    const std::string at = where + "." + key;
    const Json& list = TrackJson::List(*it, at);
    for (std::size_t i = 0; i < list.size(); ++i) points.push_back(TrackPointFromJson(list[i], Engine::Format("{0}[{1}]", at, i)));
}

/// A route index: -1 (none) or a list index.
int RouteIndex(const Json& j, const std::string& where) {
    const int index = TrackJson::Integer(j, where);
    if (index < -1) Fault(where, Engine::Format("{0} is below -1", index));
    return index;
}

}  // namespace

Json VectorToJson(const Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

Vector3 VectorFromJson(const Json& j, const std::string& where) {
    if (!j.is_object()) Fault(where, "is not an object");
    Vector3 v;
    ReadIfPresent(j, "x", where, v.x, TrackJson::Number);
    ReadIfPresent(j, "y", where, v.y, TrackJson::Number);
    ReadIfPresent(j, "z", where, v.z, TrackJson::Number);
    return v;
}

Json TrackPointToJson(const TrackPoint& p) {
    return Json{{"Position", VectorToJson(p.Position)}, {"Direction", VectorToJson(p.Direction)}, {"Up", VectorToJson(p.Up)}};
}

TrackPoint TrackPointFromJson(const Json& j, const std::string& where) {
    if (!j.is_object()) Fault(where, "is not an object");
    TrackPoint p;
    ReadIfPresent(j, "Position", where, p.Position, VectorFromJson);
    ReadIfPresent(j, "Direction", where, p.Direction, VectorFromJson);
    ReadIfPresent(j, "Up", where, p.Up, VectorFromJson);
    return p;
}

Json RaceTrack::ToJson() const {
    return Json{{"Points", PointsToJson(Points)}, {"FinishPoints", PointsToJson(FinishPoints)}, {"Start", Start}, {"End", End}};
}

std::shared_ptr<RaceTrack> RaceTrack::FromJson(const Json& j, const std::string& where) {
    if (!j.is_object()) Fault(where, "is not an object");
    auto track = std::make_shared<RaceTrack>();
    ReadPoints(j, "Points", where, track->Points);
    ReadPoints(j, "FinishPoints", where, track->FinishPoints);
    ReadIfPresent(j, "Start", where, track->Start, RouteIndex);
    ReadIfPresent(j, "End", where, track->End, RouteIndex);
    return track;
}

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
    if (!j.is_object()) Fault(where, "is not an object");
    auto track = std::make_shared<LevelTrack>();
    if (const auto it = j.find("MainTrack"); it != j.end()) track->MainTrack = RaceTrack::FromJson(*it, where + ".MainTrack");
    if (const auto it = j.find("SubTrack"); it != j.end()) {
        const Json& subs = TrackJson::List(*it, where + ".SubTrack");
        for (std::size_t i = 0; i < subs.size(); ++i) {
            track->SubTrack.push_back(RaceTrack::FromJson(subs[i], Engine::Format("{0}.SubTrack[{1}]", where, i)));
            track->SubTrack.back()->Parent = track->MainTrack;
        }
    }
    int mode = static_cast<int>(track->Mode);
    ReadIfPresent(j, "Mode", where, mode, TrackJson::Integer);
    if (mode < 0 || mode > static_cast<int>(RacingTrackMode::Boss)) Fault(where + ".Mode", Engine::Format("{0} is unknown", mode));
    track->Mode = static_cast<RacingTrackMode>(mode);
    ReadIfPresent(j, "Length", where, track->Length, TrackJson::Number);
    ReadIfPresent(j, "IsLoop", where, track->IsLoop, TrackJson::Flag);
    ReadIfPresent(j, "LoopCount", where, track->LoopCount, TrackJson::Integer);
    ReadIfPresent(j, "IsRain", where, track->IsRain, TrackJson::Flag);
    ReadIfPresent(j, "IsSnow", where, track->IsSnow, TrackJson::Flag);
    if (const auto it = j.find("AddtiveChapters"); it != j.end()) {
        const std::string at = where + ".AddtiveChapters";
        const Json& chapters = TrackJson::List(*it, at);
        for (std::size_t i = 0; i < chapters.size(); ++i)
            track->AddtiveChapters.push_back(TrackJson::Integer(chapters[i], Engine::Format("{0}[{1}]", at, i)));
    }
    return track;
}

}  // namespace Vexor::Drivora2
