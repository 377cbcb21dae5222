#pragma once
// Free-text lines into the backend's per-player log.
#include <string>

#include "app/tracking/ports/TrackingLines.h"

namespace Vexor::Drivora2 {

/// The log façade: lines are emitted without acknowledgement, and dropped while the backend
/// is not connected.
class WSLog {
public:
    /// "writeLog" {qid, text, cash, diamond} with the profile's current balances.
    static void WriteLog(const std::string& log);
    /// "writeLogChat" {qid, text}.
    static void WriteLogChat(const std::string& log);
};

/// The tracking lines into the backend's log while the connection object exists, else into the
/// engine log.
class WSTrackingLines final : public ITrackingLines {
public:
    void Write(const std::string& line) override;
};

}  // namespace Vexor::Drivora2
