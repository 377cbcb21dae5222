// The track asset family and its JSON form: LevelTrack, RaceTrack and TrackPoint.
#include "race/LevelTrack.h"

#include <stdexcept>
#include <string>

namespace Vexor::Drivora2 {

using Engine::Json;
using Engine::Vector3;

namespace {

// An absent key leaves the field untouched, so the default set by its struct survives when the
// JSON is only partly filled in.
template <typename T>
void ReadIfPresent(const Json& j, const char* key, T& field) {
    if (const auto it = j.find(key); it != j.end()) field = it->get<T>();
}

// Starting from an explicit array makes an empty list come out as [] and not as null, which
// ReadPoints would refuse because it is not a list.
Json PointsToJson(const std::vector<TrackPoint>& points) {
    Json out = Json::array();
    for (const TrackPoint& p : points) out.push_back(TrackPointToJson(p));
    return out;
}

// Points are appended in list order, and that order is the course of the route. An absent key adds
// none, while a key holding something other than a list throws with the key's name in the message.
void ReadPoints(const Json& j, const char* key, std::vector<TrackPoint>& points) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) throw std::invalid_argument(std::string(key) + " is not a list");
    for (const Json& p : *it) points.push_back(TrackPointFromJson(p));
}

}  // namespace

Json VectorToJson(const Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

Vector3 VectorFromJson(const Json& j) {
    Vector3 v;
    ReadIfPresent(j, "x", v.x);
    ReadIfPresent(j, "y", v.y);
    ReadIfPresent(j, "z", v.z);
    return v;
}

Json TrackPointToJson(const TrackPoint& p) {
    return Json{{"Position", VectorToJson(p.Position)}, {"Direction", VectorToJson(p.Direction)}, {"Up", VectorToJson(p.Up)}};
}

// Each vector is optional by itself: a point with only a Position keeps the struct's own Direction
// and Up.
TrackPoint TrackPointFromJson(const Json& j) {
    TrackPoint p;
    if (j.contains("Position")) p.Position = VectorFromJson(j.at("Position"));
    if (j.contains("Direction")) p.Direction = VectorFromJson(j.at("Direction"));
    if (j.contains("Up")) p.Up = VectorFromJson(j.at("Up"));
    return p;
}

Json RaceTrack::ToJson() const {
    return Json{{"Points", PointsToJson(Points)}, {"FinishPoints", PointsToJson(FinishPoints)}, {"Start", Start}, {"End", End}};
}

// Parent is not set here, since a route does not know where it is nested; LevelTrack::FromJson
// links the sub routes.
std::shared_ptr<RaceTrack> RaceTrack::FromJson(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument("a route is not an object");
    auto track = std::make_shared<RaceTrack>();
    ReadPoints(j, "Points", track->Points);
    ReadPoints(j, "FinishPoints", track->FinishPoints);
    ReadIfPresent(j, "Start", track->Start);
    ReadIfPresent(j, "End", track->End);
    return track;
}

// A sub route's Parent is not written, because FromJson restores it from the nesting.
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

std::shared_ptr<LevelTrack> LevelTrack::FromJson(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument("the track asset is not an object");
    auto track = std::make_shared<LevelTrack>();
    // The main route has to be read before the sub routes, which take it as their Parent in the
    // loop below.
    if (j.contains("MainTrack")) track->MainTrack = RaceTrack::FromJson(j.at("MainTrack"));
    if (const auto it = j.find("SubTrack"); it != j.end()) {
        if (!it->is_array()) throw std::invalid_argument("SubTrack is not a list");
        for (const Json& sub : *it) {
            track->SubTrack.push_back(RaceTrack::FromJson(sub));
            track->SubTrack.back()->Parent = track->MainTrack;
        }
    }
    // Mode passes through an int so that an unknown number is refused before the cast. Starting
    // from the current value lets an absent key pass the check. Boss is the upper bound: -1 or
    // Boss + 1 throws, so a mode numbered after Boss needs this test changed too.
    int mode = static_cast<int>(track->Mode);
    ReadIfPresent(j, "Mode", mode);
    if (mode < 0 || mode > static_cast<int>(RacingTrackMode::Boss))
        throw std::invalid_argument("Mode " + std::to_string(mode) + " is unknown");
    track->Mode = static_cast<RacingTrackMode>(mode);
    ReadIfPresent(j, "Length", track->Length);
    ReadIfPresent(j, "IsLoop", track->IsLoop);
    ReadIfPresent(j, "LoopCount", track->LoopCount);
    ReadIfPresent(j, "IsRain", track->IsRain);
    ReadIfPresent(j, "IsSnow", track->IsSnow);
    ReadIfPresent(j, "AddtiveChapters", track->AddtiveChapters);
    return track;
}

}  // namespace Vexor::Drivora2
