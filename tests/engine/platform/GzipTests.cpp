/*
 * Checks gzip packing and unpacking in both directions: own streams must round-trip, streams from
 * another writer must unpack, and damaged or oversized ones must give an error. Decompress reports
 * through its result, so the tests look at Ok() before they trust the bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Gzip.h"

using Engine::Gzip;

namespace {

// Turns pairs of hex digits into bytes. Writing the bound as i + 1 < size keeps an empty text from
// wrapping around, and a lone last digit is dropped.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Long and repetitive, so it packs well and leaves enough compressed data to cut or damage in the
// middle.
std::string SampleText() {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "{\"slot\":" + std::to_string(i) + ",\"active\":true},";
    return text;
}

}  // namespace

TEST(Gzip, CompressedStreamsCarryAGzipHeaderAndRoundTrip) {
    std::string binary;
    // More than 64 KiB of values from 0 to 250, zero bytes included, so neither text handling nor
    // a 16-bit length would get through.
    for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) % 251));
    for (const std::string& bytes : {std::string(), std::string("Drivora"), SampleText(), binary}) {
        const std::string stream = Gzip::Compress(bytes);
        // A gzip member has a 10-byte header and an 8-byte trailer, so even empty input gives at
        // least 18 bytes.
        ASSERT_GE(stream.size(), 18u);
        // Magic, deflate, no flags, no time.
        EXPECT_EQ(stream.substr(0, 8), FromHex("1f8b080000000000"));
        const auto result = Gzip::Decompress(stream);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.bytes, bytes);
    }
    EXPECT_LT(Gzip::Compress(SampleText()).size(), SampleText().size() / 4);
}

TEST(Gzip, StreamsWrittenByOtherToolsUnpack) {
    struct Case {
        const char* hex;
        const char* text;
    };
    // Written by another gzip writer: plain, with a file name and a time, two concatenated members, empty.
    for (const Case& c :
         {Case{"1f8b08000000000002037329ca2ccb2f4a0400050e83d507000000", "Drivora"},
          Case{"1f8b080800f1536502ff427574746f6e496e47616d6500ab564a54b28a36d431d2318ead0500911a11870d000000", "{\"a\":[1,2,3]}"},
          Case{"1f8b08000000000002034b4c02006d48839e020000001f8b08000000000002034b4e0100da8fd64502000000", "abcd"},
          Case{"1f8b080000000000020303000000000000000000", ""}}) {
        const auto result = Gzip::Decompress(FromHex(c.hex));
        ASSERT_TRUE(result.Ok()) << c.hex << ": " << result.error;
        EXPECT_EQ(result.bytes, c.text);
    }
}

TEST(Gzip, DamagedStreamsAreRefusedWithAnError) {
    const std::string good = Gzip::Compress(SampleText());
    std::string badCrc = good;
    // The trailer is a four-byte CRC-32 followed by a four-byte length. The sixth byte from the
    // end belongs to the checksum and the last byte to the length, so each check is hit
    // separately.
    badCrc[badCrc.size() - 6] ^= 0x01;
    std::string badData = good;
    badData[good.size() / 2] ^= 0x5a;
    std::string badLength = good;
    badLength[badLength.size() - 1] ^= 0x01;
    const struct {
        const char* what;
        std::string stream;
    } cases[] = {
        {"empty", ""},
        {"plain text", "{\"a\":1}"},
        {"header only", good.substr(0, 10)},
        {"truncated data", good.substr(0, good.size() / 2)},
        {"no trailer", good.substr(0, good.size() - 8)},
        {"checksum", badCrc},
        {"length", badLength},
        {"data", badData},
        {"garbage after", good + "xyz"},
        {"bad second member", good + "\x1f\x8b\x09"},
        {"zlib stream", FromHex("789c4b4c4a0600024d0127")},
    };
    for (const auto& c : cases) {
        const auto result = Gzip::Decompress(c.stream);
        EXPECT_FALSE(result.Ok()) << c.what;
        // A failure must not hand out the part that was unpacked before the error was found.
        EXPECT_TRUE(result.bytes.empty()) << c.what;
    }
}

TEST(Gzip, AStreamThatUnpacksBeyondTheLimitIsRefused) {
    const std::string stream = Gzip::Compress(std::string(1 << 20, 'x'));
    // The limit applies to the unpacked size, as the stream itself is small. It is inclusive:
    // exactly 1 << 20 bytes pass a limit of 1 << 20.
    EXPECT_FALSE(Gzip::Decompress(stream, 1000).Ok());
    EXPECT_TRUE(Gzip::Decompress(stream, 1 << 20).Ok());
}
