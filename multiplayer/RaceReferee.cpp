/*
 * Checks each racer's node reports against the track's distances and the time since the start, and
 * turns them into one progress figure in metres across the laps. Begin must come first, as it
 * loads the track and clears the racers, and Start then sets the time that reports and claims are
 * measured from. Report moves a racer on, and Claim judges a finish by the progress Report stored.
 * Without a track, Report accepts everything and Claim takes a finite time as it is.
 */
#include "multiplayer/RaceReferee.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Vexor::Drivora2 {
namespace {

std::string Metres(double value) { return std::to_string(static_cast<long long>(std::lround(value))) + " m"; }

}  // namespace

// Reads a track once and keeps the outcome, failures included: after a failed read, later calls
// for that pair throw the same message without reading again. The returned reference stays valid
// because map entries don't move when others are added.
const TrackRun& KeptTrackRun(int chapter, int race) {
    struct Kept {
        std::optional<TrackRun> run;
        std::string error;
    };
    static std::map<std::pair<int, int>, Kept> kept;
    auto [it, fresh] = kept.try_emplace({chapter, race});
    if (fresh) {
        try {
            it->second.run = TrackRun::ReadFile(TrackRun::FileOf(chapter, race));
        } catch (const std::exception& e) {
            it->second.error = e.what();
        }
    }
    if (!it->second.run) throw std::invalid_argument(it->second.error);
    return *it->second.run;
}

void RaceReferee::Begin(std::optional<TrackRun> track, int lapCount, float speed, float finishTolerance) {
    run = std::move(track);
    checkAlong.clear();
    if (run)
        for (const int node : run->checkPoints) checkAlong.push_back(run->along[static_cast<std::size_t>(node)]);
    laps = std::max(1, lapCount);
    maxSpeed = speed;
    tolerance = finishTolerance;
    // With no start time, reports and claims on a track are refused until Start runs.
    t0.reset();
    racers.clear();
}

void RaceReferee::Start(double now) { t0 = now; }

// The lap count only applies to a loop; a setting of 3 on an open track still gives 1.
int RaceReferee::Laps() const { return run && run->isLoop ? laps : 1; }

float RaceReferee::FullLength() const { return run ? run->length * static_cast<float>(Laps()) : 0.0f; }

bool RaceReferee::Report(std::uint64_t id, int node, double now, std::string& fault) {
    if (!run) return true;
    if (!t0 || now < *t0) {
        fault = "before the start";
        return false;
    }
    if (node < 0 || node >= static_cast<int>(run->along.size())) {
        fault = "node " + std::to_string(node) + " is not on the track";
        return false;
    }
    // This creates the entry even if the report is refused below, which is why Progress also
    // checks the reported flag.
    Racer& racer = racers[id];
    if (racer.finished) {
        fault = "after its finish";
        return false;
    }
    const float length = run->length;
    const float a = run->along[static_cast<std::size_t>(node)];
    // The lap the node lies in, taken as the one nearest to where the racer was: a circuit's
    // line is crossed forwards or backwards.
    Racer next = racer;
    // Example with a 1000 m loop, no laps done and progress 980: a node at 20 gives candidates 20,
    // 1020 and -980, and 1020 is nearest. If the racer is armed this becomes lap 1; if not, the
    // candidate stays 20 and no lap is gained.
    float candidate = static_cast<float>(racer.laps) * length + a;
    if (run->isLoop) {
        const float forward = candidate + length, backward = candidate - length;
        const float here = racer.progress;
        if (std::fabs(forward - here) < std::fabs(candidate - here) && std::fabs(forward - here) < std::fabs(backward - here)) {
            if (racer.armed) {
                ++next.laps;
                next.armed = false;
                next.target = 0;
                candidate = forward;
            }
        } else if (std::fabs(backward - here) < std::fabs(candidate - here)) {
            // Backing over the line takes the lap away but leaves the racer armed, so crossing
            // forwards again restores it without repeating the check points.
            --next.laps;
            next.armed = true;
            next.target = static_cast<int>(checkAlong.size());
            candidate = backward;
        }
    }
    const double sinceStart = now - *t0;
    const double sinceLast = racer.reported ? now - racer.lastTime : sinceStart;
    if (candidate > maxSpeed * sinceStart + kSlack) {
        fault = "progress " + Metres(candidate) + " is beyond " + Metres(maxSpeed * sinceStart + kSlack) + " since the start";
        return false;
    }
    // A refused report leaves lastTime alone, so the allowance keeps growing from the last
    // accepted one. Driving backwards gives a negative difference and passes.
    if (candidate - racer.progress > maxSpeed * sinceLast + kSlack) {
        fault = "a jump of " + Metres(candidate - racer.progress) + " in " + std::to_string(sinceLast) + " s";
        return false;
    }
    const int checks = static_cast<int>(checkAlong.size());
    while (next.target < checks && a >= checkAlong[static_cast<std::size_t>(next.target)]) ++next.target;
    // All check points but the last are enough to arm: with 4, passing 3 will do. With one or
    // none, the racer is armed at once.
    if (next.target >= checks - 1) next.armed = true;
    next.progress = candidate;
    next.lastTime = now;
    next.reported = true;
    // Changes were made on a copy, so a refusal above leaves lap, target and progress untouched.
    racer = next;
    return true;
}

RaceReferee::Finish RaceReferee::Claim(std::uint64_t id, float claim, double now) {
    Finish finish;
    if (!std::isfinite(claim)) {
        finish.fault = "its time is not a number";
        return finish;
    }
    if (!run) {
        finish.accepted = true;
        finish.time = claim;
        return finish;
    }
    if (!t0 || now < *t0) {
        finish.fault = "the race has not started";
        return finish;
    }
    const double since = now - *t0;
    const float full = FullLength();
    const double soonest = full / maxSpeed;
    if (since < soonest) {
        finish.fault =
            "it came " + std::to_string(since) + " s after the start, before the " + std::to_string(soonest) + " s the distance takes";
        return finish;
    }
    const auto found = racers.find(id);
    const float progress = found == racers.end() ? 0.0f : found->second.progress;
    if (progress < full - kSlack) {
        // Progress can be negative after backing over the line at the start, hence the floor at 0.
        const int lapsDone = std::max(0, static_cast<int>(std::floor(progress / run->length)));
        finish.fault = "its progress is " + Metres(progress) + " of " + Metres(full) + " (" + std::to_string(lapsDone) + " of " +
                       std::to_string(Laps()) + " laps)";
        return finish;
    }
    const float arrival = static_cast<float>(since);
    finish.accepted = true;
    // With an arrival of 62.0 and a tolerance of 0.5, a claim of 61.8 stands, 55 becomes 61.5 and
    // 63 becomes 62. The tolerance must not be negative, or the clamp bounds cross.
    finish.time = std::clamp(claim, arrival - tolerance, arrival);
    racers[id].finished = true;
    return finish;
}

std::optional<float> RaceReferee::Progress(std::uint64_t id) const {
    const auto found = racers.find(id);
    if (found == racers.end() || !found->second.reported) return std::nullopt;
    return found->second.progress;
}

// Puts the racer furthest ahead first, by progress when there is a track and by node index
// otherwise. Ties keep ascending id order, since the map is walked by id and the sort is stable.
std::vector<std::uint64_t> ProgressOrder(const std::map<std::uint64_t, std::int32_t>& dicNodePos, const RaceReferee& referee) {
    std::vector<std::pair<std::uint64_t, float>> ranked;
    for (const auto& [id, node] : dicNodePos)
        ranked.emplace_back(id, referee.HasTrack() ? referee.Progress(id).value_or(0.0f) : static_cast<float>(node));
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::uint64_t> order;
    for (const auto& entry : ranked) order.push_back(entry.first);
    return order;
}

}  // namespace Vexor::Drivora2
