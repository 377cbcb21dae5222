/*
 * Sends the inbox and customer support requests. The "getMail" reply is the only one whose content
 * is used: ReadMail filters and decodes it element by element, and IntFromText checks the gift
 * numbers. The other two replies count only as a sign of success, and AsError reduces failures to
 * a call without arguments.
 */
#include "backend/facades/WSMail.h"

#include <charconv>

#include "app/common/JsonFields.h"
#include "app/common/RecordReader.h"
#include "backend/connection/WSBaseResponse.h"
#include "engine/platform/Application.h"

namespace Vexor::Drivora2 {
namespace {

using Vexor::Utilities::JsonForm::ReadPolicy;
using Vexor::Utilities::JsonForm::ReadValue;

/// A value whose text is a whole 32-bit number ("5" or 5).
std::int32_t IntFromText(const Engine::Json& object, const char* key) {
    // from_chars takes no leading space or plus sign and reports overflow, and the end check
    // refuses trailing characters. So "5" and "-5" pass, while "", " 5", "5x" and "3000000000"
    // throw.
    const std::string text = JsonFields::Text(object, key);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw JsonFieldError("\"" + std::string(key) + "\" is not an integer");
    return value;
}

/// The mail of a "getMail" element, or nullopt for a new mail of another app version.
std::optional<MailItem> ReadMail(const Engine::Json& mail) {
    // The status comes first because it decides whether the version matters: a mail with status 1
    // or more, or without a "version" key, is kept under every app version.
    const std::int32_t status = JsonFields::Int(mail, "status");
    if (status <= 0 && JsonFields::Has(mail, "version") && JsonFields::Text(mail, "version") != Engine::Application::Version())
        return std::nullopt;
    // Strict reading follows the version check, so a new mail for another version may lack
    // required keys without causing an error.
    MailItem item = ReadValue<MailItem>(mail, ReadPolicy::Strict, "a mail");
    // The enum's fixed underlying type lets a number without an enumerator, such as 7, be held as
    // it came.
    item.status = static_cast<MailStatus>(status);
    if (JsonFields::Has(mail, "gifts"))
        for (const Engine::Json& gift : JsonFields::Array(mail, "gifts"))
            item.gifts.push_back({IntFromText(gift, "itemId"), IntFromText(gift, "itemCount")});
    return item;
}

/// Every failure as onError().
WSFail AsError(std::function<void()> onError) {
    return [onError = std::move(onError)](int) {
        if (onError) onError();
    };
}

}  // namespace

void WSMail::RequestGetMail(std::function<void(const std::vector<MailItem>&)> onComplete, std::function<void()> onError) {
    WSFacade::Send<JArray>(
        "getMail", IdBody{WSFacade::UserID()}.ToJson(),
        [onComplete = std::move(onComplete)](const JArray& reply) {
            // An element that throws while being read ends the handler before onComplete, so a
            // partial list is never delivered.
            std::vector<MailItem> mails;
            for (const Engine::Json& element : reply.value)
                if (std::optional<MailItem> mail = ReadMail(element)) mails.push_back(std::move(*mail));
            if (onComplete) onComplete(mails);
        },
        AsError(std::move(onError)));
}

void WSMail::RequestChangeStatus(MailStatus status, const std::vector<std::string>& ids,
                                 std::function<void(const std::vector<std::string>&, MailStatus)> onComplete,
                                 std::function<void()> onError) {
    const std::int32_t number = static_cast<std::int32_t>(status);
    // The handler keeps its own copy of the ids, since the caller's vector may be gone when the
    // reply arrives.
    WSFacade::Send<Engine::Json>(
        "updateMail", UpdateMailBody{WSFacade::UserID(), number, {ids.begin(), ids.end()}}.ToJson(),
        [ids, status, onComplete = std::move(onComplete)](const Engine::Json&) {
            if (onComplete) onComplete(ids, status);
        },
        AsError(std::move(onError)));
}

void WSMail::RequestCustomerSupport(const std::string& email, const std::string& title, const std::string& description,
                                    std::function<void()> onComplete, std::function<void()> onError) {
    WSFacade::Send<Engine::Json>(
        "customerSupport", CustomerSupportBody{WSFacade::UserID(), WSFacade::QID(), email, title, description}.ToJson(),
        [onComplete = std::move(onComplete)](const Engine::Json&) {
            if (onComplete) onComplete();
        },
        AsError(std::move(onError)));
}

}  // namespace Vexor::Drivora2
