#pragma once
// Free-text lines into the backend's per-player log.
#include <string>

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

}  // namespace Vexor::Drivora2
