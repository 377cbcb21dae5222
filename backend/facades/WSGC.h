#pragma once
// Redeeming gift codes.
#include <string>

#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// The gift-code façade.
class WSGC {
public:
    /// "useGC": onSuccess() (the reply is not read), or onFailed(code).
    static bool UseGC(const std::string& code, WSDone onSuccess, WSFail onFailed);
    /// The text key shown for a refusal: 1000 "key_gc_fail_exists", 1001 "key_gc_fail_expired",
    /// 1002 and 1003 "key_gc_fail_used", 1004 "key_gc_fail_pack_used", any other "key_gc_fail".
    static const char* FailTextKey(int errorCode);
};

}  // namespace Vexor::Drivora2
