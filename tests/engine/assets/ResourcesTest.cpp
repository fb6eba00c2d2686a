/*
 * Checks loading of sprites and textures by path, the cache that shares them, and what a missing
 * or broken picture gives. The fixture's AssetTestFolder empties the cache before and after each
 * of its tests, so no test sees pictures or remembered failures from another. Failures come back
 * as null, and Log::Capture collects the lines they write. The last test manages the cache and the
 * root itself, to cover a change of folder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetTestFolder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    AssetTestFolder folder{AssetTestFolder::Data() / "scenes"};
};

TEST_F(ResourcesTest, ASpriteIsThePngOfItsPathWithTheTopRowFirst) {
    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("Sprites/Dot");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Dot");
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->width, 2);
    EXPECT_EQ(sprite->texture->height, 2);
    EXPECT_FLOAT_EQ(sprite->Width(), 2.0f);
    // Four bytes per pixel, red, green, blue, alpha: red and green in the top row, then blue and
    // half-transparent white. A picture read bottom row first would start with blue.
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(sprite->texture->rgba, expected);
    EXPECT_NE(sprite->texture->version, 0u) << "the renderer uploads a texture whose version it has not seen";
}

TEST_F(ResourcesTest, EachPathIsDecodedOnceAndShared) {
    std::shared_ptr<Sprite> first = Resources::LoadSprite("Sprites/Dot");
    EXPECT_EQ(Resources::LoadSprite("Sprites/Dot"), first);
    EXPECT_EQ(Resources::LoadTexture("Sprites/Dot"), first->texture);
    EXPECT_EQ(Resources::LoadTexture("Sprites/Dot.png"), first->texture) << "the extension may be written out";
    Resources::ClearCache();
    // The old sprite is still held by first, so a new one cannot reuse its address and the
    // pointers must differ.
    EXPECT_NE(Resources::LoadSprite("Sprites/Dot"), first);
}

TEST_F(ResourcesTest, AMissingSpriteGivesNoneAndOneLogLine) {
    Log::Capture log;
    EXPECT_EQ(Resources::LoadSprite("Sprites/None"), nullptr);
    // The second request must add no log line, so the failure is remembered as well.
    EXPECT_EQ(Resources::LoadSprite("Sprites/None"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Sprites/None"), std::string::npos);
    EXPECT_EQ(Resources::LoadSprite("../scenes/Sprites/Dot"), nullptr) << "outside the asset folder";
}

TEST_F(ResourcesTest, ABrokenPictureGivesNoneAndAnErrorNamingTheFile) {
    Log::Capture log;
    EXPECT_EQ(Resources::LoadSprite("Sprites/Broken"), nullptr);
    ASSERT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("Broken.png"), std::string::npos) << log.Lines()[0].text;

    std::string error;
    EXPECT_EQ(Resources::DecodePng("", error), nullptr);
    EXPECT_FALSE(error.empty());
    // A real PNG header cut short.
    error.clear();
    // The length 16 is needed because the bytes contain zeros; without it the string would end
    // after the 8-byte signature. What remains is the signature, a chunk length and the chunk
    // type, with no chunk data.
    EXPECT_EQ(Resources::DecodePng(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(ResourcesGameTest, SpritesOfAnotherFolderAreNotServedFromTheCache) {
    Resources::ClearCache();
    {
        AssetTestFolder folder(AssetTestFolder::Data() / "scenes");
        ASSERT_NE(Resources::LoadSprite("Sprites/Dot"), nullptr);
    }
    // The folder above has gone out of scope, clearing the cache and resetting the root, so a
    // sprite found here could come just from a stale entry.
    Assets::SetRoot(AssetTestFolder::Data());
    Log::Capture log;
    EXPECT_EQ(Resources::LoadSprite("Sprites/Dot"), nullptr);
    Assets::SetRoot({});
}

} // namespace
