/*
 * Checks how account records and the field readers beneath them take values from JSON. The tests
 * feed well-formed and malformed values and expect either an exact result or a refusal, which is a
 * JsonFieldError from the throwing readers and an empty optional from the enum and gender parsers.
 * They also pin down what stays untouched when a key is absent or a read fails.
 */
#include <gtest/gtest.h>

#include "app/account/DailyQuestData.h"
#include "app/account/EventData.h"
#include "app/account/UserCarCustomize.h"
#include "app/account/UserCharacter.h"
#include "app/common/JsonFields.h"

using namespace Vexor::Drivora2;
using Engine::Json;

TEST(UserCarCustomize, TheDecalIsKeptAsTextWhateverItsJsonKind) {
    struct Case {
        Json decal;
        const char* text;
    };
    for (const Case& c :
         {Case{"[{\"id\":1}]", "[{\"id\":1}]"}, Case{nullptr, ""}, Case{Json::array({1, 2}), "[1,2]"}, Case{{{"a", 1}}, "{\"a\":1}"}}) {
        // A string is kept as it is, null becomes empty text, and an array or object is stored as
        // its compact JSON text, so [1,2] reads back without spaces.
        UserCarCustomize look;
        look.UpdateCarCustomize({{"paintId", 1},
                                 {"paintHoodId", 2},
                                 {"paintRoofId", 3},
                                 {"patternId", 4},
                                 {"rimId", 5},
                                 {"rimColorId", 6},
                                 {"wingId", -1},
                                 {"decal", c.decal}});
        EXPECT_EQ(look.decal, c.text);
        EXPECT_EQ(look.wingId, -1);
    }
    UserCarCustomize look;
    look.rimId = 9;
    // Most of the keys are missing, so the read throws. The rim set above survives, which means
    // nothing may be stored until every field has been read.
    EXPECT_THROW(look.UpdateCarCustomize({{"paintId", 1}, {"decal", ""}}), JsonFieldError);
    EXPECT_EQ(look.rimId, 9);  // a malformed look changes nothing
}

TEST(UserCharacter, GendersReadByNameOrNumber) {
    struct Case {
        Json value;
        std::optional<EGender> gender;
    };
    // Names must match in exact case, so "male" is refused, as are numbers that name no member (5
    // and -1) and null.
    const Case cases[] = {{"Male", EGender::Male}, {1, EGender::Male}, {0, EGender::Female}, {"None", EGender::None},
                          {"male", std::nullopt},  {5, std::nullopt},  {-1, std::nullopt},   {nullptr, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseGender(c.value), c.gender) << c.value;
    EXPECT_EQ(GenderName(EGender::Female), "Female");
}

TEST(JsonFields, ReadsRefuseMissingKeysWrongKindsAndNumbersOutOfRange) {
    // "big" fits 64 bits but is above the 32-bit limit of 2147483647; "huge" is 2^64 - 1, above
    // what a signed 64-bit integer holds.
    const Json j = {{"small", 7}, {"big", 5000000000LL}, {"text", "x"}, {"id", 42}, {"none", nullptr}, {"huge", 18446744073709551615ULL}};
    EXPECT_EQ(JsonFields::Int(j, "small"), 7);
    EXPECT_EQ(JsonFields::Long(j, "big"), 5000000000LL);
    EXPECT_THROW(JsonFields::Int(j, "big"), JsonFieldError);
    EXPECT_THROW(JsonFields::Long(j, "huge"), JsonFieldError);
    EXPECT_THROW(JsonFields::Long(j, "text"), JsonFieldError);
    EXPECT_THROW(JsonFields::Long(j, "absent"), JsonFieldError);
    EXPECT_THROW(JsonFields::Long(Json::array(), "small"), JsonFieldError);
    // Text turns a number into its digits and null into empty text, while String accepts nothing
    // but a JSON string.
    EXPECT_EQ(JsonFields::Text(j, "id"), "42");
    EXPECT_EQ(JsonFields::Text(j, "none"), "");
    EXPECT_THROW(JsonFields::String(j, "id"), JsonFieldError);
}

TEST(JsonFields, EnumsReadByNameOrANumberThatNamesAMember) {
    struct Case {
        Json value;
        std::optional<EEventType> type;
    };
    // The large numbers guard against narrowing: 4294967297 is 2^32 + 1 and would become 1 if cut
    // to 32 bits. 1.0 is refused because it is a floating-point value, although it is whole.
    const Case cases[] = {{"Shopping", EEventType::Shopping},
                          {2, EEventType::Shopping},
                          {0, EEventType::Free},
                          {"shopping", std::nullopt},
                          {3, std::nullopt},
                          {-1, std::nullopt},
                          {18446744073709551615ULL, std::nullopt},
                          {4294967297LL, std::nullopt},
                          {1.0, std::nullopt},
                          {nullptr, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(JsonFields::AsEnum<EEventType>(c.value), c.type) << c.value;
}

TEST(JsonFields, RecordsReadByMemberNameKeepWhatIsAbsentAndRefuseOtherKinds) {
    DailyQuestItem item;
    // The JSON below has no "count", so this value must still be there after the read.
    item.count = 9;
    from_json(Json{{"id_name", "shop_openbox"}, {"doneCount", 2}, {"claimed", true}, {"id", 12}}, item);
    EXPECT_EQ(item.id_name, "shop_openbox");
    EXPECT_EQ(item.doneCount, 2);
    EXPECT_TRUE(item.claimed);
    EXPECT_EQ(item.count, 9);
    // In turn: text for a number, a number for a flag, a number above 32 bits, and an array where
    // an object is needed.
    for (const Json& bad : {Json{{"doneCount", "2"}}, Json{{"claimed", 1}}, Json{{"amount", 5000000000LL}}, Json::array()}) {
        DailyQuestItem read;
        EXPECT_THROW(from_json(bad, read), JsonFieldError) << bad;
    }
    float time = 1.0f;
    // A whole number is accepted for a float field, but the same digits as text are not.
    JsonFields::ReadIfPresent(Json{{"time", 12}}, "time", time);
    EXPECT_FLOAT_EQ(time, 12.0f);
    EXPECT_THROW(JsonFields::ReadIfPresent(Json{{"time", "12"}}, "time", time), JsonFieldError);
}
