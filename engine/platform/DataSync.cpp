#include "engine/platform/DataSync.h"

#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

namespace Engine {

namespace {

int SyncOne(int fd, bool dataOnly = true) { return (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : errno; }

/// One io_uring kept for the process. Set up on first use; when the kernel refuses it (too old,
/// or forbidden in a sandbox), or when it fails once, every sync goes one after another.
class SyncRing {
public:
    static constexpr unsigned kEntries = 64;

    SyncRing() {
        io_uring_params params{};
        fd = static_cast<int>(::syscall(__NR_io_uring_setup, kEntries, &params));
        if (fd < 0) return;
        sqSize = params.sq_off.array + params.sq_entries * sizeof(unsigned);
        cqSize = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
        sqesSize = params.sq_entries * sizeof(io_uring_sqe);
        sq = Map(sqSize, IORING_OFF_SQ_RING);
        cq = Map(cqSize, IORING_OFF_CQ_RING);
        void* sqesMemory = Map(sqesSize, IORING_OFF_SQES);
        if (!sq || !cq || !sqesMemory) {
            Close();
            return;
        }
        sqes = static_cast<io_uring_sqe*>(sqesMemory);
        sqTail = Field(sq, params.sq_off.tail);
        sqMask = *Field(sq, params.sq_off.ring_mask);
        sqArray = Field(sq, params.sq_off.array);
        cqHead = Field(cq, params.cq_off.head);
        cqTail = Field(cq, params.cq_off.tail);
        cqMask = *Field(cq, params.cq_off.ring_mask);
        cqes = reinterpret_cast<io_uring_cqe*>(static_cast<char*>(cq) + params.cq_off.cqes);
        entries = std::min(params.sq_entries, kEntries);
    }
    ~SyncRing() { Close(); }
    SyncRing(const SyncRing&) = delete;
    SyncRing& operator=(const SyncRing&) = delete;

    bool Usable() const { return fd >= 0; }

    /// Hands one sync over; false when the ring is closed or full.
    bool Start(int target, std::uint64_t token, bool dataOnly) {
        if (!Usable() || outstanding.size() >= entries) return false;
        const unsigned tail = *sqTail;
        const unsigned index = tail & sqMask;
        io_uring_sqe& sqe = sqes[index];
        std::memset(&sqe, 0, sizeof sqe);
        sqe.opcode = IORING_OP_FSYNC;
        sqe.fd = target;
        sqe.fsync_flags = dataOnly ? IORING_FSYNC_DATASYNC : 0;
        sqe.flags = IOSQE_ASYNC;  // straight to the kernel's workers, so that the syncs overlap
        sqe.user_data = token;
        sqArray[index] = index;
        std::atomic_ref<unsigned>(*sqTail).store(tail + 1, std::memory_order_release);
        outstanding.push_back({token, target, dataOnly});
        for (;;) {
            const long entered = ::syscall(__NR_io_uring_enter, fd, 1, 0, 0, nullptr, 0);
            if (entered >= 0) break;
            if (errno == EINTR) continue;
            Fail();  // the sync just started is answered by the fallback too
            break;
        }
        return true;
    }

    std::size_t Outstanding() const { return outstanding.size(); }

    /// Moves what the kernel answered into `answers`; with `block`, waits for at least one answer
    /// first while any sync is outstanding.
    void Reap(bool block) {
        if (block && !outstanding.empty() && Usable()) {
            const long entered = ::syscall(__NR_io_uring_enter, fd, 0, 1, IORING_ENTER_GETEVENTS, nullptr, 0);
            if (entered < 0 && errno != EINTR) return Fail();
        }
        if (!Usable()) return;
        unsigned head = std::atomic_ref<unsigned>(*cqHead).load(std::memory_order_relaxed);
        const unsigned last = std::atomic_ref<unsigned>(*cqTail).load(std::memory_order_acquire);
        for (; head != last; ++head) {
            const io_uring_cqe& cqe = cqes[head & cqMask];
            const auto it = std::find_if(outstanding.begin(), outstanding.end(), [&](const Pending& p) { return p.token == cqe.user_data; });
            if (it == outstanding.end()) continue;
            // A kernel whose ring does not know this request answers EINVAL: the plain call decides.
            const int result = cqe.res == -EINVAL || cqe.res == -EOPNOTSUPP ? SyncOne(it->fd, it->dataOnly) : cqe.res < 0 ? -cqe.res : 0;
            answers.emplace_back(it->token, result);
            outstanding.erase(it);
        }
        std::atomic_ref<unsigned>(*cqHead).store(head, std::memory_order_release);
    }

    /// The answers received and not yet taken.
    std::vector<std::pair<std::uint64_t, int>> answers;

private:
    void* Map(std::size_t size, long long offset) {
        void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, offset);
        return memory == MAP_FAILED ? nullptr : memory;
    }
    static unsigned* Field(void* ring, unsigned offset) { return reinterpret_cast<unsigned*>(static_cast<char*>(ring) + offset); }
    /// The ring failed: it is closed, and what it had not answered is synced here, one by one.
    void Fail() {
        Close();
        for (const Pending& p : std::exchange(outstanding, {})) answers.emplace_back(p.token, SyncOne(p.fd, p.dataOnly));
    }
    void Close() {
        if (sq) ::munmap(sq, sqSize);
        if (cq) ::munmap(cq, cqSize);
        if (sqes) ::munmap(sqes, sqesSize);
        sq = cq = nullptr;
        sqes = nullptr;
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    struct Pending {
        std::uint64_t token;
        int fd;
        bool dataOnly;
    };
    std::vector<Pending> outstanding;
    int fd = -1;
    unsigned entries = 0;
    void* sq = nullptr;
    void* cq = nullptr;
    io_uring_sqe* sqes = nullptr;
    std::size_t sqSize = 0, cqSize = 0, sqesSize = 0;
    unsigned* sqTail = nullptr;
    unsigned* sqArray = nullptr;
    unsigned* cqHead = nullptr;
    unsigned* cqTail = nullptr;
    unsigned sqMask = 0, cqMask = 0;
    io_uring_cqe* cqes = nullptr;
};

SyncRing& Ring() {
    static SyncRing ring;
    return ring;
}

}  // namespace

std::vector<int> SyncFileData(const std::vector<int>& fds) {
    std::vector<int> errors(fds.size(), -1);
    SyncRing& ring = Ring();
    std::size_t waiting = 0;
    if (fds.size() > 1)
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (ring.Start(fds[i], BackgroundSync::kReservedTokens + i, true)) ++waiting;
    while (waiting > 0) {
        ring.Reap(true);
        for (auto it = ring.answers.begin(); it != ring.answers.end();) {
            if (it->first < BackgroundSync::kReservedTokens) {
                ++it;
                continue;
            }
            errors[it->first - BackgroundSync::kReservedTokens] = it->second;
            --waiting;
            it = ring.answers.erase(it);
        }
    }
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (errors[i] == -1) errors[i] = SyncOne(fds[i]);
    return errors;
}

namespace BackgroundSync {

bool Available() { return Ring().Usable(); }

bool Start(int fd, std::uint64_t token, bool dataOnly) { return token < kReservedTokens && Ring().Start(fd, token, dataOnly); }

std::size_t Outstanding() { return Ring().Outstanding(); }

std::vector<std::pair<std::uint64_t, int>> Collect(bool wait) {
    SyncRing& ring = Ring();
    ring.Reap(false);
    while (wait && ring.Outstanding() > 0) ring.Reap(true);
    std::vector<std::pair<std::uint64_t, int>> taken;
    std::erase_if(ring.answers, [&](const std::pair<std::uint64_t, int>& answer) {
        if (answer.first >= kReservedTokens) return false;
        taken.push_back(answer);
        return true;
    });
    return taken;
}

}  // namespace BackgroundSync

}  // namespace Engine
