/*
 * Exercises ByteArray, the growable buffer beneath the codec, from single reads and writes to
 * compression. Writes append at the end while reads advance a separate position, so many tests
 * check Position and Length alongside the content. Failure tests also check what state the buffer
 * is left in. The limit on inflated size is static and shared by all buffers, so the tests that
 * concern it run in the InflateLimit fixture, which restores it afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "netformat/NetFormat.h"
#include "tests/netformat/TestBytes.h"

using namespace TQNetwork::Entities::Data;
using namespace TQNetwork::Exceptions;
using namespace NetFormatTests;

namespace {

// The write step is a callable, so that calls with different parameter types fit in one table and
// each runs on a fresh buffer.
struct WriteCase {
    const char* name;
    std::function<void(ByteArray&)> write;
    const char* bytes;
};

// Restores the inflate limit whatever a test sets.
class InflateLimit : public ::testing::Test {
protected:
    // gtest calls this even after a failed assertion, so a lowered limit can't leak into the tests
    // that follow.
    void TearDown() override { ByteArray::SetMaxUncompressedSize(saved); }
    // Read when the fixture is constructed, which happens anew for each test and before its body
    // can change the limit.
    const std::int32_t saved = ByteArray::MaxUncompressedSize();
};

}  // namespace

TEST(ByteArray, WritesNumbersAndStringsBigEndian) {
    // String lengths count bytes, not characters: the single letter C3 A9 is written with the
    // length 00 02. WriteUTF uses a 16-bit length and WriteText a 32-bit one.
    const WriteCase cases[] = {
        {"int 1", [](ByteArray& b) { b.WriteInt(1); }, "00 00 00 01"},
        {"float 1.0", [](ByteArray& b) { b.WriteFloat(1.0f); }, "3F 80 00 00"},
        {"short -2", [](ByteArray& b) { b.WriteShort(-2); }, "FF FE"},
        {"ushort max", [](ByteArray& b) { b.WriteUShort(65535); }, "FF FF"},
        {"uint", [](ByteArray& b) { b.WriteUInt(0x01020304u); }, "01 02 03 04"},
        {"long -2", [](ByteArray& b) { b.WriteLong(-2); }, "FF FF FF FF FF FF FF FE"},
        {"ulong max", [](ByteArray& b) { b.WriteULong(std::numeric_limits<std::uint64_t>::max()); }, "FF FF FF FF FF FF FF FF"},
        {"double -2", [](ByteArray& b) { b.WriteDouble(-2.0); }, "C0 00 00 00 00 00 00 00"},
        {"bools and bytes",
         [](ByteArray& b) {
             b.WriteBool(true);
             b.WriteBool(false);
             b.WriteSByte(-1);
             // The enumerator goes out as its type byte, 14 in hex.
             b.WriteByte(NWDataType::TEXT);
         },
         "01 00 FF 14"},
        {"utf abc", [](ByteArray& b) { b.WriteUTF("abc"); }, "00 03 61 62 63"},
        {"utf empty", [](ByteArray& b) { b.WriteUTF(""); }, "00 00"},
        {"utf two-byte letter", [](ByteArray& b) { b.WriteUTF("\xC3\xA9"); }, "00 02 C3 A9"},
        {"text abc", [](ByteArray& b) { b.WriteText("abc"); }, "00 00 00 03 61 62 63"},
        {"bytes from offset",
         [](ByteArray& b) {
             // Takes two bytes starting at index 1, which gives 02 03.
             b.WriteBytes(Bytes({1, 2, 3, 4}), 1, 2);
         },
         "02 03"},
    };
    for (const WriteCase& c : cases) {
        ByteArray buffer;
        c.write(buffer);
        EXPECT_EQ(Hex(buffer.Bytes()), c.bytes) << c.name;
        // Writing doesn't move the read position, so a buffer can be read from the start straight
        // after it was filled.
        EXPECT_EQ(buffer.Position(), 0) << c.name;
    }
}

TEST(ByteArray, ReadsBackWhatItWrote) {
    ByteArray b;
    b.WriteBool(true);
    b.WriteSByte(-5);
    b.WriteShort(-300);
    b.WriteUShort(60000);
    b.WriteInt(-70000);
    b.WriteUInt(4000000000u);
    b.WriteLong(std::numeric_limits<std::int64_t>::min());
    b.WriteULong(std::numeric_limits<std::uint64_t>::max());
    b.WriteFloat(-1.5f);
    b.WriteDouble(3.25);
    b.WriteUTF("h\xC3\xA9llo");
    b.WriteText(std::string(70000, 'x'));
    // The buffer stores no type marks, so the reads must follow the order and widths of the writes
    // exactly. One wrong width would shift everything after it.
    EXPECT_TRUE(b.ReadBool());
    EXPECT_EQ(b.ReadSByte(), -5);
    EXPECT_EQ(b.ReadShort(), -300);
    EXPECT_EQ(b.ReadUShort(), 60000);
    EXPECT_EQ(b.ReadInt(), -70000);
    EXPECT_EQ(b.ReadUInt(), 4000000000u);
    EXPECT_EQ(b.ReadLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(b.ReadULong(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(b.ReadFloat(), -1.5f);
    EXPECT_EQ(b.ReadDouble(), 3.25);
    EXPECT_EQ(b.ReadUTF(), "h\xC3\xA9llo");
    EXPECT_EQ(b.ReadText(), std::string(70000, 'x'));
    EXPECT_EQ(b.BytesAvailable(), 0);
}

TEST(ByteArray, WriteUtfTakesAtMost65535Bytes) {
    ByteArray b;
    b.WriteUTF(std::string(65535, 'a'));
    // Two length bytes and 65535 letters make 65537.
    EXPECT_EQ(b.Length(), 65537);
    try {
        b.WriteUTF(std::string(65536, 'a'));
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "String length cannot be greater than 65535 bytes!");
    }
    // The refused string must not leave even its length bytes behind.
    EXPECT_EQ(b.Length(), 65537);
}

TEST(ByteArray, WritesAppendWhateverThePositionAndReadsGoOn) {
    ByteArray b;
    b.WriteInt(7);
    b.WriteInt(8);
    EXPECT_EQ(b.ReadInt(), 7);
    // The position is 4 at this point, but the two bytes go to the end, taking the length from 8
    // to 10. The next ReadInt still finds the 8.
    b.WriteShort(-2);
    EXPECT_EQ(b.Length(), 10);
    EXPECT_EQ(b.ReadInt(), 8);
    EXPECT_EQ(b.ReadShort(), -2);
}

TEST(ByteArray, ReadsPastTheEndFail) {
    ByteArray bools = Buffer({2});
    // A bool is true for the byte 1; here 2 reads as false, as it does in the codec.
    EXPECT_FALSE(bools.ReadBool());
    EXPECT_THROW(bools.ReadByte(), IndexOutOfRangeError);
    EXPECT_EQ(bools.Position(), 2);  // a single-byte read has moved on when it fails

    ByteArray three = Buffer({0, 0, 1});
    EXPECT_THROW(three.ReadInt(), IndexOutOfRangeError);
    // A read of several bytes checks the remaining length first, so three bytes stay unread when
    // four are asked for. The single-byte read above behaves differently.
    EXPECT_EQ(three.Position(), 0);
    EXPECT_THROW(three.ReadBytes(-1), IndexOutOfRangeError);

    // The length announces nine bytes and one follows.
    ByteArray longString = Buffer({0, 9, 'a'});
    EXPECT_THROW(longString.ReadUTF(), IndexOutOfRangeError);
    ByteArray negativeText = Buffer({0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(negativeText.ReadText(), IndexOutOfRangeError);
}

TEST(ByteArray, MalformedUtf8ReadsAsReplacementCharacters) {
    // C3 opens a two-byte sequence, but "b" can't continue it, so C3 becomes one replacement
    // character and "b" is kept. A0 may not follow ED in UTF-8, so those two bytes are replaced
    // one by one.
    ByteArray b = Buffer({0, 5, 'a', 0xC3, 'b', 0xED, 0xA0});
    EXPECT_EQ(b.ReadUTF(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
    // A long text is checked whole, not only at its ends.
    ByteArray l = Buffer({0,    41,  'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a',
                          0xFF, 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a'});
    EXPECT_EQ(l.ReadUTF(), std::string(20, 'a') + "\xEF\xBF\xBD" + std::string(20, 'a'));
}

TEST(ByteArray, BytesAvailableIsZeroOutsideTheContent) {
    ByteArray b = Buffer({1, 2, 3});
    // Positions outside the content are accepted as they are. The result must then be 0, not the
    // difference 3 - 5 = -2.
    b.SetPosition(5);
    EXPECT_EQ(b.BytesAvailable(), 0);
    b.SetPosition(-1);
    EXPECT_EQ(b.BytesAvailable(), 0);
    b.SetPosition(1);
    EXPECT_EQ(b.BytesAvailable(), 2);
}

TEST(ByteArray, CompressThenUncompressGivesTheContentBack) {
    ByteArray b;
    // Seven different strings repeat over 100 writes, which gives deflate enough repetition for
    // the length check below.
    for (int i = 0; i < 100; ++i) b.WriteUTF("lap " + std::to_string(i % 7));
    const std::vector<std::uint8_t> plain = b.Bytes();
    // Set to a nonzero value so that the reset by Compress can be seen.
    b.SetPosition(3);
    b.Compress();
    EXPECT_TRUE(b.Compressed());
    EXPECT_EQ(b.Position(), 0);
    EXPECT_LT(b.Length(), static_cast<std::int32_t>(plain.size()));
    try {
        b.Compress();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Buffer is already compressed");
    }
    // Copied before b is inflated again, because Compress and Uncompress replace the content in
    // place.
    const std::vector<std::uint8_t> packed = b.Bytes();

    ByteArray received(packed, true);
    EXPECT_EQ(received.Bytes(), plain);
    EXPECT_FALSE(received.Compressed());

    b.Uncompress();
    EXPECT_EQ(b.Bytes(), plain);
    EXPECT_EQ(b.Position(), 0);
    EXPECT_FALSE(b.Compressed());
}

TEST(ByteArray, CompressedBufferOnlyTakesRawBytes) {
    ByteArray b;
    b.WriteInt(42);
    b.Compress();
    const std::int32_t length = b.Length();
    try {
        b.ReadInt();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Only raw bytes can be read from a compressed array.");
    }
    try {
        b.WriteUTF("x");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Only raw bytes can be written to a compressed array. Call Uncompress first.");
    }
    EXPECT_THROW(b.WriteBool(true), std::runtime_error);
    EXPECT_EQ(b.Length(), length);
    // Raw reads and single-byte writes stay allowed in the compressed state, since packed bytes
    // still have to be moved around. Typed calls throw and leave the length alone.
    EXPECT_EQ(b.ReadBytes(length), b.Bytes());
    b.WriteByte(7);
    EXPECT_EQ(b.Length(), length + 1);
}

TEST_F(InflateLimit, UncompressStopsAtTheLimitAndKeepsTheBuffer) {
    ByteArray::SetMaxUncompressedSize(1000);
    // Exactly at the limit, which is still accepted; the next buffer is one byte larger.
    ByteArray exact(std::vector<std::uint8_t>(1000, 0));
    exact.Compress();
    exact.Uncompress();
    EXPECT_EQ(exact.Length(), 1000);

    ByteArray bomb(std::vector<std::uint8_t>(1001, 0));
    bomb.Compress();
    const std::vector<std::uint8_t> packed = bomb.Bytes();
    EXPECT_THROW(bomb.Uncompress(), NWCodecError);
    // A refused inflate must keep both the packed bytes and the compressed flag, so the buffer can
    // be used as before.
    EXPECT_EQ(bomb.Bytes(), packed);
    EXPECT_TRUE(bomb.Compressed());
    // The constructor that inflates received data obeys the same limit.
    EXPECT_THROW(ByteArray(packed, true), NWCodecError);
}

TEST_F(InflateLimit, DefaultLimitIsFourMebibytes) {
    EXPECT_EQ(ByteArray::MaxUncompressedSize(), 4 * 1024 * 1024);
    // One byte over the limit, all zeros. Deflate shrinks such a run about a thousandfold, so a
    // few kibibytes of input are enough to reach the limit.
    ByteArray bomb(std::vector<std::uint8_t>(4 * 1024 * 1024 + 1, 0));
    bomb.Compress();
    EXPECT_LT(bomb.Length(), 8 * 1024);
    EXPECT_THROW(bomb.Uncompress(), NWCodecError);
}

TEST(ByteArray, BadDeflateFailsAndLeavesTheBuffer) {
    const std::vector<std::vector<std::uint8_t>> bad = {
        Bytes({0xFF, 0xFF, 0xFF}),  // reserved block type
        Bytes({0x4B, 0x4C}),        // a valid start that ends early
    };
    for (const auto& bytes : bad) {
        ByteArray b(bytes);
        // Moved off zero so that a reset of the position during the failed inflate would show.
        b.SetPosition(1);
        EXPECT_THROW(b.Uncompress(), NWCodecError) << Hex(bytes);
        EXPECT_EQ(b.Bytes(), bytes);
        EXPECT_EQ(b.Position(), 1);
    }
}
