#pragma once
// Pieces shared by the download and load monitors of the content facade.
#include <cstdint>
#include <functional>

#include "app/content/AddressableLoader.h"
#include "engine/content/ContentStore.h"

namespace Vexor::Drivora2 {
class DownloadingPopup;
}

namespace Vexor::Drivora::detail {

/// Runs an action that may be absent.
inline void Run(const std::function<void()>& action) {
    if (action) action();
}

/// Releases a store operation, logging a failure instead of raising it.
void ReleaseQuietly(Engine::ContentHandle handle);

/// Held by a monitor routine: releases its operation when the routine is stopped before it
/// reported (cancelling a fetch, or letting go of what arrived).
class ReleaseOnStop {
public:
    explicit ReleaseOnStop(Engine::ContentHandle handle) : handle(handle) {}
    ~ReleaseOnStop() {
        if (armed) ReleaseQuietly(handle);
    }
    ReleaseOnStop(const ReleaseOnStop&) = delete;
    ReleaseOnStop& operator=(const ReleaseOnStop&) = delete;
    /// The monitor reports: it releases (or hands on) the operation itself.
    void Dismiss() { armed = false; }

private:
    Engine::ContentHandle handle;
    bool armed = true;
};

/// Opens the download popup on the popup layer; nullptr (logged) when it cannot be opened.
Vexor::Drivora2::DownloadingPopup* ShowDownloadingPopup();
/// Closes the download popup when it is open.
void CloseDownloadingPopup();
/// Bytes in megabytes, as the popups show them.
float Megabytes(std::int64_t bytes);
/// A progress report shown by the popup (when there is one) as its total × the fraction.
AddressableLoader::Progress ShowProgress(Vexor::Drivora2::DownloadingPopup* popup);
/// What fetching and loading one entry share: the popup shows the entry's last measured size
/// and the monitor that `start` makes; success refreshes the entry's flag, runs OnSuccess and
/// closes the popup; failure runs OnFail, closes it and, when asked, tracks the failure.
void EntryBehindPopup(Vexor::Drivora2::AddressableBaseData& entry,
                      const std::function<Engine::RoutineHandle(AddressableLoader::Progress, AddressableLoader::HandleAction,
                                                                AddressableLoader::HandleAction)>& start,
                      AddressableLoader::Action OnSuccess, AddressableLoader::Action OnFail, bool trackFailure);

}  // namespace Vexor::Drivora::detail
