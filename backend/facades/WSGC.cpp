/*
 * Sends a gift code with the user id to the backend and maps its refusal codes to text keys.
 */
#include "backend/facades/WSGC.h"

#include <map>

namespace Vexor::Drivora2 {

bool WSGC::UseGC(const std::string& code, WSDone onSuccess, WSFail onFailed) {
    return WSFacade::Send<Engine::Json>(
        "useGC", UseGCBody{WSFacade::UserID(), code}.ToJson(),
        [onSuccess = std::move(onSuccess)](const Engine::Json&) {
            if (onSuccess) onSuccess();
        },
        std::move(onFailed));
}

const char* WSGC::FailTextKey(int errorCode) {
    static const std::map<int, const char*> keys = {
        {1000, "key_gc_fail_exists"}, {1001, "key_gc_fail_expired"},   {1002, "key_gc_fail_used"},
        {1003, "key_gc_fail_used"},   {1004, "key_gc_fail_pack_used"},
    };
    // The map is built on the first call and then reused. The result points to a string literal,
    // so the caller must not free it and may keep it.
    const auto it = keys.find(errorCode);
    return it == keys.end() ? "key_gc_fail" : it->second;
}

}  // namespace Vexor::Drivora2
