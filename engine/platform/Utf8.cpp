/*
 * Checks, repairs, decodes, encodes and case-maps UTF-8. One scanner, WellFormedLength, judges
 * each sequence, and validation, Sanitize, Decode and SequenceLength all step through text by its
 * result, so they agree on where a sequence starts and ends. Case mapping goes through MapLetters,
 * which decodes one sequence, maps its code point and encodes it again with Append. No state is
 * kept between calls.
 */
#include "engine/platform/Utf8.h"

namespace Engine {
namespace {

// Length of the well-formed sequence starting at data[0], or the length of its maximal
// ill-formed part as a negative number (at least -1).
int WellFormedLength(const std::uint8_t* data, std::size_t size) {
    // Reads data[0] unchecked, so size must be at least 1; the loops here call it only while bytes
    // remain.
    const std::uint8_t b = data[0];
    if (b < 0x80) return 1;
    int length;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;   // no overlong forms
        if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        // The negative result counts the bytes that were still acceptable, so the caller resumes
        // at the offending byte. E2 82 at the end of the text gives -2, while E2 28 gives -1 and
        // 28 is then read as a character of its own.
        if (static_cast<std::size_t>(k) >= size) return -k;
        const std::uint8_t c = data[k];
        if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return -k;
    }
    return length;
}

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

std::size_t Utf8::SequenceLength(std::string_view text, std::size_t i) {
    const int n = WellFormedLength(Bytes(text) + i, text.size() - i);
    // Any malformed part counts as 1 here, whatever its length, which lets MapLetters tell it from
    // a multi-byte sequence.
    return n > 0 ? static_cast<std::size_t>(n) : 1;
}

bool Utf8::IsValidSlow(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    // Skips eight ASCII bytes at a time. Everything before the word that stops the loop is ASCII,
    // so i still stands at the start of a sequence for the scan below.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < size) {
        const int n = WellFormedLength(data + i, size - i);
        if (n < 0) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    // A replacement takes three bytes and may stand for a single bad one, so the result can
    // outgrow the input; the extra 8 covers a few of these.
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const int n = WellFormedLength(Bytes(text) + i, text.size() - i);
        if (n > 0) {
            out.append(text.substr(i, static_cast<std::size_t>(n)));
            i += static_cast<std::size_t>(n);
        } else {
            out += "\xEF\xBF\xBD";
            // n is at least 1 in size, so the loop always moves forward.
            i += static_cast<std::size_t>(-n);
        }
    }
    return out;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int n = WellFormedLength(Bytes(text) + i, text.size() - i);
        if (n < 0) {
            out.push_back(U'\uFFFD');
            i += static_cast<std::size_t>(-n);
            continue;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte keeps only its payload bits, then each following byte adds six. E2 82 AC
        // gives 0x02, then 0x82, then 0x20AC.
        char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The size of cp picks the number of bytes. 0x20AC takes the three-byte branch and becomes E2 82
// AC.
void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

// Counts a malformed part as one, because Decode yields one U+FFFD for it.
int Utf8::Length(std::string_view text) { return static_cast<int>(Decode(text).size()); }

char32_t Utf8::ToLower(char32_t cp) {
    // In these blocks a capital and its small letter are neighbours; the ranges below differ in
    // whether the capital is even (0x100, 0x101) or odd (0x139, 0x13A).
    const auto pairEvenUpper = [cp] { return (cp % 2 == 0) ? cp + 1 : cp; };
    const auto pairOddUpper = [cp] { return (cp % 2 == 1) ? cp + 1 : cp; };
    if (cp < 0x80) return (cp >= U'A' && cp <= U'Z') ? cp + 32 : cp;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no case.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    // The gaps between these ranges matter: 0x130, 0x131, 0x138 and 0x149 do not follow the
    // even-odd pairing.
    if ((cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return pairEvenUpper();
    if (cp == 0x130) return U'i';
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return pairOddUpper();
    if (cp == 0x178) return 0xFF;
    if (cp == 0x1A0 || cp == 0x1AF) return cp + 1;  // the horned O and U
    if ((cp >= 0x1E00 && cp <= 0x1E95) || (cp >= 0x1EA0 && cp <= 0x1EFF)) return pairEvenUpper();
    // 0x3A2 is unassigned, so it must not be shifted.
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32;
    if (cp == 0x386) return 0x3AC;
    // The accented Greek capitals lie at other distances from their small forms: 0x388 + 37 is
    // 0x3AD, and 0x38E + 63 below is 0x3CD.
    if (cp >= 0x388 && cp <= 0x38A) return cp + 37;
    if (cp == 0x38C) return 0x3CC;
    if (cp == 0x38E || cp == 0x38F) return cp + 63;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    return cp;
}

std::string Utf8::ToLower(std::string_view text) { return MapLetters(text, &Utf8::ToLower); }

char32_t Utf8::ToUpper(char32_t cp) {
    const auto inRange = [cp](char32_t low, char32_t high) { return cp >= low && cp <= high; };
    const bool odd = cp % 2 == 1;
    if (cp < 0x80) return (cp >= U'a' && cp <= U'z') ? cp - 32 : cp;
    if (inRange(0xE0, 0xFE) && cp != 0xF7) return cp - 32;
    if (cp == 0xFF) return 0x178;
    // Only the odd member of a pair moves, so a capital in the same range falls through unchanged.
    if (odd &&
        (inRange(0x101, 0x12F) || inRange(0x133, 0x137) || inRange(0x14B, 0x177) || inRange(0x1E01, 0x1E95) || inRange(0x1EA1, 0x1EFF)))
        return cp - 1;
    if (!odd && (inRange(0x13A, 0x148) || inRange(0x17A, 0x17E))) return cp - 1;
    if (cp == 0x1A1 || cp == 0x1B0) return cp - 1;  // the horned o and u
    // 0x3C2, the final sigma, stays as it is, since 32 below it lies the unassigned 0x3A2.
    if (inRange(0x3B1, 0x3CB) && cp != 0x3C2) return cp - 32;
    if (cp == 0x3AC) return 0x386;
    if (inRange(0x3AD, 0x3AF)) return cp - 37;
    if (cp == 0x3CC) return 0x38C;
    if (cp == 0x3CD || cp == 0x3CE) return cp - 63;
    if (inRange(0x430, 0x44F)) return cp - 32;
    if (inRange(0x450, 0x45F)) return cp - 80;
    return cp;
}

std::string Utf8::ToUpper(std::string_view text) { return MapLetters(text, &Utf8::ToUpper); }

// The result may differ in byte length from the input: lower-casing 0x130 turns two bytes into the
// single byte of i.
std::string Utf8::MapLetters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            // The cast back to char loses nothing, because both maps keep ASCII within ASCII.
            out += static_cast<char>(map(static_cast<char32_t>(text[i])));
        } else if (n == 1) {
            out += text[i];  // a malformed byte is kept as it is
        } else {
            // The slice holds exactly one well-formed sequence, so Decode returns one code point
            // and [0] exists.
            Append(out, map(Decode(text.substr(i, n))[0]));
        }
        i += n;
    }
    return out;
}

}  // namespace Engine
