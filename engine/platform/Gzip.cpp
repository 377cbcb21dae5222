/*
 * Packs a byte string into one gzip member and unpacks one or several members with zlib's
 * streaming calls. Both directions keep a local z_stream, feed it input in pieces that fit its
 * counters and loop until zlib reports the end or a failure. Compress answers failure with an
 * empty string, while Decompress puts the reason in the result's error and drops partial output.
 */
#include "engine/platform/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace Engine {
namespace {

constexpr int kGzipWindow = 15 + 16;  // largest window, with the gzip header and trailer
constexpr std::size_t kChunk = 16384;

Bytef* InputOf(std::string_view bytes) { return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data())); }

// zlib counts available bytes in a uInt, so longer input takes several rounds: 5368709120 bytes go
// in as 4294967295 and then 1073741825.
uInt ChunkSize(std::size_t left) { return static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX)); }

GzipResult Refused(std::string error) { return GzipResult{{}, std::move(error)}; }

}  // namespace

std::string Gzip::Compress(std::string_view bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out;
    // The extra bytes also keep the size above zero, without which the doubling below could not
    // grow it.
    out.resize(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
    z.next_in = InputOf(bytes);
    std::size_t inLeft = bytes.size();
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z.avail_in == 0 && inLeft > 0) {
            z.avail_in = ChunkSize(inLeft);
            inLeft -= z.avail_in;
        }
        if (out.size() == z.total_out) out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
        z.avail_out = ChunkSize(out.size() - z.total_out);
        // Z_FINISH applies once the last piece is handed over, even if zlib has yet to consume it;
        // empty input finishes from the first round.
        rc = deflate(&z, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) break;
    }
    // A gzip stream has at least a header, so an empty result means failure.
    out.resize(rc == Z_STREAM_END ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}

GzipResult Gzip::Decompress(std::string_view stream, std::size_t maxBytes) {
    if (stream.empty()) return Refused("empty gzip stream");
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK) return Refused("gzip: cannot start zlib");
    GzipResult result;
    char buffer[kChunk];
    std::size_t consumed = 0;  // bytes of `stream` handed to zlib so far
    bool memberDone = false;
    while (result.error.empty()) {
        if (z.avail_in == 0) {
            if (consumed == stream.size()) {
                if (!memberDone) result.error = "gzip stream is truncated";
                break;
            }
            z.next_in = InputOf(stream.substr(consumed));
            z.avail_in = ChunkSize(stream.size() - consumed);
            consumed += z.avail_in;
        }
        if (memberDone) {
            // Another member follows: it must be a gzip member too.
            if (z.next_in[0] != 0x1f) {
                result.error = "gzip stream has data after its end";
                break;
            }
            // inflateReset leaves next_in and avail_in alone, so reading goes on where the last
            // member ended.
            inflateReset(&z);
            memberDone = false;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = kChunk;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = kChunk - z.avail_out;
        // Checked before appending, so the result never outgrows maxBytes; exactly maxBytes is
        // accepted.
        if (result.bytes.size() + produced > maxBytes) {
            result.error = "gzip stream unpacks to more than " + std::to_string(maxBytes) + " bytes";
            break;
        }
        result.bytes.append(buffer, produced);
        if (rc == Z_STREAM_END) {
            memberDone = true;
        } else if (rc == Z_BUF_ERROR && z.avail_in == 0) {
            continue;  // wants more input
        } else if (rc != Z_OK) {
            result.error = std::string("damaged gzip stream: ") + (z.msg ? z.msg : "zlib error " + std::to_string(rc));
        }
    }
    inflateEnd(&z);
    if (!result.error.empty()) result.bytes.clear();
    return result;
}

}  // namespace Engine
