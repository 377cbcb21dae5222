/*
 * Compresses and inflates whole buffers as raw DEFLATE through zlib, without header or checksum.
 * Each thread keeps one stream per direction, created on first use and reset before each use, so a
 * call that threw leaves no state for the next one. Compression allocates its worst case up front,
 * while inflation grows its output step by step under the caller's limit. Bad data is reported as
 * NWCodecError, a failed stream setup as bad_alloc.
 */
#include "netformat/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "netformat/NWErrors.h"

namespace TQNetwork::Entities::Data::detail {

using Exceptions::NWCodecError;

namespace {

constexpr int kRawWindowBits = -15;  // negative: raw DEFLATE, 32 KiB window
// Hash table of 2^13 entries instead of zlib's 2^15: every reset clears it, and for payloads of a
// message (hundreds of bytes) the smaller table gives the same output in about 40% less time.
constexpr int kMemLevel = 6;

// One stream per thread, reset between uses: setting a stream up costs more than small payloads.
class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&stream); }
    // zlib's internal state points back to its z_stream, so a copy would be unusable and would
    // free the same state twice.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    z_stream stream{};
};

class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream, kRawWindowBits) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream stream{};
};

std::string ZlibMessage(const z_stream& s, int code) {
    // zlib sets a message only for some errors; the number stands in otherwise.
    if (s.msg) return s.msg;
    return "zlib error " + std::to_string(code);
}

}  // namespace

std::vector<std::uint8_t> RawDeflate(std::span<const std::uint8_t> data) {
    thread_local Deflater deflater;
    z_stream& s = deflater.stream;
    deflateReset(&s);
    if (data.size() > std::numeric_limits<uInt>::max()) throw NWCodecError("Can't compress more than 4 GiB at once");
    // deflateBound gives the worst-case size, so a single Z_FINISH call can complete the stream.
    // The unused tail, counted by avail_out, is cut off afterwards.
    std::vector<std::uint8_t> out(deflateBound(&s, static_cast<uLong>(data.size())));
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&s, Z_FINISH);
    if (rc != Z_STREAM_END) throw NWCodecError("Can't compress the data: " + ZlibMessage(s, rc));
    out.resize(out.size() - s.avail_out);
    return out;
}

std::vector<std::uint8_t> RawInflate(std::span<const std::uint8_t> data, std::size_t limit) {
    std::vector<std::uint8_t> out;
    RawInflate(data, limit, out);
    return out;
}

// Clearing keeps the capacity, so a reused `out` saves allocations. `data` must not point into
// `out`, which is cleared and resized here. Empty input gives empty output; after a throw the
// content of `out` is not a usable result.
void RawInflate(std::span<const std::uint8_t> data, std::size_t limit, std::vector<std::uint8_t>& out) {
    out.clear();
    if (data.empty()) return;
    thread_local Inflater inflater;
    z_stream& s = inflater.stream;
    inflateReset(&s);
    if (data.size() > std::numeric_limits<uInt>::max()) throw NWCodecError("Can't inflate more than 4 GiB at once");
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());

    // One byte of room beyond the limit tells "exactly the limit" from "more than the limit".
    const std::size_t ceiling = limit + 1;
    // 100 input bytes start with 400 bytes of room, 10 with 256; a limit of 300 caps the room at
    // 301.
    out.resize(std::min(ceiling, std::max<std::size_t>(256, data.size() * 4)));
    std::size_t produced = 0;
    while (true) {
        // Set again each round because a resize may move the storage.
        s.next_out = out.data() + produced;
        s.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max()));
        const uInt before = s.avail_out;
        const uInt inputBefore = s.avail_in;
        const int rc = inflate(&s, Z_NO_FLUSH);
        produced += before - s.avail_out;
        // Comes before the end-of-stream test, so a stream that finishes one byte over the limit
        // is refused too.
        if (produced > limit) throw NWCodecError("Can't inflate the data: it would exceed " + std::to_string(limit) + " bytes");
        if (rc == Z_STREAM_END) break;
        // Z_BUF_ERROR only means no progress was possible; the tests below tell a full output from
        // missing input.
        if (rc != Z_OK && rc != Z_BUF_ERROR) throw NWCodecError("Can't inflate the data: " + ZlibMessage(s, rc));
        // Tested before the input, since zlib may still hold output after consuming all of it.
        // Here produced is at most limit, one below the ceiling, so the resize always adds room
        // and the loop advances.
        if (produced == out.size()) {
            out.resize(std::min(ceiling, out.size() * 2));
        } else if (s.avail_in == 0 || (s.avail_in == inputBefore && s.avail_out == before)) {
            throw NWCodecError("Can't inflate the data: the DEFLATE stream ends early");
        }
    }
    out.resize(produced);
}

}  // namespace TQNetwork::Entities::Data::detail
