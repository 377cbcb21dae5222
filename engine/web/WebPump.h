#pragma once
// The per-frame drive of the network clients.
#include <chrono>
#include <functional>

#include "engine/platform/Signal.h"

namespace Engine {

/// Drives the Socket.IO and HTTP clients on the main thread. While any client lives, a frame
/// hook runs Pump once per frame: the socket and transfer work that is ready (nothing blocks),
/// then each client's step, which is where every client callback runs, then the work those
/// steps queued (what a callback sent leaves in the same pump). While the sockets stay
/// idle and no client queues work, frames stepped back to back ask them every 20 µs of real time.
class WebPump {
public:
    /// Runs the ready network work and every client's step now; does nothing when called from inside a step.
    static void Pump();
    /// The steady clock as the running pump read it once at its start, so that the steps of one
    /// pump share one reading; outside a pump, the clock now.
    static std::chrono::steady_clock::time_point Now();
    /// Adds a client's step (the first one installs the frame hook); returns its id.
    static SignalKey Add(std::function<void()> step);
    /// Installs the frame hook again while steps exist (an engine reset drops it); clients call
    /// it when they open, send or emit.
    static void Wake();
    /// Removes a step (the last one removes the frame hook).
    static void Remove(SignalKey id);
    /// Waits until some socket or transfer work ran, or `maxSeconds` of real time passed (at once
    /// when none is outstanding); the client steps it feeds run on the next Pump. For a loop with
    /// nothing to do but wait for an answer.
    static void WaitForWork(double maxSeconds);
};

}  // namespace Engine
