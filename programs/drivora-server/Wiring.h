#pragma once
// The room server's wiring: its scene registered, its stop signal kept, the backend token set
// and the story races it accepts installed.
#include <csignal>

namespace Drivora::Server {

/// The stop signal received, or 0.
inline volatile std::sig_atomic_t stopSignal = 0;
/// Keeps a received stop signal for the signal watch to act on (a signal handler).
void OnSignal(int signal);

/// Registers the "Server" scene: the signal watch and the network manager with the session
/// made a server.
void Wire();

}  // namespace Drivora::Server
