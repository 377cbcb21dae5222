/*
 * Checks the Socket.IO packet codec in memory, with no server and no pumping. Text goes through
 * Decode, binary frames are put in place by FillAttachments, and Encode turns a packet back into
 * text plus a list of frames. A refusal shows as an empty result or a false return, so results are
 * asserted before their fields are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/web/SocketIOPacket.h"

using Engine::Json;
using Engine::SocketIOPacket;
using Engine::SocketIOPacketType;

TEST(SocketIOPacket, DecodesEventsAcksAndNamespaces) {
    auto event = SocketIOPacket::Decode(R"(2["hello",{"a":1}])");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, SocketIOPacketType::Event);
    EXPECT_FALSE(event->id);
    EXPECT_EQ(event->data, Json::parse(R"(["hello",{"a":1}])"));

    // The digits between the type and the payload are the id, so 312[ reads as type 3, id 12.
    auto ack = SocketIOPacket::Decode(R"(312[{"result":true}])");
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->type, SocketIOPacketType::Ack);
    EXPECT_EQ(ack->id, 12);

    auto admin = SocketIOPacket::Decode(R"(2/admin,7["x"])");
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->nsp, "/admin");
    EXPECT_EQ(admin->id, 7);

    auto connect = SocketIOPacket::Decode(R"(0{"sid":"abc"})");
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect->type, SocketIOPacketType::Connect);
    EXPECT_EQ(connect->data["sid"], "abc");
    EXPECT_TRUE(SocketIOPacket::Decode("1"));
}

TEST(SocketIOPacket, BinaryAckFillsPlaceholdersFromFrames) {
    // 62-4 reads as type 6, two attachments, id 4. The placeholders name frame 1 before frame 0,
    // so filling them in order of appearance would swap the two values.
    auto packet = SocketIOPacket::Decode(R"(62-4[{"data":{"_placeholder":true,"num":1},"more":[{"_placeholder":true,"num":0}]}])");
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->type, SocketIOPacketType::BinaryAck);
    EXPECT_EQ(packet->attachments, 2);
    EXPECT_EQ(packet->id, 4);
    // The explicit length of 4 keeps the zero byte and the two letters after it.
    ASSERT_TRUE(packet->FillAttachments({"zero", std::string("o\0ne", 4)}));
    const Json& reply = packet->data[0];
    ASSERT_TRUE(reply["data"].is_binary());
    EXPECT_EQ(std::string(reply["data"].get_binary().begin(), reply["data"].get_binary().end()), std::string("o\0ne", 4));
    EXPECT_EQ(std::string(reply["more"][0].get_binary().begin(), reply["more"][0].get_binary().end()), "zero");
}

TEST(SocketIOPacket, RefusesMalformedTextAndPlaceholders) {
    for (const char* text : {"", "9", "2", "2[", "2{}", "2[1]", "2[]", "3", "3{}", "5-[\"x\"]", "5x-[\"x\"]", "21234567890123456[\"x\"]"})
        EXPECT_FALSE(SocketIOPacket::Decode(text)) << text;
    // These texts decode; the index is refused only when the frames are filled in. With one frame
    // just the number 0 is valid, so 1, -1 and the string "0" fail.
    for (const char* text : {R"(61-1[{"_placeholder":true,"num":1}])", R"(61-1[{"_placeholder":true,"num":"0"}])",
                             R"(61-1[{"_placeholder":true,"num":-1}])"}) {
        auto p = SocketIOPacket::Decode(text);
        ASSERT_TRUE(p) << text;
        EXPECT_FALSE(p->FillAttachments({"only"})) << text;
    }
}

TEST(SocketIOPacket, EncodesKeyOrderAndMovesBinaryToFrames) {
    SocketIOPacket plain;
    plain.data = Json::array({"selectCar", Json{{"userId", "u"}, {"carId", 5}}});
    plain.id = 3;
    std::vector<std::string> frames;
    // The type is never set, so the leading 2 shows that a new packet is an event. Sorted keys
    // would put carId before userId.
    EXPECT_EQ(plain.Encode(frames), R"(23["selectCar",{"userId":"u","carId":5}])");
    EXPECT_TRUE(frames.empty());

    SocketIOPacket binary;
    binary.data = Json::array({"upload", Json{{"name", "f"}, {"bytes", Json::binary({1, 2, 3})}}});
    EXPECT_EQ(binary.Encode(frames), R"(51-["upload",{"name":"f","bytes":{"_placeholder":true,"num":0}}])");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], std::string("\x01\x02\x03"));
}

TEST(SocketIOPacket, DecodeBoundsTheNestingAndKeepsAnUnreadableAcknowledgement) {
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    EXPECT_TRUE(SocketIOPacket::Decode("3" + std::to_string(7) + nested(4), 4)) << "four levels within a bound of four";
    // The array and the object make two levels. The escaped quote in the key must not end the
    // string, or the brackets after it would count.
    EXPECT_TRUE(SocketIOPacket::Decode(R"(2["[[[{{{",{"k\"[[":"]]"}])", 2)) << "brackets inside strings do not count";
    EXPECT_FALSE(SocketIOPacket::Decode(R"(2["e",[[1]]])", 2)) << "an event one level too deep is dropped";
    // Type and id are readable in all four, so the packet is kept with discarded data and id 7 can
    // still be matched to its request. The third payload is valid JSON but not an array.
    for (const std::string& text : {"7" + nested(200000), std::string("7[not json"), std::string("7{\"a\":1}"), std::string("7")}) {
        const auto ack = SocketIOPacket::Decode("3" + text, 64);
        ASSERT_TRUE(ack) << text.substr(0, 20);
        EXPECT_EQ(ack->id, 7);
        EXPECT_TRUE(ack->data.is_discarded()) << text.substr(0, 20);
    }
    EXPECT_FALSE(SocketIOPacket::Decode("3" + nested(200000), 64)) << "without an id there is no one to tell";
}

TEST(SocketIOPacket, AnObjectOfManyKeysIsReadInTimeLinearInItsSize) {
    // 700,000 keys, about what the 8 MiB packet bound lets in, against the unordered parse of
    // the same text measured here (so the bound holds on a loaded machine); inserting key by key
    // into the ordered object compares each key with all before it and takes hours.
    std::string payload = R"([{"result":true,"errorCode":0,"data":{)";
    for (int i = 0; i < 700000; ++i) payload += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
    payload += "}}]";
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    auto start = Clock::now();
    const nlohmann::json unordered = nlohmann::json::parse(payload);
    const double baseline = since(start);
    start = Clock::now();
    const auto packet = SocketIOPacket::Decode("37" + payload, 64);
    const double took = since(start);
    ASSERT_TRUE(packet);
    const Json& data = packet->data[0]["data"];
    ASSERT_EQ(data.size(), 700000u);
    EXPECT_EQ(data.begin().key(), "0");
    // Sorted string keys would end with 99999, so this shows that the order of the text is kept.
    EXPECT_EQ((--data.end()).key(), "699999");
    // The floor of one second absorbs noise in short runs: a baseline of 0.2 s allows 1 s, one of
    // 0.5 s allows 1.5 s.
    EXPECT_LT(took, std::max(1.0, 3.0 * baseline)) << "the unordered parse took " << baseline << " s";
}
