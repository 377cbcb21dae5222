/*
 * Checks how a backend request ages and how a backend reply is unpacked. The request tests step
 * frames and call UpdateRequest by hand after each one, because a started request notices its
 * timeout through that call. The response tests go from the envelope through FromReply to the data
 * bytes, which DataText and ParseData turn into text or typed values. Those work on plain values
 * and need no engine fixture.
 */
#include <gtest/gtest.h>

#include "backend/connection/WSBaseRequest.h"
#include "backend/connection/WSBaseResponse.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using Engine::Json;

using WSBaseRequestTest = EngineTest;

TEST_F(WSBaseRequestTest, UnsentRequestStaysReadyAndNeverTimesOut) {
    WSBaseRequest req("getServer");
    int calls = 0;
    req.OnFailed = [&](int) { ++calls; };
    // At 60 frames a second this is 20 s, twice the timeout, so a clock that ran before Start
    // would show up here.
    for (int i = 0; i < 1200; ++i) {
        Frames(1);
        req.UpdateRequest();
    }
    EXPECT_TRUE(req.IsReady());
    EXPECT_EQ(calls, 0);
}

TEST_F(WSBaseRequestTest, SentRequestTimesOutOnceAfterTenUnscaledSeconds) {
    // Scaled time stands still at zero, so the timeout below has to come from unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    WSBaseRequest req("getServer");
    std::vector<int> codes;
    req.OnFailed = [&](int code) { codes.push_back(code); };
    req.Start();
    EXPECT_EQ(req.State(), WSBaseRequest::RequestState::Waiting);
    EXPECT_FLOAT_EQ(req.Timeout(), 10.0f);
    // Adding 0.5 rounds to the nearest frame: 9.95 s gives 597 frames and the later 0.1 s gives 6
    // more, together 603 frames or 10.05 s, just past the limit.
    const auto age = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Frames(1);
            req.UpdateRequest();
        }
    };
    age(9.95);
    EXPECT_TRUE(codes.empty());
    age(0.1);
    EXPECT_EQ(codes, std::vector<int>{4});
    EXPECT_TRUE(req.IsTimeOut());
    EXPECT_TRUE(req.IsDone());
    age(20);
    EXPECT_EQ(codes, std::vector<int>{4});
    req.Reset();
    EXPECT_TRUE(req.IsReady());
}

TEST_F(WSBaseRequestTest, TimeOutWithoutCallbackOnlyChangesTheState) {
    WSBaseRequest req("getServer");
    req.Start();
    for (int i = 0; i < 700; ++i) {
        Frames(1);
        req.UpdateRequest();
    }
    EXPECT_TRUE(req.IsTimeOut());
}

TEST(WSBaseResponse, ReadsTheEnvelopeWithBinaryBase64OrJsonData) {
    const auto r1 = WSBaseResponse::FromReply({{"result", true}, {"errorCode", 0}, {"data", Json::binary({'{', '}'})}});
    ASSERT_TRUE(r1);
    EXPECT_TRUE(r1->IsSuccess());
    EXPECT_EQ(r1->data, "{}");
    // Text data arrives as base64, and for a refused request its decoded form is the error
    // message.
    const auto r2 = WSBaseResponse::FromReply({{"result", false}, {"errorCode", 101}, {"data", "bm90IGVub3VnaA=="}});
    ASSERT_TRUE(r2);
    EXPECT_FALSE(r2->IsSuccess());
    EXPECT_EQ(r2->GetErrorCode(), 101);
    EXPECT_EQ(r2->GetErrorMessage(), "not enough");
    const auto r3 = WSBaseResponse::FromReply({{"result", true}, {"data", {{"a", 1}}}});
    ASSERT_TRUE(r3);
    EXPECT_EQ(r3->ParseData<JObject>()["a"], 1);
    const auto r4 = WSBaseResponse::FromReply({{"result", true}});
    ASSERT_TRUE(r4);
    EXPECT_EQ(r4->data, "");
    // The envelope must be an object with a boolean result; the last two lack that key or hold it
    // as text.
    for (const Json& bad : {Json(), Json("x"), Json::array(), Json{{"errorCode", 1}}, Json{{"result", "true"}}})
        EXPECT_FALSE(WSBaseResponse::FromReply(bad)) << bad.dump();
}

TEST(WSBaseResponse, ByteOrderMarkSelectsTheEncoding) {
    WSBaseResponse r;
    r.data = "\xEF\xBB\xBF{\"a\":1}";
    EXPECT_EQ(r.ParseData<Json>(), Json({{"a", 1}}));
    // The explicit length keeps the embedded zero bytes, and the digit 2 is written \x32 because a
    // plain 2 after \0 would be read as part of the octal escape.
    r.data = std::string("\xFF\xFE{\0\"\0a\0\"\0:\0\x32\0}\0", 16);
    EXPECT_EQ(r.DataText(), "{\"a\":2}");
    r.data = std::string("\xFE\xFF\0\"\xD8\x3D\xDE\x00\0\"", 10);  // "😀" in UTF-16BE
    EXPECT_EQ(r.ParseData<Json>(), Json("\xF0\x9F\x98\x80"));
}

TEST(WSBaseResponse, ParseDataRefusesTheWrongKind) {
    WSBaseResponse r;
    r.data = "[]";
    EXPECT_EQ(r.ParseData<JArray>().value, Json::array());
    EXPECT_THROW(r.ParseData<JObject>(), WSParseError);
    EXPECT_THROW(r.ParseData<bool>(), WSParseError);
    r.data = "true";
    EXPECT_TRUE(r.ParseData<bool>());
    r.data = "{\"a\":";
    EXPECT_THROW(r.ParseData<Json>(), WSParseError);
    r.data = R"([{"itemId":1}])";
    // The text parses as JSON, so the failure comes from converting an object to int and has the
    // JSON library's exception type.
    EXPECT_THROW(r.ParseData<std::vector<int>>(), Json::exception);
}
