/*
 * Checks reading, writing and lookup of JSON. ReadJson throws an error that tells bad text from
 * text nested too deeply, while ParseJson logs the failure under the given name and returns
 * nothing. DumpJson must keep the key order, and JsonGet must give the default instead of a
 * converted or cut value.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

TEST(Json, ParseFailureLogsWhatWasRead) {
    LogCapture log;
    EXPECT_EQ(ParseJson("{\"a\":", "garage.json"), std::nullopt);
    EXPECT_EQ(ParseJson("", "empty.json"), std::nullopt);
    EXPECT_TRUE(log.Has(LogLevel::Error, "garage.json"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "empty.json"));
}

TEST(Json, KeyOrderIsKeptThroughParseAndDump) {
    // The keys are not in alphabetical order at either level, so a container that sorts them would
    // change the dumped text.
    const char* text = R"({"zeta":1,"alpha":[true,null],"mid":{"b":"x","a":2.5}})";
    const auto doc = ParseJson(text, "test");
    ASSERT_TRUE(doc);
    EXPECT_EQ(DumpJson(*doc), text);
}

TEST(Json, ReadingBoundsTheNestingOfArraysAndObjects) {
    enum class Outcome { Reads, TooDeep, NotJson };
    struct Case {
        std::string text;
        int maxDepth;
        Outcome outcome;
    };
    // Gives n arrays inside one another, so the text is exactly n levels deep.
    const auto arrays = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    std::string objects = "1";
    // Wraps the number in five objects, which shows that objects count towards the limit just as
    // arrays do.
    for (int i = 0; i < 5; ++i) objects = "{\"k\":" + objects + "}";
    // The limit is inclusive: four levels pass a limit of 4 and five do not. A bare number has no
    // level at all. The 200000-level row must end at the limit instead of using stack for every
    // bracket.
    const Case cases[] = {
        {arrays(4), 4, Outcome::Reads},
        {arrays(5), 4, Outcome::TooDeep},
        {objects, 5, Outcome::Reads},
        {objects, 4, Outcome::TooDeep},
        {arrays(200000), 256, Outcome::TooDeep},
        {R"(["[[[[[",{"a":"{{{{"}])", 2, Outcome::Reads},  // brackets in strings do not count
        {"[1,2", 256, Outcome::NotJson},
        {"", 256, Outcome::NotJson},
        {"7", 1, Outcome::Reads},
    };
    for (const Case& c : cases) {
        // Keeps a failure message short for the row with 400000 brackets.
        const std::string shown = c.text.substr(0, 24);
        try {
            ReadJson(c.text, c.maxDepth);
            // Reached only when nothing was thrown, so it fails for the rows that expect an error.
            EXPECT_EQ(c.outcome, Outcome::Reads) << shown << " was read";
        } catch (const JsonReadError& e) {
            EXPECT_EQ(c.outcome, e.tooDeep ? Outcome::TooDeep : Outcome::NotJson) << shown << ": " << e.what();
        }
    }
    LogCapture log;
    EXPECT_EQ(ParseJson(arrays(200000), "deep.json"), std::nullopt);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Could not read deep.json: nested deeper than 256 levels"));
}

TEST(Json, ReadingGivesTheTreeOfTheStandardParseRepeatedKeysIncluded) {
    // The standard parse serves as the reference, so a repeated key must end up with the same
    // place and value there and here. The second text repeats a key in an object of ten distinct
    // keys, the first in small ones.
    for (const char* text : {R"({"b":1,"a":2,"b":3,"c":{"x":[1,{"y":null}],"x":false}})",
                             R"([{"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k3":"again","k9":9}])",
                             R"({"n":-5,"u":18446744073709551615,"f":2.5e-3,"s":"\u00e9\n","t":true,"e":{},"l":[]})"}) {
        EXPECT_EQ(DumpJson(ReadJson(text)), DumpJson(Json::parse(text))) << text;
    }
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    // The byte 0xff cannot occur in valid UTF-8.
    const Json value = std::string("bad \xff byte");
    EXPECT_NO_THROW(DumpJson(value));
}

TEST(Json, GetFallsBackOnMissingOrMistypedValues) {
    const Json doc = Json::parse(R"({"int":5,"neg":-3,"big":10000000000,"float":2.5,"text":"hi","flag":true,"obj":{}})");
    // The type of the default decides what is accepted. A fraction, a text or a flag is not turned
    // into an integer, and 10000000000 is refused for int but fits a 64-bit request. A whole
    // number is accepted as a float, yet never as a flag.
    EXPECT_EQ(JsonGet(doc, "int", 0), 5);
    EXPECT_EQ(JsonGet(doc, "neg", 0), -3);
    EXPECT_EQ(JsonGet(doc, "missing", 9), 9);
    EXPECT_EQ(JsonGet(doc, "float", 9), 9);
    EXPECT_EQ(JsonGet(doc, "text", 9), 9);
    EXPECT_EQ(JsonGet(doc, "flag", 9), 9);
    EXPECT_EQ(JsonGet(doc, "big", 9), 9);
    EXPECT_EQ(JsonGet<std::int64_t>(doc, "big", 9), 10000000000);
    // A negative number must not wrap round to a huge unsigned one.
    EXPECT_EQ(JsonGet<unsigned>(doc, "neg", 9u), 9u);
    EXPECT_EQ(JsonGet(doc, "float", 0.0), 2.5);
    EXPECT_EQ(JsonGet(doc, "int", 0.0f), 5.0f);
    EXPECT_EQ(JsonGet(doc, "text", 0.0f), 0.0f);
    EXPECT_EQ(JsonGet(doc, "text", "none"), "hi");
    EXPECT_EQ(JsonGet(doc, "int", "none"), "none");
    EXPECT_EQ(JsonGet(doc, "flag", false), true);
    EXPECT_EQ(JsonGet(doc, "int", false), false);
    EXPECT_EQ(JsonGet(doc, "obj", Json()), Json::object());
    // A document that is an array or null has no keys, so the lookup falls back instead of
    // throwing.
    EXPECT_EQ(JsonGet(Json::array({1, 2}), "int", 4), 4);
    EXPECT_EQ(JsonGet(Json(), "int", 4), 4);
}

}  // namespace
}  // namespace Engine
