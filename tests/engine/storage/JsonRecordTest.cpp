/*
 * Tests the conversion between structs marked with ENGINE_RECORD and JSON, as text and as parsed
 * values. The default member values serve twice: as the expected output of writing a new record,
 * and as the starting state that a partial or failed read has to leave in place. The round trip
 * feeds ToJson output straight into FromJson and compares whole records with ==. Each test builds
 * its own records, so they can run in any order.
 */
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using engine::JsonRecord;

namespace {

struct Pair {
    int a = 1;
    std::string b = "x";
    ENGINE_RECORD(a, b)
};

// Declared out of alphabetical order on purpose.
struct Ordered {
    // Sorting the keys would give alpha, mid, zeta, so the expected text can only come from
    // declaration order.
    int zeta = 1;
    int alpha = 2;
    int mid = 3;
    ENGINE_RECORD(zeta, alpha, mid)
};

// A member added here must also go into ENGINE_RECORD, or the round trip compares a value that was
// never written. It also changes the exact text expected in EveryFieldTypeIsWrittenExactly.
struct UserData {
    int stage = 1;
    // Widened to double, 0.1f is about 0.10000000149, so the expected "0.1" depends on the float
    // being shortened before it is written.
    float speed = 0.1f;
    bool sound = true;
    std::string name = "하루";
    std::vector<int> scores = {10, 20};
    std::vector<float> weights = {0.5f, 1.25f};
    // std::vector<bool> hands out proxy objects instead of bool references, so generic element
    // code has to cope with it separately.
    std::vector<bool> flags = {true, false};
    std::vector<std::string> tags = {"a", "b"};
    std::vector<std::vector<int>> grid = {{1}, {}};
    ENGINE_RECORD(stage, speed, sound, name, scores, weights, flags, tags, grid)

    bool operator==(const UserData&) const = default;
};

TEST(JsonRecordTest, OutputIsCompact) { EXPECT_EQ(JsonRecord::ToJson(Pair{}), R"({"a":1,"b":"x"})"); }

TEST(JsonRecordTest, MembersFollowDeclarationOrder) {
    EXPECT_EQ(JsonRecord::ToJson(Ordered{}), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(JsonRecordTest, EveryFieldTypeIsWrittenExactly) {
    EXPECT_EQ(JsonRecord::ToJson(UserData{}),
              R"({"stage":1,"speed":0.1,"sound":true,"name":"하루","scores":[10,20],"weights":[0.5,1.25],)"
              R"("flags":[true,false],"tags":["a","b"],"grid":[[1],[]]})");
}

TEST(JsonRecordTest, StringsAreEscaped) {
    Pair pair;
    pair.b = "say \"hi\"\n\t\\";
    EXPECT_EQ(JsonRecord::ToJson(pair), R"({"a":1,"b":"say \"hi\"\n\t\\"})");
}

TEST(JsonRecordTest, BytesThatAreNotUtf8AreReplacedNotThrown) {
    Pair pair;
    // The byte FF occurs nowhere in UTF-8. It becomes one U+FFFD, the bytes EF BF BD, and the "ok"
    // before it stays.
    pair.b = "ok\xFF";
    EXPECT_EQ(JsonRecord::ToJson(pair), "{\"a\":1,\"b\":\"ok\xEF\xBF\xBD\"}");
}

TEST(JsonRecordTest, RoundTripRestoresEveryField) {
    // Every member gets a value other than its default, because back starts from the defaults and
    // a skipped member would otherwise go unnoticed.
    UserData data;
    data.stage = INT_MIN;
    data.speed = -3.4e38f;
    data.sound = false;
    data.name = "quote \" and 안녕";
    data.scores = {INT_MAX, 0, -1};
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already 16777216 before it
    // is written.
    data.weights = {1e-30f, 0.3f, 16777217.0f};
    data.flags = {false, false, true};
    data.tags = {"", "x,y"};
    data.grid = {{}, {1, 2, 3}};

    UserData back;
    std::string error;
    ASSERT_TRUE(JsonRecord::FromJson(JsonRecord::ToJson(data), back, &error)) << error;
    EXPECT_EQ(back, data);
}

TEST(JsonRecordTest, FloatsAreWrittenShortestAndReadBackExactly) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"}, {1.0f, "1.0"}, {-2.5f, "-2.5"}, {3.14159f, "3.14159"}, {1e-7f, "1e-07"}, {0.0f, "0.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(JsonRecord::Json(JsonRecord::ShortestDouble(value)).dump(), text) << value;

    // Fixed-seed walk over bit patterns: every finite float must come back unchanged.
    std::uint32_t bits = 1u;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        // JSON has no form for infinities or NaN, and NaN would not even equal itself in the check
        // below.
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(static_cast<float>(JsonRecord::ShortestDouble(value)), value) << bits;
    }
}

TEST(JsonRecordTest, MissingMembersKeepTheirValues) {
    UserData data;
    // 9 differs from the default 1, so the check below tells a kept value from one reset to its
    // default.
    data.stage = 9;
    std::string error;
    ASSERT_TRUE(JsonRecord::FromJson(R"({"name":"Mina"})", data, &error)) << error;
    EXPECT_EQ(data.name, "Mina");
    EXPECT_EQ(data.stage, 9);
    EXPECT_EQ(data.scores, (std::vector<int>{10, 20}));

    UserData untouched;
    ASSERT_TRUE(JsonRecord::FromJson("{}", untouched, &error)) << error;
    EXPECT_EQ(untouched, UserData{});
}

TEST(JsonRecordTest, UnknownMembersAreIgnored) {
    Pair pair;
    std::string error;
    // Names match by case: were "A" taken for "a", the later 7 would replace the 5.
    ASSERT_TRUE(JsonRecord::FromJson(R"({"c":[1,{"d":null}],"a":5,"A":7,"extra":"y"})", pair, &error)) << error;
    EXPECT_EQ(pair.a, 5);
    EXPECT_EQ(pair.b, "x");
}

TEST(JsonRecordTest, IntegralJsonNumbersReadIntoFloats) {
    UserData data;
    std::string error;
    ASSERT_TRUE(JsonRecord::FromJson(R"({"speed":2,"weights":[-1,3]})", data, &error)) << error;
    EXPECT_EQ(data.speed, 2.0f);
    EXPECT_EQ(data.weights, (std::vector<float>{-1.0f, 3.0f}));
}

TEST(JsonRecordTest, DamagedJsonIsReportedAndLeavesTheRecordAlone) {
    struct Case {
        const char* text;
        // Syntax errors mention JSON, a wrong top-level type mentions object, and a bad member is
        // named with its position. In [[1],[2,"3"]] the string is element 1 of row 1, hence
        // grid'[1][1].
        const char* mentions; // part of the error text
    };
    const Case cases[] = {
        {"", "JSON"},
        {"{", "JSON"},
        {R"({"stage":})", "JSON"},
        {R"({"stage":1,})", "JSON"},
        {"{}x", "JSON"},
        {"{'stage':1}", "JSON"},
        {"[1,2]", "object"},
        {"null", "object"},
        {"42", "object"},
        {R"({"stage":"3"})", "stage"},
        {R"({"stage":1.5})", "stage"},
        {R"({"stage":3000000000})", "stage"},
        {R"({"stage":-3000000000})", "stage"},
        {R"({"stage":true})", "stage"},
        {R"({"speed":"fast"})", "speed"},
        {R"({"speed":1e40})", "speed"},
        {R"({"sound":1})", "sound"},
        {R"({"name":null})", "name"},
        {R"({"name":["x"]})", "name"},
        {R"({"scores":5})", "scores"},
        {R"({"scores":[1,"x"]})", "scores'[1]"},
        {R"({"flags":[true,0]})", "flags"},
        {R"({"grid":[[1],[2,"3"]]})", "grid'[1][1]"},
        // A good member before a bad one must not be kept either.
        {R"({"stage":5,"sound":"yes"})", "sound"},
    };
    for (const Case& c : cases) {
        UserData data;
        // No case text holds 77 and it is not the default, so both a partial write and a reset
        // would break the comparison with before.
        data.stage = 77;
        const UserData before = data;
        std::string error;
        EXPECT_FALSE(JsonRecord::FromJson(c.text, data, &error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(data, before) << c.text;
        EXPECT_FALSE(JsonRecord::FromJson(c.text, data)) << c.text; // no error sink needed
    }
}

TEST(JsonRecordTest, ParsesFromAJsonValue) {
    Pair pair;
    std::string error;
    ASSERT_TRUE(JsonRecord::FromJsonValue(JsonRecord::Json{{"b", "y"}}, pair, &error)) << error;
    EXPECT_EQ(pair.b, "y");
    EXPECT_FALSE(JsonRecord::FromJsonValue(JsonRecord::Json::array(), pair, &error));
    // This follows the failed array read, so it also shows that the failure left b as "y".
    EXPECT_EQ(JsonRecord::ToJsonValue(pair), (JsonRecord::Json{{"a", 1}, {"b", "y"}}));
}

} // namespace
