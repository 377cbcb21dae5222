#pragma once
// Making the data of open files durable without waiting for each one in turn.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// fdatasync on every descriptor; the result for each is 0 or its errno. The syncs are handed to
/// the kernel together (io_uring), which runs them side by side, so a batch waits for about one
/// disk flush instead of one per file; where io_uring is not available they run one after another.
std::vector<int> SyncFileData(const std::vector<int>& fds);

/// Syncs and whole saves that run in the kernel while the caller goes on. Each carries a token of
/// the caller's choice (below kReservedTokens), which comes back with its result. What is started
/// is queued, and handed to the kernel by the next Submit or Collect, all with one call.
namespace BackgroundSync {

/// Tokens from this one up are the blocking syncs' own.
constexpr std::uint64_t kReservedTokens = std::uint64_t{1} << 63;

/// The steps of a save done in the kernel, in their order; each runs only once the one before
/// succeeded.
enum class Step : std::uint8_t { Open, Write, Sync, Close, Rename };

/// What became of a started sync or save: `error` 0 when every step succeeded, else the errno of
/// `step`, the one that failed (a write that wrote less than all the bytes fails with EIO). A sync
/// that fails reports Step::Sync. A save answered ECANCELED at Step::Open never ran: the caller
/// does it itself.
struct Answer {
    std::uint64_t token = 0;
    int error = 0;
    Step step = Step::Sync;
    bool operator==(const Answer&) const = default;
};

/// True when syncs can run in the background here; when not, Start always refuses.
bool Available();
/// Queues the sync of `fd`: its data only (fdatasync), or with its metadata (fsync, as a folder
/// needs). False when it could not be queued: the caller then syncs it itself. The descriptor
/// must stay open until its answer is collected.
bool Start(int fd, std::uint64_t token, bool dataOnly);

/// True when whole saves and folder syncs can run in the kernel here: it knows every step's
/// operation and hands a file opened in a chain to the chain's next steps.
bool SavesAvailable();
/// Queues a whole save: `temp` is created (or emptied) with mode 0644, gets `bytes`, its data is
/// synced, it is closed and renamed over `path`. The strings and bytes must stay alive and unchanged
/// until its answer is collected. False when it cannot be queued now: the caller saves it itself.
bool StartSave(const char* temp, const char* path, std::string_view bytes, std::uint64_t token);
/// Queues the sync of a folder's entries (opened, fsync'd, closed); its answer tells nothing
/// (Step::Sync, 0), the renames are in place either way. False as StartSave.
bool StartFolderSync(const char* folder, std::uint64_t token);
/// Hands everything queued to the kernel.
void Submit();

/// How many started syncs and saves have not been collected yet.
std::size_t Outstanding();
/// Waits until the kernel answers one more request of those started (at once when none is
/// outstanding); what it answered is taken by the next Collect.
void Wait();
/// The answers so far, taken out; with `wait`, first waits until everything started has answered.
std::vector<Answer> Collect(bool wait);

}  // namespace BackgroundSync

}  // namespace Engine
