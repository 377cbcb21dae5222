#pragma once
// Making the data of several open files durable in one wait.
#include <vector>

namespace Engine {

/// fdatasync on every descriptor; the result for each is 0 or its errno. The syncs are handed to
/// the kernel together (io_uring), which runs them side by side, so a batch waits for about one
/// disk flush instead of one per file; where io_uring is not available they run one after another.
std::vector<int> SyncFileData(const std::vector<int>& fds);

}  // namespace Engine
