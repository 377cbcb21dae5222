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
    const char* text = R"({"zeta":1,"alpha":[true,null],"mid":{"b":"x","a":2.5}})";
    const auto doc = ParseJson(text, "test");
    ASSERT_TRUE(doc);
    EXPECT_EQ(DumpJson(*doc), text);
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    const Json value = std::string("bad \xff byte");
    EXPECT_NO_THROW(DumpJson(value));
}

TEST(Json, GetFallsBackOnMissingOrMistypedValues) {
    const Json doc = Json::parse(R"({"int":5,"neg":-3,"big":10000000000,"float":2.5,"text":"hi","flag":true,"obj":{}})");
    EXPECT_EQ(JsonGet(doc, "int", 0), 5);
    EXPECT_EQ(JsonGet(doc, "neg", 0), -3);
    EXPECT_EQ(JsonGet(doc, "missing", 9), 9);
    EXPECT_EQ(JsonGet(doc, "float", 9), 9);
    EXPECT_EQ(JsonGet(doc, "text", 9), 9);
    EXPECT_EQ(JsonGet(doc, "flag", 9), 9);
    EXPECT_EQ(JsonGet(doc, "big", 9), 9);
    EXPECT_EQ(JsonGet<std::int64_t>(doc, "big", 9), 10000000000);
    EXPECT_EQ(JsonGet<unsigned>(doc, "neg", 9u), 9u);
    EXPECT_EQ(JsonGet(doc, "float", 0.0), 2.5);
    EXPECT_EQ(JsonGet(doc, "int", 0.0f), 5.0f);
    EXPECT_EQ(JsonGet(doc, "text", 0.0f), 0.0f);
    EXPECT_EQ(JsonGet(doc, "text", "none"), "hi");
    EXPECT_EQ(JsonGet(doc, "int", "none"), "none");
    EXPECT_EQ(JsonGet(doc, "flag", false), true);
    EXPECT_EQ(JsonGet(doc, "int", false), false);
    EXPECT_EQ(JsonGet(doc, "obj", Json()), Json::object());
    EXPECT_EQ(JsonGet(Json::array({1, 2}), "int", 4), 4);
    EXPECT_EQ(JsonGet(Json(), "int", 4), 4);
}

}  // namespace
}  // namespace Engine
