// Decoding into an object the receiver keeps and encoding into a buffer the sender keeps: the
// same objects and bytes as a fresh decode and encode, over the fuzz seed corpus and a table of
// shape changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "netformat/NetFormat.h"
#include "tests/netformat/TestBytes.h"

using namespace TQNetwork::Entities::Data;
using namespace TQNetwork::Exceptions;

namespace {

// The name goes into the failure messages; the bytes may be malformed on purpose.
struct Input {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Every seed of the codec's fuzz corpus, as it stands and, where it inflates, inflated.
std::vector<Input> CorpusInputs() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(DRIVORA_NETFORMAT_CORPUS_DIR))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified, and what a kept object holds before a decode depends on the
    // input before it, so sorting makes failures repeatable.
    std::sort(files.begin(), files.end());
    std::vector<Input> inputs;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        Input input{file.filename().string(), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
        try {
            // The constructor throws NWCodecError for a seed that does not inflate; such a seed is
            // then added in its raw form alone.
            const ByteArray inflated(input.bytes, true);
            inputs.push_back({input.name + " (inflated)", inflated.Bytes()});
        } catch (const NWCodecError&) {}
        // The move has to come last, because the inflated entry above still reads the name and
        // bytes of this input.
        inputs.push_back(std::move(input));
    }
    return inputs;
}

std::shared_ptr<NWObject> Make(const std::function<void(NWObject&)>& fill) {
    auto o = NWObject::NewInstance();
    fill(*o);
    return o;
}

// Objects whose keys change kind, count and order from one to the next, so that a kept object
// meets every kind of left-over entry.
std::vector<Input> ShapeChanges() {
    // The order of this list is part of the test. For example, "username" goes from a string to an
    // INT between the first two objects, and "uid" from a ULONG to an array of longs.
    const std::vector<std::pair<std::string, std::shared_ptr<NWObject>>> objects = {
        {"race state", Make([](NWObject& o) {
             o.PutULong("uid", 1234567890123ull);
             o.PutUtfString("username", "Minh_Racer_07");
             o.PutInt("lap", 2);
             o.PutLongArray("lapTimes", {41250, 40875});
         })},
        {"kinds swapped", Make([](NWObject& o) {
             o.PutLongArray("uid", {1, 2, 3});
             o.PutInt("username", 7);
             o.PutText("lap", std::string(300, 'x'));
             o.PutUtfStringArray("lapTimes", {"a", "long string that does not fit inline", ""});
         })},
        {"fewer keys", Make([](NWObject& o) { o.PutUtfString("only", "\xC3\xA9t\xC3\xA9"); })},
        {"every array", Make([](NWObject& o) {
             // The next object uses some of these keys again with other lengths: "b" drops from
             // three elements to none, "l" from four to one, and "s" grows from one to four.
             o.PutBoolArray("b", {true, false, true});
             o.PutSByteArray("sb", {-1, 2});
             o.PutShortArray("s", {-3});
             o.PutUShortArray("us", {4, 5});
             o.PutIntArray("i", {});
             o.PutUIntArray("ui", {6});
             o.PutLongArray("l", {-7, 8, 9, 10});
             o.PutULongArray("ul", {11});
             o.PutFloatArray("f", {1.5f});
             o.PutDoubleArray("d", {2.25, -0.5});
             o.PutUtfStringArray("u", {"x"});
             o.PutByte_Array("bytes", {1, 2, 3});
         })},
        {"shorter arrays", Make([](NWObject& o) {
             o.PutBoolArray("b", {});
             o.PutSByteArray("sb", {});
             o.PutShortArray("s", {1, 2, 3, 4});
             o.PutLongArray("l", {1});
             o.PutUtfStringArray("u", {});
             o.PutNull("n");
             o.PutNWObject("nested", Make([](NWObject& n) { n.PutInt("x", 1); }));
             o.PutNWArray("list", std::make_shared<NWArray>());
         })},
        {"twenty keys", Make([](NWObject& o) {
             for (int i = 0; i < 20; ++i) o.PutInt("key" + std::to_string(i), i);
         })},
        {"a key longer than inline", Make([](NWObject& o) {
             // This key is 37 bytes long, so it cannot sit in inline room of 23 bytes, while
             // "short" beside it can.
             o.PutInt("a key of more than twenty-three bytes", 1);
             o.PutInt("short", 2);
         })},
        {"empty", Make([](NWObject&) {})},
    };
    std::vector<Input> inputs;
    for (const auto& [name, object] : objects) inputs.push_back({name, object->ToBinary().Bytes()});
    // Repeated keys and ill-formed UTF-8, in keys and in strings, as only a peer would send them.
    inputs.push_back(
        {"repeated key", NetFormatTests::Bytes({18, 0, 3, 0, 1, 'a', 4, 0, 0, 0, 1, 0, 1, 'b', 1, 1, 0, 1, 'a', 8, 0, 2, 'h', 'i'})});
    // The first key is 0xC3 followed by 'k', a lead byte without its continuation, and its string
    // starts with 0xFF. The second value is a text holding a lone 0x80.
    inputs.push_back(
        {"ill-formed text", NetFormatTests::Bytes({18, 0, 2, 0, 2, 0xC3, 'k', 8, 0, 2, 0xFF, 'z', 0, 1, 't', 20, 0, 0, 0, 1, 0x80})});
    // Entry "a" is complete and "b" breaks off inside its value, so the decode stops with one
    // entry already read.
    inputs.push_back({"ends inside a value", NetFormatTests::Bytes({18, 0, 2, 0, 1, 'a', 4, 0, 0, 0, 1, 0, 1, 'b', 7, 0, 0})});
    return inputs;
}

// The cells hold the same kinds and values (nested values compared by their dumps).
void ExpectSameObject(const NWObject& kept, const NWObject& fresh, const std::string& name) {
    // A failed ASSERT returns from this helper, which keeps the indexing of the kept entries below
    // within range.
    ASSERT_EQ(kept.Size(), fresh.Size()) << name;
    for (std::size_t i = 0; i < fresh.Entries().size(); ++i) {
        const NWEntry& a = kept.Entries()[i];
        const NWEntry& b = fresh.Entries()[i];
        EXPECT_EQ(a.key.View(), b.key.View()) << name << " entry " << i;
        EXPECT_EQ(a.cell.Type(), b.cell.Type()) << name << " entry " << i;
        // The kind alone is not enough, since a cell can carry the code of a string and yet hold
        // no value.
        EXPECT_EQ(a.cell.Data().index(), b.cell.Data().index()) << name << " entry " << i;
        // Two decodes build separate nested objects, and shared pointers compare by address, so a
        // direct comparison would fail for equal contents. Strings are owning too but compare by
        // value.
        if (b.cell.Data().index() < detail::kFirstOwningAlternative || std::holds_alternative<std::string>(b.cell.Data()))
            EXPECT_EQ(a.cell.Data(), b.cell.Data()) << name << " entry " << i;
        // The loop reads entries by position; this goes through the key lookup, which could still
        // reflect the previous shape after a reuse.
        EXPECT_TRUE(kept.ContainsKey(b.key.View())) << name << " entry " << i;
    }
    EXPECT_EQ(kept.GetDump(false), fresh.GetDump(false)) << name;
    EXPECT_FALSE(kept.ContainsKey("no such key")) << name;
}

// Decodes each input into one kept object, twice in a row (over the last shape, then over its
// own), beside a fresh decode; a fault leaves the kept object empty with the fresh decode's error.
void CheckKeptDecode(const std::vector<Input>& inputs) {
    NWObject kept;
    kept.PutUtfString("left over", "from before");
    // In the first round the first input meets just the "left over" entry. In the second it meets
    // what the last input left behind.
    for (int round = 0; round < 2; ++round) {
        for (const Input& input : inputs) {
            std::shared_ptr<NWObject> fresh;
            std::string freshError;
            try {
                // On a fault fresh stays null and freshError takes the message; on success
                // freshError stays empty. The checks below rely on both.
                fresh = NWObject::NewFromBinaryData(ByteArray(input.bytes));
            } catch (const NWCodecError& e) {
                freshError = e.what();
            }
            for (int again = 0; again < 2; ++again) {
                std::string keptError;
                try {
                    kept.ReadBinary(input.bytes);
                } catch (const NWCodecError& e) {
                    keptError = e.what();
                }
                // Two empty strings mean that both decodes succeeded, so this also catches an
                // input that just one of them refuses.
                EXPECT_EQ(keptError, freshError) << input.name;
                if (fresh)
                    ExpectSameObject(kept, *fresh, input.name);
                else
                    EXPECT_EQ(kept.Size(), 0) << input.name;
            }
        }
    }
}

TEST(KeptObject, DecodesTheSameObjectsAsAFreshDecodeOverTheFuzzCorpus) {
    const std::vector<Input> inputs = CorpusInputs();
    // Without a lower bound, an empty corpus directory would let the test pass with nothing
    // decoded. Inflated forms count as inputs of their own.
    ASSERT_GT(inputs.size(), 30u);
    CheckKeptDecode(inputs);
}

TEST(KeptObject, DecodesTheSameObjectsAsAFreshDecodeWhenKeysChangeKindAndCount) { CheckKeptDecode(ShapeChanges()); }

TEST(KeptObject, ReusesTheRoomOfItsStringsAndArrays) {
    NWObject source;
    source.PutUtfString("name", std::string(40, 'n'));  // past any inline string
    source.PutLongArray("lapTimes", {41250, 40875, 40100});
    const std::vector<std::uint8_t> bytes = source.ToBinary().Bytes();
    NWObject kept;
    kept.ReadBinary(bytes);
    // These addresses are taken after the first decode. If the second one writes in place they
    // stay the same; a new allocation would normally move them. The string has to be longer than
    // the inline buffer, or its address would merely follow that of its entry.
    const auto* name = std::get<std::string>(kept.GetData("name").Data()).data();
    const auto* laps = std::get<std::vector<std::int64_t>>(kept.GetData("lapTimes").Data()).data();
    const auto* entries = kept.Entries().data();
    kept.ReadBinary(bytes);
    EXPECT_EQ(std::get<std::string>(kept.GetData("name").Data()).data(), name);
    EXPECT_EQ(std::get<std::vector<std::int64_t>>(kept.GetData("lapTimes").Data()).data(), laps);
    EXPECT_EQ(kept.Entries().data(), entries);
    // Equal addresses say nothing about the contents, so the values are checked as well.
    EXPECT_EQ(kept.GetLongArray("lapTimes"), (std::vector<std::int64_t>{41250, 40875, 40100}));
}

TEST(KeptObject, ClearKeepsRoomAndForgetsKeys) {
    NWObject o;
    for (int i = 0; i < 20; ++i) o.PutInt("k" + std::to_string(i), i);
    const auto* room = o.Entries().data();
    o.Clear();
    EXPECT_EQ(o.Size(), 0);
    // Clear has to empty the key lookup along with the entries, or a removed key would still be
    // found.
    EXPECT_FALSE(o.ContainsKey("k3"));
    o.PutInt("k3", 1);
    EXPECT_EQ(o.Entries().data(), room);
    EXPECT_EQ(o.GetInt("k3"), 1);
}

TEST(KeptBuffer, EncodesTheSameBytesAsAFreshEncode) {
    std::vector<Input> inputs = CorpusInputs();
    const std::vector<Input> shapes = ShapeChanges();
    inputs.insert(inputs.end(), shapes.begin(), shapes.end());
    // The buffer starts with bytes in it, so an encode that appended instead of replacing would
    // show up in the first comparison.
    std::vector<std::uint8_t> kept = {9, 9, 9};
    int encoded = 0;
    for (const Input& input : inputs) {
        std::shared_ptr<NWObject> object;
        // Encoding needs an object, so inputs that do not decode are skipped here; CheckKeptDecode
        // covers their errors.
        try {
            object = NWObject::NewFromBinaryData(ByteArray(input.bytes));
        } catch (const NWCodecError&) {
            continue;
        }
        std::string freshError, keptError;
        std::vector<std::uint8_t> fresh;
        try {
            fresh = object->ToBinary().Bytes();
        } catch (const std::exception& e) {
            freshError = e.what();
        }
        try {
            object->ToBinary(kept);
        } catch (const std::exception& e) {
            keptError = e.what();
        }
        EXPECT_EQ(keptError, freshError) << input.name;
        // When the encode fails, fresh is still empty, so this also requires the kept buffer to be
        // empty after an error and not to hold the previous message.
        EXPECT_EQ(NetFormatTests::Hex(kept), NetFormatTests::Hex(fresh)) << input.name;
        encoded += freshError.empty();
    }
    // Guards against a run in which nearly every input was skipped or failed to encode, which
    // would prove little.
    EXPECT_GT(encoded, 30);
}

TEST(KeptBuffer, GrowsPastItsRoomAndKeepsIt) {
    NWObject big;
    big.PutText("t", std::string(5000, 'q'));
    NWObject small;
    small.PutInt("i", 1);
    std::vector<std::uint8_t> kept;
    small.ToBinary(kept);
    EXPECT_EQ(kept, small.ToBinary().Bytes());
    big.ToBinary(kept);
    EXPECT_EQ(kept, big.ToBinary().Bytes());
    // Taken after the large encode, when the buffer has room for more than 5000 bytes. The small
    // encode must shorten the contents without giving up that storage.
    const auto* room = kept.data();
    small.ToBinary(kept);
    EXPECT_EQ(kept, small.ToBinary().Bytes());
    EXPECT_EQ(kept.data(), room);
}

}  // namespace
