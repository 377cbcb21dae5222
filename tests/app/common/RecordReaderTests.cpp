// Reading records from parsed JSON under each read policy.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/common/RecordReader.h"
#include "engine/platform/Log.h"

using Vexor::Drivora2::JsonFieldError;
using Vexor::Utilities::JsonForm::ReadPolicy;
using Vexor::Utilities::JsonForm::ReadValue;

namespace {

// The default of 7 differs from the counts 1 and 2 in kWhole, so a 7 in a result means the element
// kept its default.
struct Leaf {
    std::int32_t count = 7;
    static void Fields(auto& self, auto&& field) { field("count", self.count); }
};

// The defaults of `id` and `name` differ from what kWhole holds, so each check shows whether a
// value was read or kept.
struct Probe {
    std::int32_t id = 1;
    std::string name = "none";
    std::vector<Leaf> leaves;
    Engine::Vector3 at;
    std::int64_t note = -1;
    static void Fields(auto& self, auto&& field) {
        field("id", self.id);
        field("name", self.name);
        field("leaves", self.leaves);
        field("at", self.at);
        // kOptional excuses this key from the missing-key fault. kWhole leaves `note` out, so the
        // successful reads also test that.
        field("note", self.note, Vexor::Utilities::JsonForm::kOptional);
    }
};

// A record that reads without fault under each policy. Most cases make one edit to it, so a fault
// can be traced to that edit.
constexpr const char* kWhole = R"({"id": 2, "name": "n", "leaves": [{"count": 1}, {"count": 2}], "at": {"x": 1, "y": 2, "z": 3}})";

/// kWhole with `from` replaced by `to`.
std::string Edited(std::string_view from, std::string_view to) {
    // Only the first match is replaced. If `from` isn't found, EXPECT_NE records it without
    // stopping, and replace then throws std::out_of_range because npos lies past the end. A
    // mistyped fragment therefore can't pass as an unedited record.
    std::string text = kWhole;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(RecordReaderTests, EachPolicyReadsAndFaultsAsItsTableSays) {
    // The policies differ in three ways that the table shows. KeepDefault accepts a missing key,
    // while the other two fault. Strict turns the number 5 into the text "5", while the other two
    // refuse it. Located gives the path from the root, as in "probe.leaves[1].count", where the
    // others name the innermost key, "count".
    constexpr ReadPolicy kStrict = ReadPolicy::Strict, kKeep = ReadPolicy::KeepDefault, kLocated = ReadPolicy::Located;
    struct Case {
        const char* what;
        ReadPolicy policy;
        std::string json;
        const char* error;  // the whole message, or nullptr for a read that succeeds
        // `id` and `name` are compared after a successful read, so the rows that expect an error
        // leave them out.
        std::int32_t id = 0;
        std::string name = {};
    };
    // The range cases sit just past what each type holds: 3000000000 is above 2147483647,
    // 18446744073709551615 is the largest unsigned 64-bit value and so too large for a signed one,
    // and 1e39 exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"whole", kStrict, kWhole, nullptr, 2, "n"},
        {"whole", kKeep, kWhole, nullptr, 2, "n"},
        {"whole", kLocated, kWhole, nullptr, 2, "n"},
        {"missing key", kStrict, Edited(R"("id": 2, )", ""), "\"id\" is missing"},
        {"missing key", kKeep, Edited(R"("id": 2, )", ""), nullptr, 1, "n"},
        {"missing key", kLocated, Edited(R"("id": 2, )", ""), "probe: has no id"},
        {"missing deep key", kLocated, Edited(R"({"count": 2})", "{}"), "probe.leaves[1]: has no count"},
        {"wrong kind", kStrict, Edited(R"("id": 2)", R"("id": "2")"), "\"id\" is not an integer"},
        {"wrong kind", kKeep, Edited(R"("id": 2)", R"("id": "2")"), "\"id\" is not an integer"},
        {"wrong kind", kLocated, Edited(R"("id": 2)", R"("id": "2")"), "probe.id: is not an integer"},
        {"a number as a text", kStrict, Edited(R"("name": "n")", R"("name": 5)"), nullptr, 2, "5"},
        {"a number as a text", kKeep, Edited(R"("name": "n")", R"("name": 5)"), "\"name\" is not a string"},
        {"a number as a text", kLocated, Edited(R"("name": "n")", R"("name": 5)"), "probe.name: is not a text"},
        {"not an object", kStrict, "[1]", "probe is not an object"},
        {"not an object", kLocated, "[1]", "probe: is not an object"},
        {"extra key", kStrict, Edited(R"("id": 2)", R"("more": [1], "id": 2)"), nullptr, 2, "n"},
        {"extra key", kKeep, Edited(R"("id": 2)", R"("more": [1], "id": 2)"), nullptr, 2, "n"},
        {"extra key", kLocated, Edited(R"("id": 2)", R"("more": [1], "id": 2)"), nullptr, 2, "n"},
        {"past 32 bits", kStrict, Edited(R"("id": 2)", R"("id": 3000000000)"), "\"id\" does not fit 32 bits"},
        {"past 32 bits", kKeep, Edited(R"("id": 2)", R"("id": -3000000000)"), "\"id\" does not fit 32 bits"},
        {"past 32 bits", kLocated, Edited(R"("id": 2)", R"("id": 3000000000)"), "probe.id: is out of range"},
        {"past 64 bits", kStrict, Edited(R"("id": 2)", R"("note": 18446744073709551615, "id": 2)"), "\"note\" does not fit 64 bits"},
        {"past a float", kLocated, Edited(R"("y": 2)", R"("y": 1e39)"), "probe.at.y: is not a finite number"},
        {"deep path", kStrict, Edited(R"("count": 2)", R"("count": true)"), "\"count\" is not an integer"},
        {"deep path", kKeep, Edited(R"("count": 2)", R"("count": true)"), "\"count\" is not an integer"},
        {"deep path", kLocated, Edited(R"("count": 2)", R"("count": true)"), "probe.leaves[1].count: is not an integer"},
        {"deep list", kLocated, Edited(R"([{"count": 1}, {"count": 2}])", "{}"), "probe.leaves: is not a list"},
        {"deep vector", kStrict, Edited(R"("y": 2)", R"("y": "2")"), "\"y\" is not a number"},
        {"deep vector", kLocated, Edited(R"("y": 2)", R"("y": "2")"), "probe.at.y: is not a number"},
    };
    for (const Case& c : cases) {
        // Several rows share the same `what`, so the policy number is needed to tell which one
        // failed.
        SCOPED_TRACE(std::string(c.what) + " under policy " + std::to_string(static_cast<int>(c.policy)));
        const Engine::Json json = Engine::ReadJson(c.json);
        if (!c.error) {
            const Probe probe = ReadValue<Probe>(json, c.policy, "probe");
            EXPECT_EQ(probe.id, c.id);
            EXPECT_EQ(probe.name, c.name);
            // ASSERT rather than EXPECT, because the next line indexes the second element.
            ASSERT_EQ(probe.leaves.size(), 2u);
            EXPECT_EQ(probe.leaves[1].count, 2);
            EXPECT_EQ(probe.at, Engine::Vector3(1, 2, 3));
            EXPECT_EQ(probe.note, -1) << "an optional key may be absent under every policy";
            continue;
        }
        // Both the message and the exception type are checked. A Located fault must arrive as a
        // std::invalid_argument that isn't a JsonFieldError, and the other two policies must throw
        // JsonFieldError, so callers can tell them apart by type.
        try {
            ReadValue<Probe>(json, c.policy, "probe");
            ADD_FAILURE() << "no fault";
        } catch (const JsonFieldError& e) {
            EXPECT_NE(c.policy, kLocated) << "track files fault with their JSON path only";
            EXPECT_EQ(std::string(e.what()), c.error);
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(c.policy, kLocated) << "replies and assets fault with JsonFieldError only";
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

namespace {

/// A file record whose vectors are lists, as track and road files write them.
struct Placed {
    std::string name;
    Engine::Vector3 at;
    // Being std::optional makes the key optional: when it is absent the value stays empty, even
    // under Located, which faults other missing keys.
    std::optional<Engine::Quaternion> turn;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kList;
        field("name", self.name);
        // kList switches the field from {"x":..,"y":..,"z":..} to [x, y, z]. The object form is
        // then refused, as the fault table below shows.
        field("at", self.at, kList);
        field("turn", self.turn, kList);
    }
};
struct PlacedFile {
    std::vector<Placed> items;
    static void Fields(auto& self, auto&& field) { field("items", self.items); }
};

}  // namespace

TEST(RecordReaderTests, ListFormVectorsReadWithTheirPathsFromAFilesTopKeys) {
    // The final `false` drops the root name from the paths of nested faults, giving "items[0].at"
    // rather than "file.items[0].at". Faults of the top object itself still say "file", since they
    // would otherwise have nothing to name.
    const auto read = [](const std::string& text) {
        return ReadValue<PlacedFile>(Engine::ReadJson(text), ReadPolicy::Located, "file", false);
    };
    const PlacedFile file = read(R"({"items": [{"name": "a", "at": [1, 2, 3], "turn": [0, 0, 0, 1]}, {"name": "b", "at": [4, 5, 6]}]})");
    ASSERT_EQ(file.items.size(), 2u);
    EXPECT_EQ(file.items[0].at, Engine::Vector3(1, 2, 3));
    ASSERT_TRUE(file.items[0].turn);
    // The list is in x, y, z, w order, so the fourth number becomes `w`.
    EXPECT_EQ(file.items[0].turn->w, 1.0f);
    EXPECT_FALSE(file.items[1].turn);

    // A list of the wrong length faults the field as a whole, while a bad number faults its own
    // index: [1, 1e39, 3] is reported at "at[1]". A missing key is reported on the record that
    // lacks it, hence "items[0]: has no name".
    const struct {
        const char* text;
        const char* error;
    } faults[] = {
        {R"({})", "file: has no items"},
        {R"([])", "file: is not an object"},
        {R"({"items": [{"name": "a", "at": [1, 2]}]})", "items[0].at: is not three numbers"},
        {R"({"items": [{"name": "a", "at": {"x": 1, "y": 2, "z": 3}}]})", "items[0].at: is not three numbers"},
        {R"({"items": [{"name": "a", "at": [1, 2, 3], "turn": [0, 0, 1]}]})", "items[0].turn: is not four numbers"},
        {R"({"items": [{"name": "a", "at": [1, 1e39, 3]}]})", "items[0].at[1]: is not a finite number"},
        {R"({"items": [{"name": "a", "at": [1, "2", 3]}]})", "items[0].at[1]: is not a number"},
        {R"({"items": [{"at": [1, 2, 3]}]})", "items[0]: has no name"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.text);
        try {
            read(f.text);
            ADD_FAILURE() << "no fault";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), f.error);
        }
    }
}

TEST(RecordReaderTests, ListFormVectorsAreWrittenAndReadBackAsLists) {
    // 1.5 shows that fractions survive, and the whole numbers show that list elements are written
    // with ".0", like other floats.
    Placed placed{"a", {1.5f, 2, 3}, Engine::Quaternion(0, 0, 0, 1)};
    const Engine::Json json = Vexor::Utilities::JsonForm::ToJson(placed);
    EXPECT_EQ(Engine::DumpJson(json), R"({"name":"a","at":[1.5,2.0,3.0],"turn":[0.0,0.0,0.0,1.0]})");
    const Placed back = Vexor::Utilities::JsonForm::FromJson<Placed>(json, "placed");
    EXPECT_EQ(back.at, placed.at);
    EXPECT_EQ(back.turn->w, 1.0f);
    placed.turn.reset();
    // An empty optional must survive writing and reading as empty, and must not come back as a
    // default quaternion.
    EXPECT_FALSE(Vexor::Utilities::JsonForm::FromJson<Placed>(Vexor::Utilities::JsonForm::ToJson(placed), "placed").turn);
    // FromJson faults with JsonFieldError, unlike the Located reads above, so the list form has to
    // work with both kinds of error.
    EXPECT_THROW(Vexor::Utilities::JsonForm::FromJson<Placed>(Engine::ReadJson(R"({"name":"a","at":[1,2]})"), "placed"), JsonFieldError);
}

TEST(RecordReaderTests, KeepOnWrongKindKeepsEachFaultyValueAndLogsItsKey) {
    struct Case {
        const char* what;
        std::string json;
        std::int32_t id;
        std::string name;
        // `leaves` is the number of elements expected after the read, which may be 0 when the list
        // itself was refused.
        std::size_t leaves;
        std::int32_t secondCount;  // of leaves[1], when there
        const char* logged;        // the warning's fault, or nullptr for none
    };
    // A fault costs the smallest value that holds it. With "count": true the second leaf stays in
    // the list with its default 7. An element that is the number 3 becomes a default leaf, so the
    // list still has two. A `leaves` that is an object leaves the list empty, and a root that is a
    // list leaves the whole Probe at its defaults.
    const Case cases[] = {
        {"whole", kWhole, 2, "n", 2, 2, nullptr},
        {"missing key", Edited(R"("id": 2, )", ""), 1, "n", 2, 2, nullptr},
        {"wrong kind", Edited(R"("id": 2)", R"("id": "2")"), 1, "n", 2, 2, "\"id\" is not an integer"},
        {"a number as a text", Edited(R"("name": "n")", R"("name": 5)"), 2, "none", 2, 2, "\"name\" is not a string"},
        {"extra key", Edited(R"("id": 2)", R"("more": [1], "id": 2)"), 2, "n", 2, 2, nullptr},
        {"past 32 bits", Edited(R"("id": 2)", R"("id": 3000000000)"), 1, "n", 2, 2, "\"id\" does not fit 32 bits"},
        {"deep path", Edited(R"("count": 2)", R"("count": true)"), 2, "n", 2, 7, "\"count\" is not an integer"},
        {"an element not an object", Edited(R"({"count": 2})", "3"), 2, "n", 2, 7, "\"leaves\" is not an object"},
        {"deep list", Edited(R"([{"count": 1}, {"count": 2}])", "{}"), 2, "n", 0, 0, "\"leaves\" is not an array"},
        {"not an object", "[1]", 1, "none", 0, 0, "probe is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the entry count below covers this read alone.
        Engine::LogCapture log;
        const Probe probe = ReadValue<Probe>(Engine::ReadJson(c.json), ReadPolicy::KeepOnWrongKind, "probe");
        EXPECT_EQ(probe.id, c.id);
        EXPECT_EQ(probe.name, c.name);
        ASSERT_EQ(probe.leaves.size(), c.leaves);
        // The second leaf is checked when there is one; the rows with no leaves must not index it.
        if (c.leaves > 1) EXPECT_EQ(probe.leaves[1].count, c.secondCount);
        if (c.logged) {
            EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, std::string("probe: ") + c.logged)) << c.logged;
            // One fault must give exactly one warning: a nested fault isn't logged again by the
            // records around it. A missing key isn't a fault here and logs nothing.
            EXPECT_EQ(log.Entries().size(), 1u);
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}
