#pragma once
// Raw DEFLATE (no header, no checksum) through one kept zlib stream each way (private to netformat).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace TQNetwork::Entities::Data::detail {

/// The raw DEFLATE of `data` at the default level.
std::vector<std::uint8_t> RawDeflate(std::span<const std::uint8_t> data);

/// The inflated bytes of a raw DEFLATE stream; NWCodecError when the stream is not valid, ends
/// early, or would inflate to more than `limit` bytes. Bytes after the stream's end are ignored.
std::vector<std::uint8_t> RawInflate(std::span<const std::uint8_t> data, std::size_t limit);
/// RawInflate into `out`, replacing its content and keeping its capacity.
void RawInflate(std::span<const std::uint8_t> data, std::size_t limit, std::vector<std::uint8_t>& out);

}  // namespace TQNetwork::Entities::Data::detail
