#pragma once
// The server's view of a race on its track: each racer's progress from its node reports, laps
// counted against the lap checkpoints in order, and the finish claims it can accept. The start
// time t0 is the server's own time when it sends the last countdown step.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "race/track/TrackRun.h"

namespace Vexor::Drivora2 {

/// The run of story race `chapter`-`race` from its track file, read once per process and kept:
/// the file is large, and a race's set-up must not stall the server's frame. Throws the read's
/// error (each time) when the file is missing or does not read.
const TrackRun& KeptTrackRun(int chapter, int race);

/// Progress and finishes of the racers of one race.
class RaceReferee {
public:
    /// A report further than this beyond what the speed limit allows is refused (m).
    static constexpr float kSlack = 60.0f;

    /// What a finish claim comes to.
    struct Finish {
        bool accepted = false;
        float time = 0.0f;  // accepted: the finish time to record (s since t0)
        std::string fault;  // refused: why
    };

    /// A new race on `run` (none: no track) over `laps` laps; every racer is forgotten and t0 unset.
    /// `maxSpeed` bounds any car (m/s), `tolerance` is how far a claim may lie before the arrival (s).
    void Begin(std::optional<TrackRun> run, int laps, float maxSpeed, float tolerance);
    /// The race starts now (s, the server's time).
    void Start(double now);
    bool HasTrack() const { return run.has_value(); }
    bool Started() const { return t0.has_value(); }
    /// A node report of `id` at `now`: false (with the reason in `fault`) when it is ignored.
    bool Report(std::uint64_t id, int node, double now, std::string& fault);
    /// A finish claim of `id` (its race time, s) arriving at `now`.
    Finish Claim(std::uint64_t id, float claim, double now);
    /// The progress of `id` (m, laps included), or none without an accepted report.
    std::optional<float> Progress(std::uint64_t id) const;
    /// The full distance of the race (m).
    float FullLength() const;

private:
    struct Racer {
        float progress = 0.0f;  // m from the start line, laps included
        int laps = 0;           // line crossings counted (a crossing backwards counts -1)
        int target = 0;         // next lap checkpoint
        bool armed = false;     // the checkpoints of the lap are passed: the next crossing counts
        double lastTime = 0.0;
        bool reported = false;
        bool finished = false;
    };
    int Laps() const;

    std::optional<TrackRun> run;
    std::vector<float> checkAlong;
    int laps = 1;
    float maxSpeed = 120.0f;
    float tolerance = 0.5f;
    std::optional<double> t0;
    std::map<std::uint64_t, Racer> racers;
};

/// The racers with progress, furthest first: on a track by the referee's progress, laps included;
/// without one by node index. Equal ones keep client id order.
std::vector<std::uint64_t> ProgressOrder(const std::map<std::uint64_t, std::int32_t>& dicNodePos, const RaceReferee& referee);

}  // namespace Vexor::Drivora2
