/*
 * Checks that JSON nested too deeply is refused while parsing, and that error messages quote just
 * the head of a value. Nested makes deep text for the parser, and DeepList makes a deep value
 * directly, since the parser would refuse its text. The last test follows such a value through
 * FieldCodec into the text of a LoadError.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/JsonFile.h"
#include "engine/scene/FieldCodec.h"

using namespace engine;
using nlohmann::json;

namespace {

// Nested(2) gives "[[]]".
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Built by hand: far deeper than any file may be. Moved, never copied (a copy recurses).
json DeepList(int levels) {
    json deep = json::array();
    for (int i = 0; i < levels; ++i) {
        json outer = json::array();
        // Each turn wraps the list so far in a new one, so DeepList(1) is [[]], one level more
        // than its argument.
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    return deep;
}

TEST(JsonFileTest, NestingIsAcceptedUpToTheLimitAndRefusedBeyondIt) {
    std::string error;
    EXPECT_TRUE(JsonFile::Parse(Nested(JsonFile::MaxDepth), "Deep.json", error)) << error;
    for (int levels : {JsonFile::MaxDepth + 1, 200000}) {
        error.clear();
        EXPECT_FALSE(JsonFile::Parse(Nested(levels), "Deep.json", error)) << levels;
        EXPECT_EQ(error, "Deep.json: lists and objects nest deeper than 128 levels");
    }
}

TEST(JsonFileTest, QuotesShowTheHeadOfAValueOnly) {
    json big = json::object();
    for (int i = 0; i < 1000; ++i) big["key" + std::to_string(i)] = i;
    struct Case {
        json value;
        std::string shown;
    };
    // Long values are cut to at most 57 bytes plus three dots. Object keys come out in text order,
    // so key10 and key100 precede key2. In the last case the quote mark and 55 x's take 56 bytes,
    // and a two-byte character would end at 58, so the cut falls before it.
    const Case cases[] = {
        {json(1.5), "1.5"},
        {json("high"), "\"high\""},
        {json::parse(R"({"a": [1, true, null]})"), R"({"a":[1,true,null]})"},
        {DeepList(200000), std::string(57, '[') + "..."},
        {big, R"({"key0":0,"key1":1,"key10":10,"key100":100,"key101":101,"...)"},
        {json(std::string(100000, 'x')), "\"" + std::string(56, 'x') + "..."},
        // Cut before a character, never inside one.
        {json(std::string(55, 'x') + "\xC3\xA9\xC3\xA9"), "\"" + std::string(55, 'x') + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonFile::Quote(c.value), c.shown);
}

TEST(JsonFileTest, AWrongKindOfValueIsQuotedWithoutWritingItWhole) {
    const json deep = DeepList(200000);
    LoadContext context;
    context.where = {"Deep.json", "A", "Gauge", "level"};
    try {
        float level = 0.0f;
        FieldCodec<float>::Read(level, deep, context);
        // Reached just when Read fails to throw.
        ADD_FAILURE() << "a list read as a number";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()), "Deep.json: object 'A', component 'Gauge', key 'level': expected a number, "
                                         "found " +
                                             std::string(57, '[') + "...");
    }
}

} // namespace
