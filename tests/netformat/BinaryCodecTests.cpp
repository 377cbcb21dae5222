/*
 * Checks the binary form of NWObject and NWArray in both directions: hand-written bytes are
 * compared with what ToBinary produces, and byte strings, well formed or damaged, are fed to
 * NewFromBinaryData. EveryTypeCases supplies the table of cells and expected bytes that two of the
 * tests share, while WithValue and NestedArrays build input for the decoder. ObjectError and
 * ArrayError turn a failed decode into its message, so the error tests can compare strings.
 * LapRecord, registered as "Lap" before the tests run, lets class records travel through the codec
 * and back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "netformat/NetFormat.h"
#include "tests/netformat/TestBytes.h"

using namespace TQNetwork::Entities::Data;
using namespace TQNetwork::Exceptions;
using namespace TQNetwork::Protocol::Serialization;
using namespace NetFormatTests;

namespace {

// A record type that opts in to class records.
struct LapRecord final : SerializableNWType {
    std::int32_t n = 0;
    std::string driver;
    NWFieldValue::List splits;
    NWFieldValue::Map tags;
    // Another record inside this one, so a round trip also covers a CLASS value nested in the
    // fields of a CLASS value.
    std::shared_ptr<SerializableNWType> previous;

    // Must equal the name given to RegisterNWType below. This text is what gets written under
    // "$C", and decoding looks the type up by it.
    std::string TypeName() const override { return "Lap"; }
    // Leaves out empty members, so a plain Lap(7) encodes to a field list with the single entry
    // "n". The CLASS row of EveryTypeCases depends on that: its "$F" array has the count 00 01.
    std::vector<std::pair<std::string, NWFieldValue>> GetFields() const override {
        std::vector<std::pair<std::string, NWFieldValue>> fields = {{"n", n}};
        if (!driver.empty()) fields.emplace_back("driver", driver);
        if (!splits.empty()) fields.emplace_back("splits", splits);
        if (!tags.empty()) fields.emplace_back("tags", tags);
        if (previous) fields.emplace_back("previous", previous);
        return fields;
    }
    // Takes a value when both the name and the held type match. Anything else is ignored without
    // an error and the member keeps its default, so a field left out by GetFields comes back
    // empty.
    void SetField(std::string_view name, const NWFieldValue& value) override {
        if (name == "n" && value.Get<std::int32_t>()) n = *value.Get<std::int32_t>();
        if (name == "driver" && value.Get<std::string>()) driver = *value.Get<std::string>();
        if (name == "splits" && value.Get<NWFieldValue::List>()) splits = *value.Get<NWFieldValue::List>();
        if (name == "tags" && value.Get<NWFieldValue::Map>()) tags = *value.Get<NWFieldValue::Map>();
        if (name == "previous" && value.Get<std::shared_ptr<SerializableNWType>>())
            previous = *value.Get<std::shared_ptr<SerializableNWType>>();
    }
};
// The variable exists to make the registration run during static initialisation, before gtest
// starts a test. Without it, decoding a "Lap" record would find no such type.
const bool lapRegistered = RegisterNWType<LapRecord>("Lap");

std::shared_ptr<LapRecord> Lap(std::int32_t n) {
    auto lap = std::make_shared<LapRecord>();
    lap->n = n;
    return lap;
}

// One row of the golden table. valueBytes starts with the type byte and has to be spelled as Hex
// prints it, in upper-case pairs with single spaces, because the tests compare text.
struct GoldenCase {
    const char* name;
    NWDataWrapper cell;
    const char* valueBytes;  // after the key "k"
};

// The error a decode of `bytes` raises, or "" when it succeeds.
template <typename Decode>
std::string DecodeError(const std::vector<std::uint8_t>& bytes, Decode decode) {
    // Declared const and compared with the input after a failure, so each error case also proves
    // that a failed decode leaves the content and the read position as they were. An exception of
    // a type unrelated to NWCodecError passes through and fails the calling test.
    const ByteArray buffer(bytes);
    try {
        decode(buffer);
    } catch (const NWCodecError& e) {
        EXPECT_EQ(buffer.Bytes(), bytes);
        EXPECT_EQ(buffer.Position(), 0);
        return e.what();
    }
    // Success and an empty message look the same to the caller, so tests that don't pin the
    // wording ask for a result other than "".
    return "";
}

std::string ObjectError(const std::vector<std::uint8_t>& bytes) { return DecodeError(bytes, NWObject::NewFromBinaryData); }
std::string ArrayError(const std::vector<std::uint8_t>& bytes) { return DecodeError(bytes, NWArray::NewFromBinaryData); }

// An object with one key "a" whose value bytes follow.
std::vector<std::uint8_t> WithValue(std::initializer_list<int> value) {
    // The prefix is the object code 12, the entry count 00 01, the key length 00 01 and the key
    // itself. WithValue({0x04, 0x00, 0x00}) therefore describes an INT cell that ends after two of
    // its four bytes.
    std::vector<std::uint8_t> bytes = Bytes({0x12, 0x00, 0x01, 0x00, 0x01, 'a'});
    for (const int b : value) bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}

// `levels` arrays nested in each other.
std::vector<std::uint8_t> NestedArrays(int levels) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < levels; ++i) {
        // A level is the array code and a 16-bit count, which is 1 while another level follows and
        // 0 for the innermost. Two levels give 11 00 01 11 00 00.
        bytes.insert(bytes.end(), {0x11, 0x00, static_cast<std::uint8_t>(i + 1 < levels ? 1 : 0)});
    }
    return bytes;
}

// One cell of every type code with the bytes it encodes to.
std::vector<GoldenCase> EveryTypeCases() {
    // Containers are held by shared pointer, so both are filled here before the table takes them.
    auto nested = NWArray::NewInstance();
    nested->AddInt(1);
    auto inner = NWObject::NewInstance();
    inner->PutBool("b", false);
    // Rows run through the type bytes 00 to 1C. Most arrays and UTF_STRING have a 16-bit count,
    // but BYTE_ARRAY and TEXT have a 32-bit one. CLASS has no type byte of its own in the output:
    // it becomes an object (12) of two keys, "$C" with the string "Lap" and "$F" with an array of
    // field objects. In the one field object, "N" holds the name "n" and "V" the INT 7. That is
    // why 13 is absent from the expected bytes.
    return {
        {"NULL", {NWDataType::NULL_VALUE}, "00"},
        {"BOOL", {NWDataType::BOOL, true}, "01 01"},
        {"BYTE", {NWDataType::BYTE, std::uint8_t{200}}, "02 C8"},
        {"SHORT", {NWDataType::SHORT, std::int16_t{-2}}, "03 FF FE"},
        {"INT", {NWDataType::INT, 1}, "04 00 00 00 01"},
        {"LONG", {NWDataType::LONG, std::int64_t{-1}}, "05 FF FF FF FF FF FF FF FF"},
        {"FLOAT", {NWDataType::FLOAT, 1.0f}, "06 3F 80 00 00"},
        {"DOUBLE", {NWDataType::DOUBLE, 1.0}, "07 3F F0 00 00 00 00 00 00"},
        {"UTF_STRING", {NWDataType::UTF_STRING, std::string("abc")}, "08 00 03 61 62 63"},
        {"BOOL_ARRAY", {NWDataType::BOOL_ARRAY, std::vector<bool>{true, false}}, "09 00 02 01 00"},
        {"BYTE_ARRAY", {NWDataType::BYTE_ARRAY, std::make_shared<ByteArray>(Bytes({1, 2}))}, "0A 00 00 00 02 01 02"},
        {"SHORT_ARRAY", {NWDataType::SHORT_ARRAY, std::vector<std::int16_t>{1, -1}}, "0B 00 02 00 01 FF FF"},
        {"INT_ARRAY", {NWDataType::INT_ARRAY, std::vector<std::int32_t>{1}}, "0C 00 01 00 00 00 01"},
        {"LONG_ARRAY", {NWDataType::LONG_ARRAY, std::vector<std::int64_t>{2}}, "0D 00 01 00 00 00 00 00 00 00 02"},
        {"FLOAT_ARRAY", {NWDataType::FLOAT_ARRAY, std::vector<float>{1.0f}}, "0E 00 01 3F 80 00 00"},
        {"DOUBLE_ARRAY", {NWDataType::DOUBLE_ARRAY, std::vector<double>{-2.0}}, "0F 00 01 C0 00 00 00 00 00 00 00"},
        {"UTF_STRING_ARRAY", {NWDataType::UTF_STRING_ARRAY, std::vector<std::string>{"a", ""}}, "10 00 02 00 01 61 00 00"},
        {"NW_ARRAY", {NWDataType::NW_ARRAY, nested}, "11 00 01 04 00 00 00 01"},
        {"NW_OBJECT", {NWDataType::NW_OBJECT, inner}, "12 00 01 00 01 62 01 00"},
        {"CLASS",
         {NWDataType::CLASS, std::shared_ptr<SerializableNWType>(Lap(7))},
         "12 00 02 00 02 24 43 08 00 03 4C 61 70 00 02 24 46 11 00 01 12 00 02 00 01 4E 08 00 01 6E 00 01 56 04 00 00 00 07"},
        {"TEXT", {NWDataType::TEXT, std::string("abc")}, "14 00 00 00 03 61 62 63"},
        {"SBYTE", {NWDataType::SBYTE, std::int8_t{-1}}, "15 FF"},
        {"USHORT", {NWDataType::USHORT, std::uint16_t{65535}}, "16 FF FF"},
        {"UINT", {NWDataType::UINT, std::uint32_t{4000000000u}}, "17 EE 6B 28 00"},
        {"ULONG", {NWDataType::ULONG, std::numeric_limits<std::uint64_t>::max()}, "18 FF FF FF FF FF FF FF FF"},
        {"SBYTE_ARRAY", {NWDataType::SBYTE_ARRAY, std::vector<std::int8_t>{-1, 1}}, "19 00 02 FF 01"},
        {"USHORT_ARRAY", {NWDataType::USHORT_ARRAY, std::vector<std::uint16_t>{65535}}, "1A 00 01 FF FF"},
        {"UINT_ARRAY", {NWDataType::UINT_ARRAY, std::vector<std::uint32_t>{1}}, "1B 00 01 00 00 00 01"},
        {"ULONG_ARRAY", {NWDataType::ULONG_ARRAY, std::vector<std::uint64_t>{1}}, "1C 00 01 00 00 00 00 00 00 00 01"},
    };
}

}  // namespace

TEST(BinaryCodec, GoldenBytesOfObjects) {
    EXPECT_EQ(Hex(NWObject().ToBinary().Bytes()), "12 00 00");
    NWObject one;
    one.PutInt("a", 1);
    // Read as 12 for an object, 00 01 for one entry, 00 01 61 for the key "a", then 04 and the
    // big-endian value 1.
    EXPECT_EQ(Hex(one.ToBinary().Bytes()), "12 00 01 00 01 61 04 00 00 00 01");
    EXPECT_EQ(Hex(NWArray().ToBinary().Bytes()), "11 00 00");
    const auto empty = NWObject::NewFromBinaryData(Buffer({0x12, 0x00, 0x00}));
    EXPECT_EQ(empty->Size(), 0);
}

TEST(BinaryCodec, EveryTypeCodeEncodesToItsBytesAndDecodesBack) {
    const std::vector<GoldenCase> cases = EveryTypeCases();
    for (const GoldenCase& c : cases) {
        NWObject o;
        o.Put("k", c.cell);
        const ByteArray encoded = o.ToBinary();
        // The fixed part is an object with one entry whose key is "k" (6B); the row's own bytes
        // follow it.
        EXPECT_EQ(Hex(encoded.Bytes()), std::string("12 00 01 00 01 6B ") + c.valueBytes) << c.name;

        const auto decoded = NWObject::NewFromBinaryData(encoded);
        const NWDataWrapper& cell = decoded->GetData("k");
        // For the CLASS row this shows that an object holding "$C" and "$F" is turned back into a
        // class value, although its type byte on the wire is that of NW_OBJECT.
        EXPECT_EQ(cell.Type(), c.cell.Type()) << c.name;
        // Depends on the order of the alternatives in NWValue. Those from shared_ptr<ByteArray>
        // onwards are skipped, because comparing pointers compares addresses, and a decoded value
        // is a new allocation. A pointer type placed earlier in the variant would make this
        // comparison fail.
        if (cell.Data().index() < NWValue(std::shared_ptr<ByteArray>()).index()) {
            EXPECT_EQ(cell.Data(), c.cell.Data()) << c.name;  // values held by value compare directly
        }
        // Covers the rows skipped above as well: if the decoded cell encodes to the same bytes,
        // its nested content survived.
        EXPECT_EQ(decoded->ToBinary().Bytes(), encoded.Bytes()) << c.name;
    }
}

TEST(BinaryCodec, ObjectsAndArraysOfEveryTypeEncodeToTheirCellsBytesInOrder) {
    // Short keys and one too long to be kept inline; over 256 bytes in all.
    const std::string keys[] = {"", "k", "carID", std::string(30, 'x')};
    const std::vector<GoldenCase> cases = EveryTypeCases();
    // Writes the count as a zero high byte and a low byte, which holds while the table has fewer
    // than 256 rows. The 29 rows give "00 1D".
    const std::string count = Hex(Bytes({0, static_cast<int>(cases.size())}));
    NWObject object;
    NWArray array;
    std::string objectBytes = "12 " + count, arrayBytes = "11 " + count;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The row number makes the keys unique, so no Put replaces an earlier cell and the
        // object's count stays equal to the array's. Row 4 uses the empty prefix again and becomes
        // "4", while row 3 is thirty x's and "3", 31 bytes long.
        const std::string key = keys[i % std::size(keys)] + std::to_string(i);
        object.Put(key, cases[i].cell);
        array.Add(cases[i].cell);
        std::vector<std::uint8_t> keyBytes = Bytes({0, static_cast<int>(key.size())});
        keyBytes.insert(keyBytes.end(), key.begin(), key.end());
        objectBytes.append(" ").append(Hex(keyBytes)).append(" ").append(cases[i].valueBytes);
        arrayBytes.append(" ").append(cases[i].valueBytes);
    }
    EXPECT_EQ(Hex(object.ToBinary().Bytes()), objectBytes);
    EXPECT_EQ(Hex(array.ToBinary().Bytes()), arrayBytes);
}

TEST(BinaryCodec, ArraysCarryTypeBytesPerElement) {
    NWArray a;
    a.AddNull();
    a.AddULong(std::numeric_limits<std::uint64_t>::max());
    a.AddText("x");
    const ByteArray encoded = a.ToBinary();
    // Elements follow the count with no keys between them: 00 is the null, 18 starts the eight
    // bytes of the ULong, and 14 starts the text with its 32-bit length 1.
    EXPECT_EQ(Hex(encoded.Bytes()), "11 00 03 00 18 FF FF FF FF FF FF FF FF 14 00 00 00 01 78");
    const auto decoded = NWArray::NewFromBinaryData(encoded);
    EXPECT_TRUE(decoded->IsNull(0));
    EXPECT_EQ(decoded->GetULong(1), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(decoded->GetText(2), "x");
}

TEST(BinaryCodec, DecodingReadsWireFormsAsTheyStand) {
    // The byte 02 in a BOOL cell decodes as false, so a nonzero byte is not enough to make it
    // true.
    EXPECT_FALSE(NWObject::NewFromBinaryData(ByteArray(WithValue({0x01, 0x02})))->GetBool("a"));
    EXPECT_EQ(NWObject::NewFromBinaryData(ByteArray(WithValue({0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})))->GetLong("a"), -1);
    // bytes after the object are not read
    EXPECT_EQ(NWObject::NewFromBinaryData(Buffer({0x12, 0x00, 0x00, 0xFF, 0xFF}))->Size(), 0);
    // a repeated key keeps its first place and takes the later value
    const auto repeated = NWObject::NewFromBinaryData(Buffer(
        {0x12, 0x00, 0x03, 0x00, 0x01, 'a', 0x04, 0, 0, 0, 1, 0x00, 0x01, 'b', 0x04, 0, 0, 0, 2, 0x00, 0x01, 'a', 0x04, 0, 0, 0, 3}));
    // Three entries on the wire become two keys: "a" is stored as 1, "b" as 2, then the second "a"
    // overwrites the first value with 3 without moving to the end.
    EXPECT_EQ(repeated->GetKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(repeated->GetInt("a"), 3);
    // a key of malformed UTF-8 decodes with a replacement character
    const auto odd = NWObject::NewFromBinaryData(Buffer({0x12, 0x00, 0x01, 0x00, 0x01, 0xFF, 0x00}));
    // FF can't occur in UTF-8, and EF BF BD is the encoding of the replacement character U+FFFD.
    // The key must be looked up in its repaired form.
    EXPECT_TRUE(odd->ContainsKey("\xEF\xBF\xBD"));
}

TEST(BinaryCodec, LargeObjectsKeepFirstPlacesAndLastValuesOfRepeatedKeys) {
    // 40 entries, the 36th repeating "k3" and the 40th repeating "k20": both are found through the
    // key index that large objects use.
    std::vector<std::uint8_t> bytes = Bytes({0x12, 0x00, 40});
    // Appends an entry with an INT value. Key length and value are written into a single low byte,
    // so both must stay below 256; the largest value used is 201.
    const auto entry = [&bytes](const std::string& key, int value) {
        bytes.insert(bytes.end(), {0x00, static_cast<std::uint8_t>(key.size())});
        bytes.insert(bytes.end(), key.begin(), key.end());
        bytes.insert(bytes.end(), {0x04, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(value)});
    };
    for (int i = 0; i < 40; ++i) {
        if (i == 35)
            entry("k3", 200);
        else if (i == 39)
            entry("k20", 201);
        else
            entry("k" + std::to_string(i), i);
    }
    const auto o = NWObject::NewFromBinaryData(ByteArray(bytes));
    // The two repeated keys add no entries of their own, which leaves 40 - 2 = 38.
    ASSERT_EQ(o->Size(), 38);
    EXPECT_EQ(o->GetKeys()[3], "k3");
    EXPECT_EQ(o->GetInt("k3"), 200);
    EXPECT_EQ(o->GetInt("k20"), 201);
    // Entry 39 was written as "k20", so "k38" is the last new key. It sits at position 37, not 38,
    // because "k35" was replaced by the repeat of "k3".
    EXPECT_EQ(o->GetKeys().back(), "k38");
    for (int i = 0; i < 39; ++i) {
        // Keys 3 and 20 hold the later values checked above, and "k35" was not written at all.
        if (i != 3 && i != 20 && i != 35) {
            EXPECT_EQ(o->GetInt("k" + std::to_string(i)), i) << i;
        }
    }

    // The copy needs a working key lookup of its own. Writing through it must find the existing
    // "k38" instead of adding a 39th entry, and the original must still read 38 afterwards.
    NWObject copy = *o;
    copy.PutInt("k38", -1);
    EXPECT_EQ(copy.GetInt("k38"), -1);
    EXPECT_EQ(copy.Size(), 38);
    EXPECT_EQ(o->GetInt("k38"), 38);
}

TEST(BinaryCodec, DecodingErrorsNameWhatIsWrong) {
    // Counts are signed, which is where the negative sizes come from: FF FE as a 16-bit count is
    // -2, and a byte array's FF FF FF FF as a 32-bit one is -1. The type byte 13 is refused as a
    // cell because class values travel as objects.
    const struct {
        std::vector<std::uint8_t> bytes;
        bool asArray;
        const char* message;
    } cases[] = {
        {Bytes({0x12, 0x00}), false, "Can't decode an NWObject. Byte data is insufficient. Size: 2 byte(s)"},
        {Bytes({0x11, 0x00}), true, "Can't decode an NWArray. Byte data is insufficient. Size: 2 byte(s)"},
        {Bytes({0x11, 0x00, 0x00}), false, "Invalid NWDataType. Expected: NW_OBJECT, found: 17"},
        {Bytes({0x12, 0x00, 0x00}), true, "Invalid NWDataType. Expected: NW_ARRAY, found: NW_OBJECT"},
        {Bytes({0x1D, 0x00, 0x00}), true, "Invalid NWDataType. Expected: NW_ARRAY, found: 29"},
        {Bytes({0x12, 0xFF, 0xFF}), false, "Can't decode NWObject. Size is negative: -1"},
        {Bytes({0x11, 0xFF, 0xFF}), true, "Can't decode NWArray. Size is negative: -1"},
        {WithValue({0x0C, 0xFF, 0xFE}), false, "Array negative size: -2"},
        {WithValue({0x0A, 0xFF, 0xFF, 0xFF, 0xFF}), false, "Array negative size: -1"},
        {WithValue({0x13}), false, "Unknow NWDataType ID: CLASS"},
        {WithValue({0x1D}), false, "Unknow NWDataType ID: 29"},
        {WithValue({0xFF}), false, "Unknow NWDataType ID: 255"},
    };
    // The whole message is compared, so a change of wording in the codec has to be repeated in the
    // table.
    for (const auto& c : cases) EXPECT_EQ(c.asArray ? ArrayError(c.bytes) : ObjectError(c.bytes), c.message) << Hex(c.bytes);
}

TEST(BinaryCodec, HostileLengthsAndCountsFailBeforeAllocating) {
    // Each row announces more than its bytes can hold. The 1000 strings, for example, would need
    // at least 2000 bytes for their lengths alone, and three are there; 32767 longs would need
    // 262136 bytes and have one.
    const std::vector<std::uint8_t> cases[] = {
        Bytes({0x12, 0x00, 0x01, 0xFF, 0xFF, 'a'}),                    // key longer than the data
        Bytes({0x12, 0x7F, 0xFF}),                                     // 32767 keys in no bytes
        Bytes({0x11, 0x7F, 0xFF, 0x00}),                               // 32767 elements in one byte
        WithValue({0x0D, 0x7F, 0xFF, 0x00}),                           // 32767 longs
        WithValue({0x10, 0x03, 0xE8, 0x00, 0x00, 0x00}),               // 1000 strings
        WithValue({0x08, 0xFF, 0xFF, 'x'}),                            // string
        WithValue({0x0A, 0x7F, 0xFF, 0xFF, 0xFF, 0x00}),               // byte array of 2 GiB
        WithValue({0x14, 0x7F, 0xFF, 0xFF, 0xFF, 0x00}),               // text of 2 GiB
        WithValue({0x14, 0xFF, 0xFF, 0xFF, 0xF0}),                     // text of negative length
        WithValue({0x04, 0x00, 0x00}),                                 // data ends inside an INT
        WithValue({0x12, 0x00}),                                       // data ends inside a count
        WithValue({}),                                                 // data ends before the type byte
        Bytes({0x12, 0x00, 0x01, 0x00, 0x01, 'a', 0x12, 0x00, 0x01}),  // nested object ends early
    };
    // The wording is left open here, since it depends on which check stops the decode. What
    // matters is that an NWCodecError is raised and the buffer stays unchanged.
    for (const auto& bytes : cases) EXPECT_NE(ObjectError(bytes), "") << Hex(bytes);
}

TEST(BinaryCodec, NestingIsBoundedAtSixtyFourLevels) {
    // The outermost array counts as the first level, so 64 is the deepest accepted input. Size is
    // 1 because the result holds the next array.
    EXPECT_EQ(NWArray::NewFromBinaryData(ByteArray(NestedArrays(64)))->Size(), 1);
    EXPECT_EQ(ArrayError(NestedArrays(65)), "Can't decode: nesting is deeper than 64 levels");
    // Far past the limit, where a decoder that recursed without a bound could use up the call
    // stack.
    EXPECT_NE(ArrayError(NestedArrays(20000)), "");

    // An object that holds itself cannot be encoded either.
    auto loop = NWObject::NewInstance();
    loop->PutNWObject("self", loop);
    EXPECT_THROW(loop->ToBinary(), NWCodecError);
    // The object owns itself through a shared pointer, so its reference count can't reach zero
    // until this entry is removed.
    loop->RemoveElement("self");
}

TEST(BinaryCodec, StringAndCountLimitsOfTheWire) {
    NWObject longest;
    // String and key lengths are unsigned 16-bit numbers, so 65535 bytes is the most either can
    // have. One byte more raises FormatError for a value and for a key alike.
    longest.PutUtfString(std::string(65535, 'k'), std::string(65535, 'v'));
    const auto back = NWObject::NewFromBinaryData(longest.ToBinary());
    EXPECT_EQ(back->GetUtfString(std::string(65535, 'k'))->size(), 65535u);

    NWObject tooLongValue;
    tooLongValue.PutUtfString("k", std::string(65536, 'v'));
    EXPECT_THROW(tooLongValue.ToBinary(), FormatError);
    NWObject tooLongKey;
    tooLongKey.PutInt(std::string(65536, 'k'), 1);
    EXPECT_THROW(tooLongKey.ToBinary(), FormatError);

    NWObject counts;
    // Element counts are signed, unlike string lengths, so the limit is 32767. The second put
    // replaces the array under the same key, and with 32768 elements the encode fails with a
    // different error type than an overlong string.
    counts.PutIntArray("ints", std::vector<std::int32_t>(32767, 7));
    EXPECT_EQ(NWObject::NewFromBinaryData(counts.ToBinary())->GetIntArray("ints")->size(), 32767u);
    counts.PutIntArray("ints", std::vector<std::int32_t>(32768, 7));
    EXPECT_THROW(counts.ToBinary(), NumericOverflowError);

    // The count of an NWArray has the same signed 16-bit limit as a typed array. Nulls keep the
    // elements to one byte each.
    auto elements = NWArray::NewInstance();
    for (int i = 0; i < 32767; ++i) elements->AddNull();
    EXPECT_EQ(NWArray::NewFromBinaryData(elements->ToBinary())->Size(), 32767);
    elements->AddNull();
    EXPECT_THROW(elements->ToBinary(), NumericOverflowError);
}

TEST(BinaryCodec, LongTextSurvivesDecodeAndReencode) {
    NWObject o;
    // 70000 bytes don't fit the 16-bit length of a UTF_STRING. The decoded cell must therefore
    // keep the TEXT code, or encoding it again would throw.
    o.PutText("t", std::string(70000, 'z'));
    const ByteArray encoded = o.ToBinary();
    const auto decoded = NWObject::NewFromBinaryData(encoded);
    EXPECT_EQ(decoded->GetData("t").Type(), static_cast<int>(NWDataType::TEXT));
    EXPECT_EQ(decoded->GetText("t")->size(), 70000u);
    // A TEXT cell can be read through the UTF string getter too, without being cut to 65535 bytes.
    EXPECT_EQ(decoded->GetUtfString("t")->size(), 70000u);
    EXPECT_EQ(decoded->ToBinary().Bytes(), encoded.Bytes());
}

TEST(BinaryCodec, EncodingRefusesCellsWhoseValueDoesNotFitTheCode) {
    // An empty message marks the rows that must fail with another error type. The INT row holds a
    // 64-bit value, the UTF_STRING row has no value, and the NW_OBJECT row holds a null pointer.
    const struct {
        NWDataWrapper cell;
        const char* message;  // "" when only the kind of error is checked
    } cases[] = {
        {{NWDataType::INT, std::int64_t{1}}, ""},
        {{NWDataType::UTF_STRING}, ""},
        {{NWDataType::NW_OBJECT, std::shared_ptr<NWObject>()}, ""},
        {{99, 1}, "Unrecognized type in NWObject serialization: 99"},
        {{NWDataType::CLASS, 5}, "Cannot serialize object: 5, type: int32 -- It doesn't implement the SerializableNWType interface"},
    };
    for (const auto& c : cases) {
        NWObject o;
        // A valid cell goes in first, so the failure comes after part of the object has been
        // encoded.
        o.PutInt("before", 1);
        o.Put("bad", c.cell);
        try {
            o.ToBinary();
            ADD_FAILURE() << "no error for code " << c.cell.Type();
        } catch (const NWCodecError& e) {
            // Reached for code 99 and for the CLASS cell holding 5. A row with an empty message
            // that ended up here would fail the comparison.
            EXPECT_STREQ(e.what(), c.message);
        } catch (const TypeMismatchError&) {
            EXPECT_EQ(c.cell.Type(), 4);
        } catch (const MissingValueError&) {
            EXPECT_TRUE(c.cell.Type() == 8 || c.cell.Type() == 18);
        }
        // A refused encode must leave the object with both of its cells.
        EXPECT_EQ(o.Size(), 2);
    }
}

TEST(BinaryCodec, CompressedBuffersDecodeOnlyOnceInflated) {
    NWObject o;
    o.PutUtfString("track", "harbour loop, harbour loop, harbour loop");
    ByteArray packed = o.ToBinary();
    packed.Compress();
    try {
        NWObject::NewFromBinaryData(packed);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Only raw bytes can be read from a compressed array.");
    }
    // Passing true marks the bytes as compressed, and the constructor inflates them, so the
    // decoder gets plain content.
    const auto received = NWObject::NewFromBinaryData(ByteArray(packed.Bytes(), true));
    EXPECT_EQ(received->GetUtfString("track"), o.GetUtfString("track"));
}

TEST(ClassRecords, RegisteredRecordsRoundTripWithNestedFields) {
    auto lap = Lap(3);
    lap->driver = "Mai";
    // Mixed types with a null at the end; the size check of 3 below shows that the null is kept as
    // an element.
    lap->splits = {std::int32_t{10}, std::string("s2"), NWFieldValue()};
    // The map keeps the order in which its pairs were given, and the check below finds "fuel" at
    // index 1. Sorting by key would put it first.
    lap->tags = {{"wet", true}, {"fuel", 0.5}};
    lap->previous = Lap(2);
    NWObject o;
    o.PutClass("lap", lap);
    const auto decoded = NWObject::NewFromBinaryData(o.ToBinary());
    EXPECT_EQ(decoded->GetData("lap").Type(), static_cast<int>(NWDataType::CLASS));
    const auto back = std::dynamic_pointer_cast<LapRecord>(std::get<std::shared_ptr<SerializableNWType>>(decoded->GetClass("lap")));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->n, 3);
    EXPECT_EQ(back->driver, "Mai");
    ASSERT_EQ(back->splits.size(), 3u);
    EXPECT_EQ(*back->splits[1].Get<std::string>(), "s2");
    ASSERT_EQ(back->tags.size(), 2u);
    EXPECT_EQ(back->tags[1].first, "fuel");
    EXPECT_EQ(*back->tags[1].second.Get<double>(), 0.5);
    const auto previous = std::dynamic_pointer_cast<LapRecord>(back->previous);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->n, 2);

    // The same conversion without bytes in between: Cs2NW builds the two-key object that the
    // encoder writes, and NW2Cs makes a record from it again.
    const auto& codec = DefaultNWDataSerializer::Instance();
    const auto record = codec.Cs2NW(lap);
    EXPECT_EQ(record->GetKeys(), (std::vector<std::string>{"$C", "$F"}));
    EXPECT_EQ(std::dynamic_pointer_cast<LapRecord>(codec.NW2Cs(*record))->n, 3);
}

TEST(ClassRecords, UnknownOrMalformedRecordsFail) {
    NWObject wrapper;
    auto record = NWObject::NewInstance();
    record->PutUtfString("$C", "No.Such");
    record->PutNWArray("$F", NWArray::NewInstance());
    // The wrapper shares the record, so the later changes to it show up the next time the wrapper
    // is encoded.
    wrapper.PutNWObject("r", record);
    const ByteArray bytes = wrapper.ToBinary();
    // The record was put in as a plain object, yet the keys "$C" and "$F" are enough for the
    // decoder to treat it as a class record and look up its type.
    EXPECT_EQ(ObjectError(bytes.Bytes()), "Cannot find type: No.Such");

    record->PutInt("$C", 1);
    EXPECT_NE(ObjectError(wrapper.ToBinary().Bytes()), "");
    // Restores a registered name so that the wrong type under "$F" is the one remaining reason to
    // fail.
    record->PutUtfString("$C", "Lap");
    record->PutInt("$F", 1);
    EXPECT_NE(ObjectError(wrapper.ToBinary().Bytes()), "");

    try {
        // An empty object has neither "$C" nor "$F", so there is no type to look up.
        DefaultNWDataSerializer::Instance().NW2Cs(NWObject());
        FAIL() << "no error";
    } catch (const NWCodecError& e) {
        EXPECT_STREQ(e.what(), "The NWObject passed does not represent any serialized class.");
    }
}
