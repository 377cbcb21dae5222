/*
 * Fixes how objects and arrays keep their cells and what a typed read does when a cell is absent,
 * null or of another kind. Plain containers are filled with Put and Add calls and read strictly,
 * while the Lite ones come from NewFromJsonData and convert numbers within limits. Objects are
 * addressed by key and arrays by index, and the two differ in places, such as in what counts as
 * null. Which error type is thrown matters as much as the values, since callers can tell the cases
 * apart by it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "netformat/NetFormat.h"

using namespace TQNetwork::Entities::Data;
using namespace TQNetwork::Exceptions;

TEST(NWObject, PuttingAKeyAgainKeepsItsPlaceAndTakesTheNewValue) {
    NWObject o;
    o.PutInt("a", 1);
    o.PutInt("b", 2);
    o.PutInt("a", 3);
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.GetInt("a"), 3);
    EXPECT_EQ(o.Size(), 2);
    o.RemoveElement("a");
    // Removing a key that is not there does nothing and raises no error.
    o.RemoveElement("missing");
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"b"}));
}

TEST(NWObject, ManyKeysStayInOrderAndFindable) {
    NWObject o;
    for (int i = 0; i < 100; ++i) o.PutInt("k" + std::to_string(i), i);
    o.PutInt("k5", -5);
    // Removing the first entry moves all later ones forward by one place, so the lookups of "k5"
    // and "k99" below check that the keys still lead to the right cells.
    o.RemoveElement("k0");
    EXPECT_EQ(o.Size(), 99);
    EXPECT_EQ(o.GetKeys().front(), "k1");
    EXPECT_EQ(o.GetInt("k5"), -5);
    EXPECT_EQ(o.GetInt("k99"), 99);
    EXPECT_FALSE(o.ContainsKey("k0"));
}

TEST(NWObject, AbsentKeysReadAsZeroOrNothing) {
    NWObject o;
    // Scalars read as zero or false, strings and arrays as an empty optional, and nested objects
    // as a null pointer. GetData and GetByte_Array have no such fallback and throw, each with its
    // own error type.
    EXPECT_EQ(o.GetInt("x"), 0);
    EXPECT_FALSE(o.GetBool("x"));
    EXPECT_EQ(o.GetDouble("x"), 0.0);
    EXPECT_FALSE(o.GetUtfString("x").has_value());
    EXPECT_FALSE(o.GetIntArray("x").has_value());
    EXPECT_EQ(o.GetNWObject("x"), nullptr);
    EXPECT_TRUE(o.IsNull("x"));
    EXPECT_THROW(o.GetData("x"), KeyNotFoundError);
    EXPECT_THROW(o.GetByte_Array("x"), MissingValueError);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(o.GetClass("x")));
}

TEST(NWObject, StrictReadsRefuseOtherKinds) {
    NWObject o;
    o.PutLong("long", 5);
    o.PutULong("ulong", 5);
    o.PutInt("int", 5);
    o.PutByte("byte", 5);
    o.PutNWObject("object", NWObject::NewInstance());
    o.PutNWArray("array", NWArray::NewInstance());
    EXPECT_THROW(o.GetInt("long"), TypeMismatchError);
    EXPECT_THROW(o.GetLong("ulong"), TypeMismatchError);
    // Even a widening that could lose nothing is refused: the INT 5 cannot be read as a long. The
    // value is small throughout so that the kind alone decides.
    EXPECT_THROW(o.GetLong("int"), TypeMismatchError);
    EXPECT_THROW(o.GetSByte("byte"), TypeMismatchError);
    EXPECT_THROW(o.GetNWArray("object"), TypeMismatchError);
    EXPECT_THROW(o.GetIntArray("array"), TypeMismatchError);
    EXPECT_THROW(o.GetUtfString("int"), TypeMismatchError);
    EXPECT_EQ(o.GetLong("long"), 5);
    EXPECT_EQ(o.GetULong("ulong"), 5u);
}

TEST(NWObject, TextAndUtfStringReadEachOther) {
    NWObject o;
    o.PutText("t", "long text");
    o.PutUtfString("u", "short");
    EXPECT_EQ(o.GetUtfString("t"), "long text");
    EXPECT_EQ(o.GetText("u"), "short");
}

TEST(NWObject, NullCellsReadAsMissing) {
    NWObject o;
    o.PutNull("n");
    // This cell has the code of a string but no value. An object reports it as null all the same.
    o.Put("empty string", NWDataWrapper(NWDataType::UTF_STRING));
    EXPECT_TRUE(o.IsNull("n"));
    // A null cell is not the same as an absent key: GetInt gives 0 for a key that is missing but
    // throws for one that is present and null.
    EXPECT_THROW(o.GetInt("n"), MissingValueError);
    EXPECT_FALSE(o.GetUtfString("n").has_value());
    EXPECT_TRUE(o.IsNull("empty string"));
    EXPECT_TRUE(o.ContainsKey("n"));
}

TEST(NWObject, NestedValuesAreSharedWithTheCaller) {
    NWObject o;
    auto inner = NWObject::NewInstance();
    o.PutNWObject("inner", inner);
    // The change comes after the Put and is still seen, because the object holds a pointer to the
    // caller's nested object and not a copy.
    inner->PutInt("late", 9);
    EXPECT_EQ(o.GetNWObject("inner")->GetInt("late"), 9);
    o.PutByte_Array("raw", {1, 2, 3});
    EXPECT_EQ(o.GetByte_Array("raw"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(o.GetByteArray("raw")->Length(), 3);
}

TEST(NWArray, IndexesOutsideTheArrayFail) {
    NWArray a;
    a.AddInt(1);
    a.AddInt(2);
    a.AddInt(3);
    EXPECT_THROW(a.GetInt(3), IndexOutOfRangeError);
    EXPECT_THROW(a.GetInt(-1), IndexOutOfRangeError);
    // Index 3 equals the size, and removing there returns an empty value and changes nothing,
    // whereas GetInt(3) throws. A negative index throws in both.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(a.RemoveElementAt(3)));
    EXPECT_EQ(a.Size(), 3);
    EXPECT_THROW(a.RemoveElementAt(-1), IndexOutOfRangeError);
    EXPECT_EQ(std::get<std::int32_t>(a.RemoveElementAt(0)), 1);
    EXPECT_EQ(a.GetInt(0), 2);
}

TEST(NWArray, IsNullLooksOnlyAtTheCode) {
    NWArray a;
    a.Add(NWDataWrapper(NWDataType::UTF_STRING));
    a.AddNull();
    // An array goes by the kind code alone, so a string cell without a value is not null here,
    // although reading it gives nothing.
    EXPECT_FALSE(a.IsNull(0));
    EXPECT_TRUE(a.IsNull(1));
    EXPECT_FALSE(a.GetUtfString(0).has_value());
    EXPECT_THROW(a.GetInt(1), MissingValueError);

    // The same cell in an object counts as null, so the two IsNull methods are not
    // interchangeable.
    NWObject o;
    o.Put("s", NWDataWrapper(NWDataType::UTF_STRING));
    EXPECT_TRUE(o.IsNull("s"));
}

TEST(NWArray, ContainsComparesValuesOfTheSameKind) {
    NWArray longs;
    longs.AddLong(5);
    // The type of the argument picks the kind to compare: the cell holds a 64-bit 5, so a 32-bit 5
    // does not match.
    EXPECT_FALSE(longs.Contains(std::int32_t{5}));
    EXPECT_TRUE(longs.Contains(std::int64_t{5}));
    NWArray mixed;
    mixed.AddInt(5);
    mixed.AddNull();
    mixed.AddDouble(std::nan(""));
    mixed.AddUtfString("x");
    EXPECT_TRUE(mixed.Contains(std::int32_t{5}));
    EXPECT_TRUE(mixed.Contains(NWValue()));
    // NaN is unequal to itself under ==, so finding it needs a comparison that treats two NaNs as
    // the same.
    EXPECT_TRUE(mixed.Contains(std::nan("")));
    EXPECT_TRUE(mixed.Contains(std::string("x")));
    try {
        mixed.Contains(NWObject::NewInstance());
        FAIL() << "no error";
    } catch (const NWError& e) {
        EXPECT_STREQ(e.what(), "INWArray and INWObject are not supported by this method.");
    }
    EXPECT_THROW(mixed.Contains(NWArray::NewInstance()), NWError);
}

TEST(NWArray, EnumeratorWalksTheLiveCells) {
    NWArray a;
    a.AddInt(1);
    a.AddUtfString("two");
    NWArrayEnumerator e = a.GetEnumerator();
    // The enumerator starts before the first cell, so MoveNext has to be called before Current.
    EXPECT_THROW(e.Current(), InvalidOperationError);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(std::get<std::int32_t>(e.Current()), 1);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(std::get<std::string>(e.Current()), "two");
    EXPECT_FALSE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    EXPECT_THROW(e.Current(), InvalidOperationError);
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    ASSERT_TRUE(e.MoveNext());
    // The cursor stands on index 1 when both cells go. Removing from the back keeps index 0 valid
    // for the second call. In this state it is Current, not MoveNext, that reports the change.
    a.RemoveElementAt(1);
    a.RemoveElementAt(0);
    EXPECT_TRUE(e.MoveNext());  // the cursor is past the shrunk array
    EXPECT_THROW(e.Current(), IndexOutOfRangeError);
}

TEST(NWArray, CopyToCopiesTheCellsFromAPosition) {
    NWArray a;
    a.AddInt(1);
    a.AddBool(true);
    std::vector<NWDataWrapper> target(3, NWDataWrapper(NWDataType::NULL_VALUE));
    // Two cells from position 1 just fill the three places; from position 2 they would need a
    // fourth, so that copy throws.
    a.CopyTo(target, 1);
    EXPECT_EQ(target[1].Type(), 4);
    EXPECT_EQ(target[2].Type(), 1);
    EXPECT_THROW(a.CopyTo(target, 2), IndexOutOfRangeError);
}

TEST(NWObjectLite, NarrowReadsConvertJsonNumbers) {
    const auto o = NWObject::NewFromJsonData(R"({"neg": -1, "big": 300, "one": 1, "half": 1.5, "seven": 7,
                                                 "short": -32768, "wide": 40000, "l": 3000000000})");
    // -1 is taken as its low eight bits, 255, while 300 fits neither the signed nor the unsigned
    // byte range and overflows.
    EXPECT_EQ(o->GetByte("neg"), 255);
    EXPECT_THROW(o->GetByte("big"), NumericOverflowError);
    // The text 1 made an INT, which GetFloat refuses. 1.5 made a DOUBLE, which it narrows.
    EXPECT_THROW(o->GetFloat("one"), TypeMismatchError);
    EXPECT_EQ(o->GetFloat("half"), 1.5f);
    EXPECT_EQ(o->GetLong("seven"), 7);
    EXPECT_EQ(o->GetLong("l"), 3000000000LL);
    // GetLong on a Lite object throws for an absent key, whereas the plain object returns 0, and
    // so does GetByte on the Lite one.
    EXPECT_THROW(o->GetLong("absent"), KeyNotFoundError);
    EXPECT_EQ(NWObject().GetLong("absent"), 0);
    EXPECT_EQ(o->GetShort("short"), -32768);
    EXPECT_THROW(o->GetShort("wide"), NumericOverflowError);
    EXPECT_EQ(o->GetByte("absent"), 0);
}

TEST(NWObjectLite, ArrayReadsBuildPlainArraysFromNestedArrays) {
    const auto o = NWObject::NewFromJsonData(
        R"({"ints": [1, -2], "longs": [1, 5000000000], "doubles": [0.5, 2.5], "bools": [true, false],
            "names": ["a", "b"], "shorts": [65537], "mixed": [1, 5000000000]})");
    EXPECT_EQ(o->GetIntArray("ints"), (std::vector<std::int32_t>{1, -2}));
    // The elements are an INT and a LONG, and both are accepted as longs. GetIntArray on the same
    // mix throws, because 5000000000 is a LONG.
    EXPECT_EQ(o->GetLongArray("longs"), (std::vector<std::int64_t>{1, 5000000000LL}));
    EXPECT_EQ(o->GetDoubleArray("doubles"), (std::vector<double>{0.5, 2.5}));
    EXPECT_EQ(o->GetFloatArray("doubles"), (std::vector<float>{0.5f, 2.5f}));
    EXPECT_EQ(o->GetBoolArray("bools"), (std::vector<bool>{true, false}));
    EXPECT_EQ(o->GetUtfStringArray("names"), (std::vector<std::string>{"a", "b"}));
    // 65537 is 0x10001, whose low 16 bits are 1. Elements are cut without an error, unlike the
    // single GetShort, which throws for 40000.
    EXPECT_EQ(o->GetShortArray("shorts"), (std::vector<std::int16_t>{1}));  // cut to 16 bits
    EXPECT_THROW(o->GetIntArray("mixed"), TypeMismatchError);
    EXPECT_FALSE(o->GetIntArray("absent").has_value());
    EXPECT_THROW(o->GetByteArray("ints"), NotSupportedError);
    EXPECT_THROW(o->GetByte_Array("ints"), NotSupportedError);
    try {
        o->GetClass("ints");
        FAIL() << "no error";
    } catch (const NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "NWObjectLite doesn't support class serialization");
    }

    // The array version follows the same rules by index: -1 reads as the byte 255, and 7 widens to
    // a long.
    const auto a = NWArray::NewFromJsonData(R"([[1, 2], -1, 7, 2.5])");
    EXPECT_EQ(a->GetIntArray(0), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(a->GetByte(1), 255);
    EXPECT_EQ(a->GetLong(2), 7);
    EXPECT_EQ(a->GetFloat(3), 2.5f);
    try {
        a->GetByteArray(0);
        FAIL() << "no error";
    } catch (const NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "NWArrayLite doesn't support ByteArray transmission");
    }
}

TEST(NWValidationError, KeepsItsMessageAndErrors) {
    const NWValidationError e("invalid room", {"no owner", "no track"});
    // The message stands alone in what(); the separate errors are not joined to it and have to be
    // read through Errors().
    EXPECT_STREQ(e.what(), "invalid room");
    EXPECT_EQ(e.Errors(), (std::vector<std::string>{"no owner", "no track"}));
}
