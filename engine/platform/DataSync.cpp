#include "engine/platform/DataSync.h"

#include <fcntl.h>
#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

namespace Engine {

namespace {

using BackgroundSync::Answer;
using BackgroundSync::Step;

int SyncOne(int fd, bool dataOnly = true) { return (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : errno; }

/// One io_uring kept for the process. Set up on first use; when the kernel refuses it (too old,
/// or forbidden in a sandbox), or when it fails once, every sync goes one after another. Whole
/// saves run in it as chains of linked requests, the opened file passed along in a slot of the
/// ring's own file table, when the kernel knows every operation they need.
class SyncRing {
public:
    static constexpr unsigned kEntries = 256;
    static constexpr unsigned kSlots = 128;  // files open in chains at once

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
        sqEntries = params.sq_entries;
        cqEntries = params.cq_entries;
        chains = (params.features & IORING_FEAT_LINKED_FILE) != 0 && Knows({IORING_OP_OPENAT, IORING_OP_WRITE, IORING_OP_FSYNC, IORING_OP_CLOSE, IORING_OP_RENAMEAT}) &&
                 RegisterSlots();
        for (unsigned slot = kSlots; slot-- > 0;) freeSlots.push_back(static_cast<int>(slot));
    }
    ~SyncRing() { Close(); }
    SyncRing(const SyncRing&) = delete;
    SyncRing& operator=(const SyncRing&) = delete;

    bool Usable() const { return fd >= 0 && !broken; }
    bool ChainsUsable() const { return Usable() && chains; }

    /// Queues one sync; false when the ring is closed or full.
    bool Start(int target, std::uint64_t token, bool dataOnly) {
        if (!Room(1)) return false;
        Request& request = Add(token, 1);
        request.fd = target;
        request.dataOnly = dataOnly;
        io_uring_sqe& sqe = Queue(request, 0, 0);
        sqe.opcode = IORING_OP_FSYNC;
        sqe.fd = target;
        sqe.fsync_flags = dataOnly ? IORING_FSYNC_DATASYNC : 0;
        return true;
    }

    /// Queues the steps of a save as one chain; false when chains cannot run or the ring is full.
    bool StartSave(const char* temp, const char* path, std::string_view bytes, std::uint64_t token) {
        if (!ChainsUsable() || bytes.size() > kMaxWrite || freeSlots.empty() || !Room(5)) return false;
        Request& request = Add(token, 5);
        request.slot = TakeSlot();
        request.length = static_cast<std::uint32_t>(bytes.size());
        Open(request, temp, O_WRONLY | O_CREAT | O_TRUNC);
        io_uring_sqe& write = Queue(request, static_cast<unsigned>(Step::Write), IOSQE_IO_LINK | IOSQE_FIXED_FILE);
        write.opcode = IORING_OP_WRITE;
        write.fd = request.slot;
        write.addr = reinterpret_cast<std::uintptr_t>(bytes.data());
        write.len = request.length;
        write.off = 0;
        io_uring_sqe& sync = Queue(request, static_cast<unsigned>(Step::Sync), IOSQE_IO_LINK | IOSQE_FIXED_FILE);
        sync.opcode = IORING_OP_FSYNC;
        sync.fd = request.slot;
        sync.fsync_flags = IORING_FSYNC_DATASYNC;
        CloseSlot(request, IOSQE_IO_LINK);
        io_uring_sqe& rename = Queue(request, static_cast<unsigned>(Step::Rename), 0);
        rename.opcode = IORING_OP_RENAMEAT;
        rename.fd = AT_FDCWD;
        rename.addr = reinterpret_cast<std::uintptr_t>(temp);
        rename.len = static_cast<std::uint32_t>(AT_FDCWD);
        rename.addr2 = reinterpret_cast<std::uintptr_t>(path);
        return true;
    }

    /// Queues a folder's open, fsync and close as one chain; false as StartSave.
    bool StartFolderSync(const char* folder, std::uint64_t token) {
        if (!ChainsUsable() || freeSlots.empty() || !Room(3)) return false;
        Request& request = Add(token, 3);
        request.slot = TakeSlot();
        request.folder = true;
        Open(request, folder, O_RDONLY | O_DIRECTORY);
        io_uring_sqe& sync = Queue(request, static_cast<unsigned>(Step::Sync), IOSQE_IO_LINK | IOSQE_FIXED_FILE);
        sync.opcode = IORING_OP_FSYNC;
        sync.fd = request.slot;
        CloseSlot(request, 0);
        return true;
    }

    /// Hands what is queued to the kernel.
    void Submit() {
        while (queued > 0) {
            const long entered = ::syscall(__NR_io_uring_enter, fd, queued, 0, 0, nullptr, 0);
            if (entered > 0) {
                queued -= std::min(queued, static_cast<unsigned>(entered));
                continue;
            }
            if (entered < 0 && errno == EINTR) continue;
            return Fail();
        }
    }

    std::size_t Outstanding() const { return outstanding.size(); }

    /// Moves what the kernel answered into `answers`; with `block`, waits for at least one answer
    /// first while anything is outstanding.
    void Reap(bool block) {
        Submit();
        if (block && !outstanding.empty() && fd >= 0) {
            const long entered = ::syscall(__NR_io_uring_enter, fd, 0, 1, IORING_ENTER_GETEVENTS, nullptr, 0);
            if (entered < 0 && errno != EINTR && errno != EAGAIN && errno != EBUSY) Fail();
        }
        if (fd < 0) return;
        unsigned head = std::atomic_ref<unsigned>(*cqHead).load(std::memory_order_relaxed);
        const unsigned last = std::atomic_ref<unsigned>(*cqTail).load(std::memory_order_acquire);
        for (; head != last; ++head) {
            const io_uring_cqe& cqe = cqes[head & cqMask];
            --inFlight;
            const std::uint64_t id = cqe.user_data >> 3;
            const auto it = std::find_if(outstanding.begin(), outstanding.end(), [&](const Request& r) { return r.id == id; });
            if (it == outstanding.end()) continue;
            it->results[cqe.user_data & 7] = cqe.res;
            if (++it->answered < it->steps) continue;
            answers.push_back(Finish(*it));
            outstanding.erase(it);
        }
        std::atomic_ref<unsigned>(*cqHead).store(head, std::memory_order_release);
    }

    /// The answers received and not yet taken.
    std::vector<Answer> answers;

private:
    // A single write that the kernel may cut short for its size; bigger saves go the other way.
    static constexpr std::size_t kMaxWrite = std::size_t{1} << 30;

    struct Request {
        std::uint64_t id = 0;
        std::uint64_t token = 0;
        int fd = -1;  // a single sync's descriptor
        bool dataOnly = true;
        bool folder = false;
        std::uint8_t steps = 1;
        std::uint8_t answered = 0;
        int slot = -1;  // a chain's file slot
        std::uint32_t length = 0;
        std::uint64_t firstRequest = 0;  // the number of the first of its requests placed
        std::array<int, 5> results{-ECANCELED, -ECANCELED, -ECANCELED, -ECANCELED, -ECANCELED};  // until answered
    };

    void* Map(std::size_t size, long long offset) {
        void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, offset);
        return memory == MAP_FAILED ? nullptr : memory;
    }
    static unsigned* Field(void* ring, unsigned offset) { return reinterpret_cast<unsigned*>(static_cast<char*>(ring) + offset); }

    bool Knows(std::initializer_list<unsigned> ops) const {
        constexpr unsigned kOps = 256;
        std::vector<unsigned char> memory(sizeof(io_uring_probe) + kOps * sizeof(io_uring_probe_op));
        auto* probe = reinterpret_cast<io_uring_probe*>(memory.data());
        if (::syscall(__NR_io_uring_register, fd, IORING_REGISTER_PROBE, probe, kOps) < 0) return false;
        return std::all_of(ops.begin(), ops.end(), [&](unsigned op) { return op <= probe->last_op && (probe->ops[op].flags & IO_URING_OP_SUPPORTED); });
    }
    bool RegisterSlots() {
        std::array<int, kSlots> empty;
        empty.fill(-1);
        return ::syscall(__NR_io_uring_register, fd, IORING_REGISTER_FILES, empty.data(), kSlots) == 0;
    }
    int TakeSlot() {
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    // Empties a slot that a chain broken after its open left filled.
    void ReleaseSlot(int slot) {
        int none = -1;
        io_uring_files_update update{};
        update.offset = static_cast<unsigned>(slot);
        update.fds = reinterpret_cast<std::uintptr_t>(&none);
        ::syscall(__NR_io_uring_register, fd, IORING_REGISTER_FILES_UPDATE, &update, 1);
    }

    /// True when `count` more requests fit; what is queued is handed over first when the queue is full.
    bool Room(unsigned count) {
        if (!Usable()) return false;
        if (queued + count > sqEntries) Submit();
        return Usable() && queued + count <= sqEntries && inFlight + count <= cqEntries;
    }
    Request& Add(std::uint64_t token, std::uint8_t steps) {
        Request& request = outstanding.emplace_back();
        request.id = nextId++;
        request.token = token;
        request.steps = steps;
        request.firstRequest = placed;
        return request;
    }
    // Every request goes straight to the kernel's workers: the syncs overlap, and nothing of a
    // save runs on the caller's thread.
    io_uring_sqe& Queue(const Request& request, unsigned step, unsigned flags) {
        const unsigned tail = *sqTail;
        const unsigned index = tail & sqMask;
        io_uring_sqe& sqe = sqes[index];
        std::memset(&sqe, 0, sizeof sqe);
        sqe.flags = static_cast<std::uint8_t>(flags | IOSQE_ASYNC);
        sqe.user_data = request.id << 3 | step;
        sqArray[index] = index;
        std::atomic_ref<unsigned>(*sqTail).store(tail + 1, std::memory_order_release);
        ++queued;
        ++placed;
        ++inFlight;
        return sqe;
    }
    void Open(const Request& request, const char* path, int flags) {
        io_uring_sqe& open = Queue(request, static_cast<unsigned>(Step::Open), IOSQE_IO_LINK);
        open.opcode = IORING_OP_OPENAT;
        open.fd = AT_FDCWD;
        open.addr = reinterpret_cast<std::uintptr_t>(path);
        open.len = 0644;
        open.open_flags = static_cast<std::uint32_t>(flags);  // a file in a slot is never inherited
        open.file_index = static_cast<std::uint32_t>(request.slot) + 1;
    }
    void CloseSlot(const Request& request, unsigned flags) {
        io_uring_sqe& close = Queue(request, static_cast<unsigned>(Step::Close), flags);
        close.opcode = IORING_OP_CLOSE;
        close.file_index = static_cast<std::uint32_t>(request.slot) + 1;
    }

    /// The answer of a request all of whose steps answered; a chain's slot is free again.
    Answer Finish(const Request& request) {
        Answer answer{request.token, 0, Step::Sync};
        if (request.slot < 0) {
            const int res = request.results[0];
            // A kernel whose ring does not know this request answers EINVAL: the plain call decides.
            answer.error = res == -EINVAL || res == -EOPNOTSUPP ? SyncOne(request.fd, request.dataOnly) : res < 0 ? -res : 0;
            return answer;
        }
        const auto result = [&](Step step) { return request.results[static_cast<unsigned>(step)]; };
        const bool opened = result(Step::Open) >= 0;
        if (opened && result(Step::Close) != 0) ReleaseSlot(request.slot);
        freeSlots.push_back(request.slot);
        if (request.folder) return answer;
        for (const Step step : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
            const int res = result(step);
            // A short write breaks the chain as a failed one does: nothing after it ran.
            if (step == Step::Write && res >= 0 && static_cast<std::uint32_t>(res) != request.length) return {request.token, EIO, step};
            if (res < 0) return {request.token, -res, step};
        }
        return answer;
    }

    /// The ring failed: nothing more is started in it. The single syncs it had not answered are
    /// done here, one by one; the chains not handed over are answered as never run, the steps of
    /// a chain cut off while being handed over as cancelled; the chains running in it are still
    /// waited for.
    void Fail() {
        broken = true;
        std::atomic_ref<unsigned>(*sqTail).store(*sqTail - queued, std::memory_order_release);  // the kernel has not seen them
        inFlight -= queued;
        const std::uint64_t handedOver = placed - queued;
        queued = 0;
        std::erase_if(outstanding, [&](Request& r) {
            if (r.slot < 0) {
                answers.push_back({r.token, SyncOne(r.fd, r.dataOnly), Step::Sync});
                return true;
            }
            if (r.firstRequest >= handedOver) {
                freeSlots.push_back(r.slot);
                answers.push_back({r.token, ECANCELED, Step::Open});
                return true;
            }
            r.steps = static_cast<std::uint8_t>(std::min<std::uint64_t>(r.steps, handedOver - r.firstRequest));
            return false;
        });
        if (outstanding.empty()) Close();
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

    std::vector<Request> outstanding;
    std::vector<int> freeSlots;
    std::uint64_t nextId = 1;
    std::uint64_t placed = 0;  // requests placed since the start
    unsigned queued = 0;       // requests placed and not yet handed over
    unsigned inFlight = 0;  // requests handed over or placed whose answer has not been read
    int fd = -1;
    bool chains = false;
    bool broken = false;
    unsigned sqEntries = 0, cqEntries = 0;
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
            if (it->token < BackgroundSync::kReservedTokens) {
                ++it;
                continue;
            }
            errors[it->token - BackgroundSync::kReservedTokens] = it->error;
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

bool SavesAvailable() { return Ring().ChainsUsable(); }

bool StartSave(const char* temp, const char* path, std::string_view bytes, std::uint64_t token) {
    return token < kReservedTokens && Ring().StartSave(temp, path, bytes, token);
}

bool StartFolderSync(const char* folder, std::uint64_t token) { return token < kReservedTokens && Ring().StartFolderSync(folder, token); }

void Submit() { Ring().Submit(); }

std::size_t Outstanding() { return Ring().Outstanding(); }

void Wait() { Ring().Reap(true); }

std::vector<Answer> Collect(bool wait) {
    SyncRing& ring = Ring();
    ring.Reap(false);
    while (wait && ring.Outstanding() > 0) ring.Reap(true);
    std::vector<Answer> taken;
    std::erase_if(ring.answers, [&](const Answer& answer) {
        if (answer.token >= kReservedTokens) return false;
        taken.push_back(answer);
        return true;
    });
    return taken;
}

}  // namespace BackgroundSync

}  // namespace Engine
