#pragma once
// Bodies of custom messages: a writer that builds one and a reader over a received one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Engine {

/// A read past the end of a received message body.
class NetworkReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Builds the body of one custom message.
class NetworkWriter {
public:
    /// Appends raw bytes.
    void WriteBytes(std::span<const std::uint8_t> data);
    /// Appends a byte array: its element count as a 32-bit little-endian number, then the bytes.
    void WriteByteArray(std::span<const std::uint8_t> data);
    /// The body written so far.
    std::span<const std::uint8_t> Data() const { return bytes; }
    /// Empties the body and keeps its room, for a writer reused message after message.
    void Clear() { bytes.clear(); }

private:
    std::vector<std::uint8_t> bytes;
};

/// Reads the body of one received custom message from front to back.
class NetworkReader {
public:
    /// A reader at the start of `body` (the bytes must outlive the reader).
    explicit NetworkReader(std::span<const std::uint8_t> body) : body(body) {}
    /// Bytes not read yet.
    std::size_t Remaining() const { return body.size() - position; }
    /// The next `count` bytes; NetworkReadError when fewer remain.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);
    /// A byte array as NetworkWriter::WriteByteArray writes it; NetworkReadError when the body
    /// is shorter than its count says.
    std::span<const std::uint8_t> ReadByteArray();
    /// Everything not read yet; the reader moves to the end.
    std::span<const std::uint8_t> ReadToEnd();

private:
    std::span<const std::uint8_t> body;
    std::size_t position = 0;
};

}  // namespace Engine
