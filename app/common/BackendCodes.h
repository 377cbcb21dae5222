#pragma once
// The failure codes a backend request reports when it never reached the backend; any other
// code is the backend's own.

namespace Vexor::Drivora2::BackendCode {

/// No answer came within the request's time.
inline constexpr int kTimedOut = 4;
/// There is no open connection to send through.
inline constexpr int kNotConnected = 7;
/// The same request is still waiting for its answer.
inline constexpr int kInFlight = 8;

}  // namespace Vexor::Drivora2::BackendCode
