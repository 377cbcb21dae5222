#pragma once
// Whole gzip streams (header, deflate data, checksum trailer), on zlib.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// The outcome of unpacking a gzip stream: the bytes, or why the stream was refused.
struct GzipResult {
    /// The unpacked bytes (empty when refused).
    std::string bytes;
    /// Empty on success; otherwise what was wrong with the stream.
    std::string error;
    /// True when the stream was whole and sound.
    bool Ok() const { return error.empty(); }
};

/// Packs bytes into a gzip stream and unpacks one.
class Gzip {
public:
    /// Largest unpacked size Decompress accepts by default (bytes).
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

    /// The gzip stream of `bytes`: a header without file name or time, deflate data at the
    /// default level, and the CRC-32 and length trailer.
    static std::string Compress(std::string_view bytes);
    /// The bytes of a gzip stream (one member or several concatenated). A stream that is empty,
    /// not gzip, truncated, fails its checksum, has bytes after its end or unpacks to more than
    /// `maxBytes` is refused with an error text; nothing is thrown.
    static GzipResult Decompress(std::string_view stream, std::size_t maxBytes = kDefaultMaxBytes);
};

}  // namespace Engine
