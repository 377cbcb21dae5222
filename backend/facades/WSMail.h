#pragma once
// The mail inbox and customer support on the backend.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/common/DTOTimestamp.h"
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// Where a mail stands; it travels as its number.
enum class MailStatus : std::int32_t { None = -1, New = 0, Unread = 1, Read = 2, Claimed = 3, Deleted = 4 };

/// One attachment of a mail.
struct MailGift {
    std::int32_t id = 0;  // item id
    std::int32_t count = 0;
    bool operator==(const MailGift&) const = default;
};

/// One mail.
struct MailItem {
    std::string hash;
    std::string refId;
    std::string from;
    std::string title;
    std::string content;
    std::string detailUrl;
    MailStatus status = MailStatus::None;
    DTOTimestamp time;
    std::vector<MailGift> gifts;

    /// The keys of a "getMail" element that are read as they stand, all required ("status" and
    /// "gifts" are read apart: the status decides whether the mail is kept, a gift's numbers may
    /// be texts).
    static void Fields(auto& self, auto&& field) {
        field("db_id", self.hash);
        field("refId", self.refId);
        field("from", self.from);
        field("title", self.title);
        field("message", self.content);
        field("detailUrl", self.detailUrl);
        field("timestamp", self.time);
    }
};

/// The mail façade. Every failure, whatever its code, calls onError without arguments.
class WSMail {
public:
    /// "getMail": the player's mails in reply order, a new one (status 0 or less) whose
    /// "version" differs from the app's version text left out.
    static void RequestGetMail(std::function<void(const std::vector<MailItem>&)> onComplete, std::function<void()> onError);
    /// "updateMail": onComplete gets the ids and the status that were sent.
    static void RequestChangeStatus(MailStatus status, const std::vector<std::string>& ids,
                                    std::function<void(const std::vector<std::string>&, MailStatus)> onComplete,
                                    std::function<void()> onError);
    /// "customerSupport" with the player's ids.
    static void RequestCustomerSupport(const std::string& email, const std::string& title, const std::string& description,
                                       std::function<void()> onComplete, std::function<void()> onError);
};

}  // namespace Vexor::Drivora2
