#pragma once
// NWKey: the key of an object entry, kept inline when short (almost every key is).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace TQNetwork::Entities::Data {

/// An object key: up to 23 bytes inline, longer keys on the heap. Copying a short key costs a few moves.
class NWKey {
public:
    /// A key holding `text`.
    explicit NWKey(std::string_view text) {
        const std::size_t n = text.size();
        if (n <= kInline) {
            CopyShort(buf, text.data(), n);
            tag = static_cast<unsigned char>(n);
        } else {
            char* heap = new char[n];
            std::memcpy(heap, text.data(), n);
            std::memcpy(buf, &heap, sizeof heap);
            std::memcpy(buf + sizeof heap, &n, sizeof n);
            tag = kHeap;
        }
    }
    /// A copy of another key.
    NWKey(const NWKey& other) : NWKey(other.View()) {}
    /// Takes over another key, which is left empty.
    NWKey(NWKey&& other) noexcept {
        std::memcpy(buf, other.buf, sizeof buf);
        tag = other.tag;
        other.tag = 0;
    }
    /// Copies another key.
    NWKey& operator=(const NWKey& other) {
        if (this != &other) *this = NWKey(other.View());
        return *this;
    }
    /// Takes over another key, which is left empty.
    NWKey& operator=(NWKey&& other) noexcept {
        if (this != &other) {
            Release();
            std::memcpy(buf, other.buf, sizeof buf);
            tag = other.tag;
            other.tag = 0;
        }
        return *this;
    }
    ~NWKey() { Release(); }
    /// Replaces the text; a short key allocates nothing.
    void Assign(std::string_view text) {
        const std::size_t n = text.size();
        if (n > kInline) {
            *this = NWKey(text);
            return;
        }
        Release();
        CopyShort(buf, text.data(), n);
        tag = static_cast<unsigned char>(n);
    }

    /// The key's text.
    std::string_view View() const {
        if (tag != kHeap) return {buf, tag};
        const char* heap;
        std::size_t n;
        std::memcpy(&heap, buf, sizeof heap);
        std::memcpy(&n, buf + sizeof heap, sizeof n);
        return {heap, n};
    }
    /// The key's text.
    operator std::string_view() const { return View(); }
    /// A copy of the key's text.
    std::string Str() const { return std::string(View()); }
    /// Number of bytes.
    std::size_t size() const { return View().size(); }
    /// Copies the key's bytes (size() of them) to `out`.
    void CopyTo(char* out) const {
        if (tag != kHeap)
            CopyShort(out, buf, tag);
        else
            std::memcpy(out, View().data(), View().size());
    }
    /// True when the texts are equal.
    friend bool operator==(const NWKey& a, std::string_view b) { return a.View() == b; }

private:
    static constexpr std::size_t kInline = 23;
    static constexpr unsigned char kHeap = 255;

    // Copies n <= 23 bytes with fixed-size moves (overlapping where n is not a power of two).
    static void CopyShort(char* out, const char* in, std::size_t n) {
        if (n >= 16) {
            std::memcpy(out, in, 16);
            std::memcpy(out + n - 8, in + n - 8, 8);
        } else if (n >= 8) {
            std::memcpy(out, in, 8);
            std::memcpy(out + n - 8, in + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(out, in, 4);
            std::memcpy(out + n - 4, in + n - 4, 4);
        } else if (n > 0) {
            out[0] = in[0];
            out[n / 2] = in[n / 2];
            out[n - 1] = in[n - 1];
        }
    }
    void Release() {
        if (tag == kHeap) {
            char* heap;
            std::memcpy(&heap, buf, sizeof heap);
            delete[] heap;
        }
    }

    char buf[kInline];
    unsigned char tag;  // inline length, or kHeap
};

}  // namespace TQNetwork::Entities::Data
