// Framing of object and byte messages, and the receive paths' handling of frames that do not decode.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/Log.h"
#include "netformat/NWErrors.h"
#include "netformat/transport/ByteMessage.h"
#include "netformat/transport/NWMessage.h"
#include "netformat/transport/RoomAddress.h"
#include "tests/engine/EngineFixture.h"
#include "tests/netformat/transport/RecordingPortal.h"

using Engine::LogCapture;
using Engine::LogLevel;
using TQNetwork::ByteArray;
using TQNetwork::GameNetProcess;
using TQNetwork::NWObject;
using TQNetwork::Entities::Data::ByteMessage;
using TQNetwork::Entities::Data::NWMessage;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Checks the bytes of the two message kinds and what happens to input that breaks their layout. An
// object message is a flag byte, a four-byte big-endian payload size, a two-byte name length, the
// name and the payload; a byte message is a name length, the name, a four-byte data length and the
// data. Frames built here or damaged by hand go to the decoders, which throw on bad input. The
// later tests hand such bytes straight to a portal's handlers, with no connection, where a bad
// frame ends as a warning.
Bytes Frame(const std::string& name, const std::shared_ptr<NWObject>& object) { return NWMessage(name, object).BytesData().Bytes(); }

// An object whose binary form is exactly `size` bytes (one byte-array entry of filler).
std::shared_ptr<NWObject> ObjectOfSize(std::int32_t size) {
    // Tries filler lengths from 0 upwards until the binary form has the wanted length, so the test
    // need not know how many bytes the entry itself costs. A size too small for even an empty
    // entry finds no match: the test is marked as failed, and an empty object lets the caller
    // carry on.
    for (std::int32_t n = 0; n < size; ++n) {
        auto object = NWObject::NewInstance();
        object->PutByte_Array("a", Bytes(static_cast<std::size_t>(n), 'x'));
        if (object->ToBinary().Length() == size) return object;
    }
    ADD_FAILURE() << "no object of " << size << " bytes";
    return NWObject::NewInstance();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(ObjectMessage, ChangeReadyWithAnEmptyObjectIsTwentyOneBytes) {
    // The 21 bytes are 1 for the flag, 4 for the size, 2 for the name length, 11 for the name and
    // 3 for the empty object. The size field counts the payload alone, hence 3.
    const Bytes expected = Concat({{0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x0B}, Text("ChangeReady"), {0x12, 0x00, 0x00}});
    EXPECT_EQ(Frame("ChangeReady", NWObject::NewInstance()), expected);
    EXPECT_EQ(expected.size(), 21u);
    const NWMessage message("ChangeReady", NWObject::NewInstance());
    EXPECT_EQ(message.Header().SizePacket, 3);
    EXPECT_FALSE(message.Header().Compressed);
    EXPECT_EQ(message.Header().IDPacket, "ChangeReady");
}

TEST(ObjectMessage, PayloadsOverFortyEightBytesTravelCompressed) {
    // 48 and 49 stand on either side of the limit: exactly 48 bytes still travel plain.
    for (const std::int32_t size : {48, 49, 300}) {
        const auto object = ObjectOfSize(size);
        const NWMessage message("Prepare", object);
        const Bytes frame = message.BytesData().Bytes();
        const bool compressed = size > 48;
        ByteArray plain = object->ToBinary();
        if (compressed) plain.Compress();
        EXPECT_EQ(frame[0], compressed ? 1 : 0) << size;
        EXPECT_EQ(message.Header().Compressed, compressed) << size;
        // The size field holds the length as sent, after any compression, which is why it is
        // compared with the buffer that was compressed above.
        const std::int32_t n = (frame[1] << 24) | (frame[2] << 16) | (frame[3] << 8) | frame[4];
        EXPECT_EQ(n, plain.Length()) << size;
        // The first 7 is the fixed part, flag, size and name length; the second is the letters of
        // "Prepare".
        EXPECT_EQ(frame.size(), 7u + 7u + static_cast<std::size_t>(n)) << size;
        EXPECT_EQ(Bytes(frame.end() - n, frame.end()), plain.Bytes()) << size;

        const NWMessage back = NWMessage::Decode(frame);
        EXPECT_EQ(back.Header().IDPacket, "Prepare");
        EXPECT_EQ(back.Content()->ToBinary().Bytes(), object->ToBinary().Bytes()) << size;
    }
}

TEST(ObjectMessage, OnlyAFlagOfOneMeansCompressed) {
    auto object = NWObject::NewInstance();
    object->PutUtfString("msg", "hi");
    Bytes frame = Frame("Message", object);
    // The payload is short enough to travel plain, and only its flag is changed. If every non-zero
    // flag meant compressed, Decode would try to inflate plain bytes here.
    frame[0] = 2;
    const NWMessage back = NWMessage::Decode(frame);
    EXPECT_FALSE(back.Header().Compressed);
    EXPECT_EQ(back.Content()->GetUtfString("msg"), "hi");
}

TEST(ObjectMessage, FramesThatDoNotDecodeRaiseErrors) {
    const Bytes good = Frame("ChangeReady", NWObject::NewInstance());
    const std::vector<Bytes> bad = {
        {},
        Bytes(good.begin(), good.begin() + 6),                   // cut inside the name length
        Bytes(good.begin(), good.end() - 1),                     // payload one byte short
        Concat({{0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 'x'}}),        // negative size
        Concat({{0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 1, 'x', 0x12}}),  // size past the end
        Concat({{1, 0, 0, 0, 3, 0, 1, 'x', 0xFF, 0xFF, 0xFF}}),  // flag 1 but not DEFLATE
        Concat({{0, 0, 0, 0, 3, 0, 1, 'x', 0x63, 0x00, 0x00}}),  // no such type code
    };
    // Any exception will do here; the next test compares the texts of the two decoders.
    for (const Bytes& frame : bad) EXPECT_ANY_THROW(NWMessage::Decode(frame)) << ::testing::PrintToString(frame);
}

TEST(ObjectMessage, AKeptReaderReadsWhatDecodeReadsAndLeavesHeldObjectsAlone) {
    auto state = NWObject::NewInstance();
    state->PutUtfString("username", "Minh_Racer_07");
    state->PutFloat("speed", 182.5f);
    state->PutLongArray("lapTimes", {41250, 40875});
    const Bytes good = Frame("ChangeReady", NWObject::NewInstance());
    // The order matters because one reader takes all the frames. "State" returns after a run of
    // bad frames and again after the oversized one, so anything left behind by an earlier frame
    // would show in its dump.
    const std::vector<Bytes> frames = {
        Frame("State", state),  // compressed
        good,
        Frame("Prepare", ObjectOfSize(300)),
        {},
        Bytes(good.begin(), good.begin() + 6),
        Bytes(good.begin(), good.end() - 1),
        Concat({{0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 'x'}}),
        Concat({{1, 0, 0, 0, 3, 0, 1, 'x', 0xFF, 0xFF, 0xFF}}),
        Concat({{0, 0, 0, 0, 3, 0, 1, 'x', 0x63, 0x00, 0x00}}),
        Frame("State", state),
        Frame("Prepare", ObjectOfSize(2000)),  // inflates past the bound below
        Frame("State", state),
    };
    TQNetwork::Entities::Data::NWMessageReader reader;
    for (const Bytes& frame : frames) {
        std::string expected, found;
        std::optional<NWMessage> message;
        try {
            // Both decoders get the same bound of 1024 bytes. The 300-byte object fits within it,
            // and the 2000-byte one does not, however small its run of equal bytes becomes when
            // compressed.
            message.emplace(NWMessage::Decode(frame, 1024));
        } catch (const std::exception& e) {
            expected = e.what();
        }
        try {
            reader.Decode(frame, 1024);
        } catch (const std::exception& e) {
            found = e.what();
        }
        const std::string what = ::testing::PrintToString(frame).substr(0, 60);
        // Both texts stay empty for a good frame, so this also catches one decoder throwing where
        // the other does not.
        EXPECT_EQ(found, expected) << what;
        // No message means that Decode threw. The reader must then show an empty object and not
        // the content of the frame before.
        if (!message) {
            EXPECT_EQ(reader.Content()->Size(), 0) << what;
            continue;
        }
        EXPECT_EQ(reader.Header().IDPacket, message->Header().IDPacket) << what;
        EXPECT_EQ(reader.Header().Compressed, message->Header().Compressed) << what;
        EXPECT_EQ(reader.Header().SizePacket, message->Header().SizePacket) << what;
        EXPECT_EQ(reader.Content()->GetDump(false), message->Content()->GetDump(false)) << what;
    }

    // An object a handler holds on to is not overwritten by the next message.
    reader.Decode(Frame("State", state));
    const std::shared_ptr<NWObject> held = reader.Content();
    reader.Decode(good);
    // The different pointer shows that the reader moved on to another object, and the username
    // that it did not clear the held one on the way.
    EXPECT_NE(reader.Content(), held);
    EXPECT_EQ(held->GetUtfString("username"), "Minh_Racer_07");
    EXPECT_EQ(reader.Content()->Size(), 0);
}

TEST(ByteMessage, CarriesTheWholeBufferAndAnEmptyOneAsLengthZero) {
    EXPECT_EQ(ByteMessage::Write("snt", ByteArray()).Bytes(), Concat({{0x00, 0x03}, Text("snt"), {0, 0, 0, 0}}));

    ByteArray data;
    data.WriteInt(0x01020304);
    data.ReadByte();  // the read position does not matter
    EXPECT_EQ(ByteMessage::Write("SyncInput", data).Bytes(), Concat({{0x00, 0x09}, Text("SyncInput"), {0, 0, 0, 4, 1, 2, 3, 4}}));

    // Inside "dP" the message is one byte array: a little-endian 32-bit count, then the bytes.
    const Engine::NetworkWriter writer = GameNetProcess::GetWriter("snt", data);
    // The 13 is the length of the inner message: 2 for the name length, 3 for "snt", 4 for the
    // data length and 4 for the data. The outer count is little-endian while the inner lengths are
    // big-endian, so the two cannot share one reading routine.
    EXPECT_EQ(Bytes(writer.Data().begin(), writer.Data().end()),
              Concat({{13, 0, 0, 0, 0x00, 0x03}, Text("snt"), {0, 0, 0, 4, 1, 2, 3, 4}}));

    const ByteMessage back = ByteMessage::Read(ByteMessage::Write("SyncNodePos", data).Bytes());
    EXPECT_EQ(back.IDPacket, "SyncNodePos");
    // The received buffer is ready to be read from its start, although the source had already been
    // read by one byte.
    EXPECT_EQ(back.data.Position(), 0);
    EXPECT_EQ(back.data.Bytes(), data.Bytes());
    // In turn: nothing at all, a name of 3 with one letter present, a data length of 5 with one
    // byte present, and a length whose top bit makes it negative as a signed number.
    for (const Bytes& bad : {Bytes{}, Bytes{0, 3, 's'}, Concat({{0, 1, 'x', 0, 0, 0, 5, 1}}), Concat({{0, 1, 'x', 0x80, 0, 0, 0}})})
        EXPECT_ANY_THROW(ByteMessage::Read(bad));
}

TEST(RoomAddress, IsEscapedAsAUriString) {
    EXPECT_EQ(TQNetwork::RoomAddress("http://127.0.0.1:8080", "srv one", "r1"), "http://127.0.0.1:8080/room/srv%20one/r1");
    // A letter outside ASCII is escaped byte by byte in UTF-8, so the single accented letter
    // becomes two escapes.
    EXPECT_EQ(TQNetwork::RoomAddress("http://h", "s\xC3\xA9", "a\"b<c>"), "http://h/room/s%C3%A9/a%22b%3Cc%3E");
    // Characters with a meaning in an address pass through, and an escape already present is kept:
    // "%20" does not turn into "%2520".
    EXPECT_EQ(TQNetwork::EscapeUriString("http://h/a?b=1&c=%20#f"), "http://h/a?b=1&c=%20#f");
}

// The tests provoke warnings on purpose, so the terminal is silenced while they run; LogCapture
// still receives the lines.
class ReceivePathTest : public EngineTest {
protected:
    ReceivePathTest() { Engine::Log::SetTerminalOutput(false); }
    ~ReceivePathTest() override { Engine::Log::SetTerminalOutput(true); }
};

TEST_F(ReceivePathTest, UndecodableFramesAreDroppedWithAWarningNamingTheSender) {
    auto& portal = TransportTest::MakePortal<0>(false);
    LogCapture log;
    // Each entry fails in both handlers. The last, read as an object message, promises 9 payload
    // bytes and has 1; read as a byte array, its first four bytes give a count of 0, which leaves
    // an empty byte message.
    const Bytes junk[] = {{}, {1, 2, 3}, {0, 0, 0, 0, 9, 0, 1, 'x', 0x12}};
    for (const Bytes& bytes : junk) {
        // Each handler gets its own reader, so both start at the first byte.
        Engine::NetworkReader reader(bytes);
        portal.OnHandleData(7, reader);
        Engine::NetworkReader dp(bytes);
        portal.handleDataPacket(7, dp);
    }
    EXPECT_TRUE(portal.arrivals.empty());
    // Three frames through two handlers make six warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning, "from client 7"), 6);

    // A good frame after the bad ones still goes through.
    const Bytes frame = Frame("ChangeReady", NWObject::NewInstance());
    Engine::NetworkReader reader(frame);
    portal.OnHandleData(7, reader);
    ASSERT_EQ(portal.arrivals.size(), 1u);
    EXPECT_EQ(portal.arrivals[0].IDPacket, "ChangeReady");
    EXPECT_EQ(portal.arrivals[0].sender, 7u);
}

namespace {

/// A replicator that keeps what it is given.
class RecordingReplicator final : public TQNetwork::TransformReplicator {
public:
    // The transform id has already been read from the buffer when this is called, so the next
    // value is the state itself.
    void OnHandleSync(ByteArray& data) override { states.push_back(data.ReadDouble()); }
    std::vector<double> states;
};

// Builds what arrives on the "dP" channel: the id, by which the replicator is chosen, then one
// value. The bytes are copied out because the writer ends with this function.
Bytes TransformMessage(const std::string& transformId, double value) {
    ByteArray data;
    data.WriteUTF(transformId);
    data.WriteDouble(value);
    const Engine::NetworkWriter w = GameNetProcess::GetWriter("snt", data);
    return Bytes(w.Data().begin(), w.Data().end());
}

}  // namespace

TEST_F(ReceivePathTest, AClientHandsTransformStatesToTheReplicatorOfTheirId) {
    auto& portal = TransportTest::MakePortal<0>(false);
    auto& car1 = Engine::GameObject::Create("Car1").AddComponent<RecordingReplicator>();
    auto& other = Engine::GameObject::Create("Other").AddComponent<RecordingReplicator>();
    LogCapture log;
    portal.AddClientNetworkTransform("Car1", car1);
    portal.AddClientNetworkTransform("Car1", other);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Client NetworkTransform have Car1 already!"));

    // "Car2" has no replicator, so its 2.5 reaches nobody and the loop goes on to the next
    // message.
    for (const auto& [id, value] : {std::pair{"Car1", 1.5}, {"Car2", 2.5}, {"Car1", 3.5}}) {
        const Bytes bytes = TransformMessage(id, value);
        Engine::NetworkReader reader(bytes);
        portal.handleDataPacket(0, reader);
    }
    EXPECT_EQ(car1.states, (std::vector<double>{1.5, 3.5}));  // the first registration stays
    EXPECT_TRUE(other.states.empty());
    EXPECT_TRUE(portal.arrivals.empty());  // transform messages are not the session's

    // A replicator whose object is gone is skipped; reset and shutdown forget them all.
    Engine::DestroyNow(car1.GetGameObject());
    const Bytes bytes = TransformMessage("Car1", 4.5);
    Engine::NetworkReader reader(bytes);
    // Getting through this call is the check; the destroyed replicator's states are not read
    // again.
    portal.handleDataPacket(0, reader);
    portal.AddClientNetworkTransform("Car3", other);
    portal.ResetNetworkTransform();
    EXPECT_TRUE(portal.dicTransform.empty());
    // Registered again so that ShutDown has an entry to clear; otherwise the map would be empty
    // already and the last check would show nothing.
    portal.AddClientNetworkTransform("Car3", other);
    portal.ShutDown();
    EXPECT_TRUE(portal.dicTransform.empty());
}
