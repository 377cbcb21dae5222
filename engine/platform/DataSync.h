#pragma once
// Making the data of open files durable without waiting for each one in turn.
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

/// fdatasync on every descriptor; the result for each is 0 or its errno. The syncs are handed to
/// the kernel together (io_uring), which runs them side by side, so a batch waits for about one
/// disk flush instead of one per file; where io_uring is not available they run one after another.
std::vector<int> SyncFileData(const std::vector<int>& fds);

/// Syncs that run in the kernel while the caller goes on. Each carries a token of the caller's
/// choice (below kReservedTokens), which comes back with its result.
namespace BackgroundSync {

/// Tokens from this one up are the blocking syncs' own.
constexpr std::uint64_t kReservedTokens = std::uint64_t{1} << 63;

/// True when syncs can run in the background here; when not, Start always refuses.
bool Available();
/// Hands the sync of `fd` to the kernel: its data only (fdatasync), or with its metadata (fsync,
/// as a folder needs). False when it could not be handed over: the caller then syncs it itself.
/// The descriptor must stay open until its answer is collected.
bool Start(int fd, std::uint64_t token, bool dataOnly);
/// How many started syncs have not been collected yet.
std::size_t Outstanding();
/// The answers so far (token, then 0 or the errno), taken out; with `wait`, first waits until
/// every started sync has answered.
std::vector<std::pair<std::uint64_t, int>> Collect(bool wait);

}  // namespace BackgroundSync

}  // namespace Engine
