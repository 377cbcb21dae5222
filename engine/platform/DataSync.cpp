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

namespace Engine {

namespace {

int SyncOne(int fd) { return ::fdatasync(fd) == 0 ? 0 : errno; }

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
    unsigned Entries() const { return entries; }

    /// Syncs fds[first, first + count) side by side, writing each result into errors. A sync the
    /// ring did not answer is left at -1; after a failure of the ring itself it is closed.
    void Sync(const std::vector<int>& fds, std::size_t first, unsigned count, std::vector<int>& errors) {
        const unsigned tail = *sqTail;
        for (unsigned i = 0; i < count; ++i) {
            const unsigned index = (tail + i) & sqMask;
            io_uring_sqe& sqe = sqes[index];
            std::memset(&sqe, 0, sizeof sqe);
            sqe.opcode = IORING_OP_FSYNC;
            sqe.fd = fds[first + i];
            sqe.fsync_flags = IORING_FSYNC_DATASYNC;
            sqe.flags = IOSQE_ASYNC;  // straight to the kernel's workers, so that the syncs overlap
            sqe.user_data = first + i;
            sqArray[index] = index;
        }
        std::atomic_ref<unsigned>(*sqTail).store(tail + count, std::memory_order_release);

        unsigned toSubmit = count, waiting = count;
        while (waiting > 0) {
            const long entered = ::syscall(__NR_io_uring_enter, fd, toSubmit, waiting, IORING_ENTER_GETEVENTS, nullptr, 0);
            if (entered < 0 && errno != EINTR) {
                Close();  // what was not answered is synced one by one by the caller
                return;
            }
            if (entered > 0) toSubmit -= std::min(toSubmit, static_cast<unsigned>(entered));
            unsigned head = std::atomic_ref<unsigned>(*cqHead).load(std::memory_order_relaxed);
            const unsigned last = std::atomic_ref<unsigned>(*cqTail).load(std::memory_order_acquire);
            for (; head != last; ++head) {
                const io_uring_cqe& cqe = cqes[head & cqMask];
                if (cqe.user_data < first || cqe.user_data >= first + count) continue;
                // A kernel whose ring does not know this request answers EINVAL: fdatasync decides.
                if (cqe.res != -EINVAL && cqe.res != -EOPNOTSUPP) errors[cqe.user_data] = cqe.res < 0 ? -cqe.res : 0;
                --waiting;
            }
            std::atomic_ref<unsigned>(*cqHead).store(head, std::memory_order_release);
        }
    }

private:
    void* Map(std::size_t size, long long offset) {
        void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, offset);
        return memory == MAP_FAILED ? nullptr : memory;
    }
    static unsigned* Field(void* ring, unsigned offset) { return reinterpret_cast<unsigned*>(static_cast<char*>(ring) + offset); }
    void Close() {
        if (sq) ::munmap(sq, sqSize);
        if (cq) ::munmap(cq, cqSize);
        if (sqes) ::munmap(sqes, sqesSize);
        sq = cq = nullptr;
        sqes = nullptr;
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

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
    if (fds.size() > 1) {
        SyncRing& ring = Ring();
        for (std::size_t first = 0; ring.Usable() && first < fds.size(); first += ring.Entries())
            ring.Sync(fds, first, static_cast<unsigned>(std::min<std::size_t>(ring.Entries(), fds.size() - first)), errors);
    }
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (errors[i] == -1) errors[i] = SyncOne(fds[i]);
    return errors;
}

}  // namespace Engine
