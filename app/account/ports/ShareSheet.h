#pragma once
// The platform's share sheet, installed by the services that own it. Until then the stand-in
// fails every share.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The platform's share sheet.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    /// Shares the picture just taken; the share target on success, none on failure. Stand-in:
    /// none.
    virtual std::optional<std::string> Share() { return std::nullopt; }

    /// Installs the share sheet (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IShareSheet> sheet) { InstalledSlot<IShareSheet>::Install(std::move(sheet)); }
    /// The installed share sheet, else the stand-in.
    static IShareSheet& Current() { return InstalledSlot<IShareSheet>::Current(); }
};

}  // namespace Vexor::Drivora2
