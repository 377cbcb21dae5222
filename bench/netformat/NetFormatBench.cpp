// Encode and decode of one race-state message, beside msgpack-c on the same values,
// and raw DEFLATE of a small payload.
#include <benchmark/benchmark.h>
#include <msgpack.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "netformat/NetFormat.h"

using namespace TQNetwork::Entities::Data;

// Counts every allocation of the process, so that a benchmark can report those of its loop.
namespace {
// Grows for the whole life of the process, so only the difference between two readings means
// anything. Memory that C code takes straight from malloc is not counted, which leaves out
// msgpack-c's own buffers.
std::size_t allocations = 0;
}  // namespace

// The standard array form of new calls this one, so arrays are counted too. A request for 0 bytes
// becomes 1, because malloc(0) may return null, which would be taken here for running out of
// memory.
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must hand the memory to free, since the operator new above gets it from malloc; the
// sized form has no use for the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Reports the allocations per iteration of the loop that ran since `before`.
void ReportAllocations(benchmark::State& state, std::size_t before) {
    // The caller must read `before` right ahead of its loop, or the setup's allocations are
    // counted as well.
    const auto count = static_cast<double>(allocations - before);  // before the counters allocate
    state.counters["allocs_in_loop"] = count;
    // kAvgIterations divides by the number of iterations: 3000 allocations over 1000 messages are
    // reported as 3.
    state.counters["allocs_per_msg"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

// One car's state in a race message: ten keys of the families the session's messages use
// (Bool, Int, Long, ULong, Float, UtfString, LongArray), 169 bytes encoded.
struct RaceState {
    std::uint64_t uid = 1234567890123ull;
    std::string username = "Minh_Racer_07";
    std::int32_t carID = 10317;
    std::int32_t lap = 2;
    std::int32_t nodeIndex = 117;
    float progress = 0.4375f;
    float speed = 182.5f;
    bool nitro = true;
    std::int64_t finishTimeMs = 98765;
    std::int64_t lapTimes[2] = {41250, 40875};
};

// Writes the same ten keys, in the same order, as PackState, so both formats carry equal content.
// A field added to one must be added to the other.
NWObject BuildObject(const RaceState& s) {
    NWObject o;
    o.PutULong("uid", s.uid);
    o.PutUtfString("username", s.username);
    o.PutInt("carID", s.carID);
    o.PutInt("lap", s.lap);
    o.PutInt("nodeIndex", s.nodeIndex);
    o.PutFloat("progress", s.progress);
    o.PutFloat("speed", s.speed);
    o.PutBool("nitro", s.nitro);
    o.PutLong("finishTimeMs", s.finishTimeMs);
    o.PutLongArray("lapTimes", {s.lapTimes[0], s.lapTimes[1]});
    return o;
}

// A msgpack string is a header with its length followed by the raw bytes, so both calls must be
// given the same n.
void PackKey(msgpack_packer& pk, const char* key) {
    const std::size_t n = std::strlen(key);
    msgpack_pack_str(&pk, n);
    msgpack_pack_str_body(&pk, key, n);
}

// The map header promises ten key and value pairs, and a reader trusts that count. Adding a field
// means raising it, and likewise the array header's 2 for more lap times.
void PackState(msgpack_packer& pk, const RaceState& s) {
    msgpack_pack_map(&pk, 10);
    PackKey(pk, "uid");
    msgpack_pack_uint64(&pk, s.uid);
    PackKey(pk, "username");
    msgpack_pack_str(&pk, s.username.size());
    msgpack_pack_str_body(&pk, s.username.data(), s.username.size());
    PackKey(pk, "carID");
    // msgpack-c picks the shortest form that holds the value, whatever the C type: carID 10317
    // takes 3 bytes, while lap 2 takes a single one.
    msgpack_pack_int32(&pk, s.carID);
    PackKey(pk, "lap");
    msgpack_pack_int32(&pk, s.lap);
    PackKey(pk, "nodeIndex");
    msgpack_pack_int32(&pk, s.nodeIndex);
    PackKey(pk, "progress");
    msgpack_pack_float(&pk, s.progress);
    PackKey(pk, "speed");
    msgpack_pack_float(&pk, s.speed);
    PackKey(pk, "nitro");
    s.nitro ? msgpack_pack_true(&pk) : msgpack_pack_false(&pk);
    PackKey(pk, "finishTimeMs");
    msgpack_pack_int64(&pk, s.finishTimeMs);
    PackKey(pk, "lapTimes");
    msgpack_pack_array(&pk, 2);
    for (const std::int64_t v : s.lapTimes) msgpack_pack_int64(&pk, v);
}

std::vector<char> MsgpackBytes(const RaceState& s) {
    msgpack_sbuffer sbuf;
    msgpack_sbuffer_init(&sbuf);
    msgpack_packer pk;
    msgpack_packer_init(&pk, &sbuf, msgpack_sbuffer_write);
    PackState(pk, s);
    // The bytes are copied out before the buffer is destroyed, because destroying it frees
    // sbuf.data.
    std::vector<char> bytes(sbuf.data, sbuf.data + sbuf.size);
    msgpack_sbuffer_destroy(&sbuf);
    return bytes;
}

void BM_NWObjectEncode(benchmark::State& state) {
    const NWObject o = BuildObject(RaceState());
    for (auto _ : state) {
        // The object is built once, but each iteration gets a new ByteArray, so the cost of the
        // result's storage is part of the time.
        ByteArray bytes = o.ToBinary();
        benchmark::DoNotOptimize(bytes.Bytes().data());
    }
    state.counters["bytes"] = static_cast<double>(o.ToBinary().Length());
}
BENCHMARK(BM_NWObjectEncode);

// Encoding into a buffer the sender keeps; the bytes are those of ToBinary.
void BM_NWObjectEncodeKept(benchmark::State& state) {
    const NWObject o = BuildObject(RaceState());
    std::vector<std::uint8_t> out;
    // This first encoding gives the buffer its size before the count starts, and the check on the
    // next line allocates too, so `before` is read after both.
    o.ToBinary(out);
    if (out != o.ToBinary().Bytes()) state.SkipWithError("the kept buffer's bytes differ");
    const std::size_t before = allocations;
    for (auto _ : state) {
        o.ToBinary(out);
        benchmark::DoNotOptimize(out.data());
    }
    ReportAllocations(state, before);
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_NWObjectEncodeKept);

void BM_MsgpackEncode(benchmark::State& state) {
    const RaceState s;
    for (auto _ : state) {
        // The buffer is made and destroyed for every message, so this is the counterpart of
        // BM_NWObjectEncode rather than of the kept-buffer version.
        msgpack_sbuffer sbuf;
        msgpack_sbuffer_init(&sbuf);
        msgpack_packer pk;
        msgpack_packer_init(&pk, &sbuf, msgpack_sbuffer_write);
        PackState(pk, s);
        benchmark::DoNotOptimize(sbuf.data);
        msgpack_sbuffer_destroy(&sbuf);
    }
    state.counters["bytes"] = static_cast<double>(MsgpackBytes(s).size());
}
BENCHMARK(BM_MsgpackEncode);

void BM_NWObjectDecode(benchmark::State& state) {
    const ByteArray bytes = BuildObject(RaceState()).ToBinary();
    // Read after the input is encoded, so the count covers decoding alone, including the new
    // object made for each message.
    const std::size_t before = allocations;
    for (auto _ : state) {
        auto o = NWObject::NewFromBinaryData(bytes);
        benchmark::DoNotOptimize(o.get());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_NWObjectDecode);

// Decoding into an object the receiver keeps: after the first message nothing is allocated.
void BM_NWObjectDecodeKept(benchmark::State& state) {
    const ByteArray bytes = BuildObject(RaceState()).ToBinary();
    NWObject o;
    // The first read lets the object set up its storage outside the count; the loop then reads the
    // same message into it again.
    o.ReadBinary(bytes.Bytes());
    const std::size_t before = allocations;
    for (auto _ : state) {
        o.ReadBinary(bytes.Bytes());
        benchmark::DoNotOptimize(o.Entries().data());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_NWObjectDecodeKept);

// The usual msgpack-c read: one unpacked result with its own zone per message.
void BM_MsgpackDecode(benchmark::State& state) {
    const std::vector<char> bytes = MsgpackBytes(RaceState());
    for (auto _ : state) {
        msgpack_unpacked result;
        msgpack_unpacked_init(&result);
        // Unpacking moves the offset past the message, so it must start from 0 each time or the
        // next call would find no bytes left.
        std::size_t offset = 0;
        const auto rc = msgpack_unpack_next(&result, bytes.data(), bytes.size(), &offset);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(result.data.via.map.size);
        // The result owns the zone that its map entries live in, so it is destroyed only after the
        // last use of them.
        msgpack_unpacked_destroy(&result);
    }
}
BENCHMARK(BM_MsgpackDecode);

// msgpack-c at its fastest: one zone kept and cleared between messages.
void BM_MsgpackDecodeReusedZone(benchmark::State& state) {
    const std::vector<char> bytes = MsgpackBytes(RaceState());
    msgpack_zone zone;
    // The zone takes its memory in chunks of 2048 bytes, and this one serves every message of the
    // loop.
    msgpack_zone_init(&zone, 2048);
    for (auto _ : state) {
        msgpack_object obj;
        std::size_t offset = 0;
        const auto rc = msgpack_unpack(bytes.data(), bytes.size(), &offset, &zone, &obj);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(obj.via.map.size);
        // The decoded map's entries lie in the zone, so obj must not be followed after this call.
        // Without it the zone would grow with every message.
        msgpack_zone_clear(&zone);
    }
    msgpack_zone_destroy(&zone);
}
BENCHMARK(BM_MsgpackDecodeReusedZone);

// A 256-byte payload of the kind the framing compresses: encoded race objects.
std::vector<std::uint8_t> Payload256() {
    std::vector<std::uint8_t> payload;
    RaceState s;
    // One message of 169 bytes is too short, so a second follows, and the cut to 256 keeps its
    // first 87 bytes.
    while (payload.size() < 256) {
        const ByteArray bytes = BuildObject(s).ToBinary();
        payload.insert(payload.end(), bytes.Bytes().begin(), bytes.Bytes().end());
        // Small changes keep the second message from being an exact repeat of the first, which
        // would compress better than real traffic.
        s.uid += 7;
        s.speed += 1.25f;
        s.finishTimeMs += 3;
    }
    payload.resize(256);
    return payload;
}

void BM_Compress256(benchmark::State& state) {
    const std::vector<std::uint8_t> payload = Payload256();
    ByteArray buffer;
    for (auto _ : state) {
        // Compress replaces the buffer's content with the packed bytes, so the payload must be put
        // back every time; that copy is part of the measured time.
        buffer.SetBytes(payload);
        buffer.Compress();
        benchmark::DoNotOptimize(buffer.Bytes().data());
    }
    // The buffer still holds the last iteration's result, so this is the compressed size of the
    // 256 bytes.
    state.counters["bytes_out"] = static_cast<double>(buffer.Length());
}
BENCHMARK(BM_Compress256)->Unit(benchmark::kMicrosecond);

void BM_Uncompress256(benchmark::State& state) {
    ByteArray packed(Payload256());
    packed.Compress();
    // The payload is compressed once, ahead of the loop, and every iteration starts from these
    // same packed bytes.
    const std::vector<std::uint8_t> bytes = packed.Bytes();
    for (auto _ : state) {
        // The constructor is the whole timed step: it is given the packed bytes and the flag, and
        // no other call follows it.
        ByteArray buffer(bytes, true);
        benchmark::DoNotOptimize(buffer.Bytes().data());
    }
}
BENCHMARK(BM_Uncompress256)->Unit(benchmark::kMicrosecond);

}  // namespace
