/*
 * Checks the JSON reader, the JSON writer and the text dumps against exact kinds, values and error
 * messages. The reader tests parse literals with NewFromJsonData, then look at a cell's kind
 * through GetData and at its value through the typed getters. The writer and dump tests fill
 * containers with Put and Add calls and compare the whole output, so key order, separators and
 * whitespace are all fixed here. Every test builds its own objects, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "netformat/NetFormat.h"

using namespace TQNetwork::Entities::Data;
using namespace TQNetwork::Exceptions;
using namespace TQNetwork::Protocol::Serialization;

namespace {

// Nested(3) gives [[[]]]. From two levels up the outermost array holds exactly one element, which
// is why the depth test expects a Size of 1.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

}  // namespace

TEST(JsonReader, RoomJoinDataReadsWithTheBinaryGetters) {
    const auto o = NWObject::NewFromJsonData(R"({"external_ip": "10.0.0.5", "port": 7777})");
    EXPECT_EQ(o->GetUtfString("external_ip"), "10.0.0.5");
    EXPECT_EQ(o->GetInt("port"), 7777);
    // The cell is an INT, so this read relies on the widening of NWObjectLite; a plain NWObject
    // throws TypeMismatchError for the same call.
    EXPECT_EQ(o->GetLong("port"), 7777);
    EXPECT_NE(std::dynamic_pointer_cast<NWObjectLite>(o), nullptr);
}

TEST(JsonReader, NumbersTakeTheNarrowestKindTheirTextAllows) {
    // A fraction or an exponent makes a DOUBLE even when the value is whole, as in 1.0 and 1e3.
    // Other numbers are INT up to 2147483647, and 2147483648, one more, is already LONG.
    const struct {
        const char* json;
        NWDataType type;
    } cases[] = {
        {"7777", NWDataType::INT},        {"-2147483648", NWDataType::INT},  {"2147483648", NWDataType::LONG},
        {"3000000000", NWDataType::LONG}, {"-3000000000", NWDataType::LONG}, {"9223372036854775807", NWDataType::LONG},
        {"1.0", NWDataType::DOUBLE},      {"1e3", NWDataType::DOUBLE},       {"2E-1", NWDataType::DOUBLE},
        {"0", NWDataType::INT},
    };
    for (const auto& c : cases) {
        const auto o = NWObject::NewFromJsonData(std::string(R"({"v": )") + c.json + "}");
        EXPECT_EQ(o->GetData("v").Type(), static_cast<int>(c.type)) << c.json;
    }
    const auto o = NWObject::NewFromJsonData(R"({"big": 3000000000, "one": 1.0})");
    EXPECT_THROW(o->GetInt("big"), TypeMismatchError);
    EXPECT_EQ(o->GetLong("big"), 3000000000LL);
    EXPECT_EQ(o->GetFloat("one"), 1.0f);
    // The first and last lie one step outside the 64-bit signed range and the middle one is 2^64.
    // Whole numbers of that size are refused, not turned into a DOUBLE that would lose digits.
    for (const char* tooBig : {"9223372036854775808", "18446744073709551616", "-9223372036854775809"})
        EXPECT_THROW(NWObject::NewFromJsonData(std::string(R"({"v": )") + tooBig + "}"), TypeMismatchError) << tooBig;
}

TEST(JsonReader, MapsJsonValuesToCells) {
    const auto o = NWObject::NewFromJsonData(R"({"n": null, "t": true, "s": "x", "a": [], "o": {"k": 1}, "e": {}, "d": 1, "d": 2})");
    EXPECT_EQ(o->GetData("n").Type(), 0);
    EXPECT_TRUE(o->GetBool("t"));
    EXPECT_EQ(o->GetData("s").Type(), static_cast<int>(NWDataType::UTF_STRING));
    EXPECT_NE(std::dynamic_pointer_cast<NWArrayLite>(o->GetNWArray("a")), nullptr);
    EXPECT_EQ(o->GetNWArray("a")->Size(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<NWObjectLite>(o->GetNWObject("o")), nullptr);
    // An empty nested object becomes a null cell, while the empty array above stays an array of
    // size 0. At the top level {} still gives an object without keys.
    EXPECT_TRUE(o->IsNull("e"));
    EXPECT_EQ(o->GetNWObject("e"), nullptr);
    // The repeated "d" fills one entry, and the last value, 2, wins.
    EXPECT_EQ(o->GetKeys(), (std::vector<std::string>{"n", "t", "s", "a", "o", "e", "d"}));
    EXPECT_EQ(o->GetInt("d"), 2);
    EXPECT_EQ(NWObject::NewFromJsonData("{}")->Size(), 0);
    const auto a = NWArray::NewFromJsonData(R"([{}, {"k": 1}, "x"])");
    EXPECT_TRUE(a->IsNull(0));
    EXPECT_EQ(a->GetNWObject(1)->GetInt("k"), 1);
}

TEST(JsonReader, RefusesTextsThatAreNotAnObject) {
    try {
        NWObject::NewFromJsonData("{");
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        // Texts of fewer than two characters get this error of their own with the length in it;
        // longer bad texts raise FormatError.
        EXPECT_STREQ(e.what(), "Can't decode NWObject: JSON String is too short. Len: 1");
    }
    try {
        NWArray::NewFromJsonData("");
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Can't decode NWArray: JSON String is too short. Len: 0");
    }
    // In turn: a bare number, an array where an object is wanted, a missing value, text after the
    // end, a bare string, and a byte that cannot occur in UTF-8.
    for (const char* bad : {"12", "[1, 2]", R"({"a": })", R"({"a": 1} x)", R"("text")", "{\"a\": \"\xFF\"}"})
        EXPECT_THROW(NWObject::NewFromJsonData(bad), FormatError) << bad;
    EXPECT_THROW(NWArray::NewFromJsonData(R"({"a": 1})"), FormatError);
    // 64 levels is the deepest nesting accepted. The 100000 case would risk exhausting the stack
    // in a reader that recursed without a limit.
    EXPECT_EQ(NWArray::NewFromJsonData(Nested(64))->Size(), 1);
    EXPECT_THROW(NWArray::NewFromJsonData(Nested(65)), FormatError);
    EXPECT_THROW(NWArray::NewFromJsonData(Nested(100000)), FormatError);
}

TEST(JsonWriter, WritesKeysInOrderWithPlainValues) {
    NWObject o;
    o.PutInt("i", 1);
    o.PutFloat("f", 0.1f);
    o.PutUtfString("s", "x");
    o.PutNull("n");
    o.PutULong("u", std::numeric_limits<std::uint64_t>::max());
    o.PutIntArray("ints", {1, 2});
    o.PutByte_Array("raw", {0, 255});
    auto list = NWArray::NewInstance();
    list->AddBool(true);
    list->AddNWObject(NWObject::NewInstance());
    o.PutNWArray("list", list);
    // The float must print as 0.1, not as the digits of its widened double, and the largest
    // unsigned value must not pass through a signed type, where it would read -1.
    EXPECT_EQ(o.ToJson(), R"({"i":1,"f":0.1,"s":"x","n":null,"u":18446744073709551615,"ints":[1,2],"raw":[0,255],"list":[true,{}]})");
    EXPECT_EQ(list->ToJson(), "[true,{}]");
}

TEST(Dumps, RawAndIndentedDumpsOfAnObject) {
    NWObject o;
    o.PutInt("a", 1);
    o.PutUtfString("b", "x");
    EXPECT_EQ(o.GetDump(false), "{(INT) a: 1;(UTF_STRING) b: x}");
    EXPECT_EQ(o.GetDump(), "\n\t(INT) a: 1\n\t(UTF_STRING) b: x\n");
    EXPECT_EQ(NWObject().GetDump(false), "{}");
    EXPECT_EQ(NWObject().GetDump(true), "\n\t\n");
}

TEST(Dumps, ValueTextsByKind) {
    NWObject o;
    o.PutBool("on", true);
    o.PutFloat("f", 0.5f);
    o.PutNull("n");
    o.PutIntArray("ia", {1, 2});
    o.PutByte_Array("raw", {1, 255});
    o.PutSByte("sb", -3);
    auto list = NWArray::NewInstance();
    list->AddInt(1);
    list->AddNull();
    list->AddIntArray({3});
    list->AddUtfString("x");
    auto inner = NWObject::NewInstance();
    inner->PutBool("b", false);
    list->AddNWObject(inner);
    o.PutNWArray("list", list);
    // Array elements show their numeric code instead of a kind name, and an INT_ARRAY that prints
    // its values in an object shrinks to a label inside an array.
    EXPECT_EQ(o.GetDump(false),
              "{(BOOL) on: True;(FLOAT) f: 0.5;(NULL) n: ;(INT_ARRAY) ia: [1, 2];(BYTE_ARRAY) raw: [1, 255];(SBYTE) sb: -3;"
              "(NW_ARRAY) list: {(4) 1;(0) NULL;(12) [INT_ARRAY];(8) x;(18) {(BOOL) b: False}}}");
    EXPECT_EQ(o.GetDump(true), DefaultObjectDumpFormatter::PrettyPrintDump(o.GetDump(false)));
    EXPECT_EQ(list->GetDump(true), DefaultObjectDumpFormatter::PrettyPrintDump(list->GetDump(false)));
}

TEST(Dumps, InsideAnArrayOnlyTheArraysOfCodes9To16ShowALabel) {
    NWArray list;
    list.AddBoolArray({true});
    list.AddUtfStringArray({"a"});
    list.AddSByteArray({-1, 2});
    list.AddUShortArray({3});
    list.AddUIntArray({4});
    list.AddULongArray({5, 6});
    EXPECT_EQ(list.GetDump(false), "{(9) [BOOL_ARRAY];(16) [UTF_STRING_ARRAY];(25) [-1, 2];(26) [3];(27) [4];(28) [5, 6]}");
}

TEST(Dumps, BracesInsideStringsDoNotBreakTheIndentedDump) {
    NWObject open;
    open.PutUtfString("chat", "hi {");
    NWObject close;
    close.PutUtfString("chat", "bye }");
    EXPECT_EQ(open.GetDump(true), "\n\t(UTF_STRING) chat: hi {\n");
    EXPECT_EQ(close.GetDump(true), "\n\t(UTF_STRING) chat: bye }\n");
    try {
        // The formatter sees just the text, so the brace in "hi {" counts as an opening one and
        // the depth ends at 1 instead of 0.
        DefaultObjectDumpFormatter::PrettyPrintDump(open.GetDump(false));
        FAIL() << "no error";
    } catch (const NWError& e) {
        EXPECT_STREQ(e.what(), "DumpFormatter: the indentPos is not == 0. TOKENS ARE NOT BALANCED!");
    }
    try {
        // Here the brace in "bye }" brings the depth back to 0, and the real closing brace takes
        // it to -1.
        DefaultObjectDumpFormatter::PrettyPrintDump(close.GetDump(false));
        FAIL() << "no error";
    } catch (const NWError& e) {
        EXPECT_STREQ(e.what(), "DumpFormatter: the indentPos is negative. TOKENS ARE NOT BALANCED!");
    }
}

TEST(Dumps, HexDumpShowsBytesSixteenToALine) {
    NWObject one;
    one.PutUtfString("key", "Az~");
    // 14 bytes are 3 for the object's code and key count, 2 + 3 for the key, 1 for the kind and 2
    // + 3 for the string. The two missing bytes are padded in both columns.
    EXPECT_EQ(one.GetHexDump(), "Binary Size: 14\n12 00 01 00 03 6b 65 79 08 00 03 41 7a 7e       \t.....key...Az~  \n");
    NWObject two;
    two.PutInt("abcdefg", 1);
    // 3 + 2 + 7 + 1 + 4 = 17 bytes, so one byte spills onto a second line, whose 15 empty places
    // take 45 spaces in the hex column.
    EXPECT_EQ(two.GetHexDump(), "Binary Size: 17\n12 00 01 00 07 61 62 63 64 65 66 67 04 00 00 00 \t.....abcdefg....\n01 " +
                                    std::string(45, ' ') + "\t." + std::string(15, ' ') + "\n");
    NWObject big;
    big.PutUtfString("s", std::string(2000, 'x'));
    // 3 + 2 + 1 + 1 + 2 + 2000 = 2009 bytes, past the limit of 1024, so the size is still given
    // but no bytes are.
    EXPECT_EQ(big.GetHexDump(), "Binary Size: 2009\n** Data larger than max dump size of 1024. Data not displayed");
}
