#pragma once
// The store queries behind a catalogue entry's downloaded flag.
#include <functional>
#include <vector>

#include "app/content/ports/DownloadableCatalogue.h"

namespace Vexor::Drivora2 {

/// Asks the store what is left to download of the entry (nothing when already flagged), sets the
/// flag and the size from a successful answer, then runs `onDone` in every case. The entry must
/// outlive the answer.
void UpdateDownloadedStatus(AddressableBaseData& entry, std::function<void()> onDone = {});
/// Refreshes every entry, then runs `onDone` once all have answered (at once for none).
void UpdateDownloadedStatus(const std::vector<AddressableBaseData*>& entries, std::function<void()> onDone);

}  // namespace Vexor::Drivora2
