/*
 * Checks how asset paths are vetted and how files are read relative to a root folder. The reading
 * tests hold an AssetTestFolder, which points the root at tests/data/scenes and puts it back when
 * the test ends. The last test sets the root by hand, so it has to finish on the built-in folder
 * itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetTestFolder.h"
#include "engine/assets/Assets.h"

using namespace engine;

TEST(AssetsTest, PathsFromDataFilesMustStayInsideTheFolder) {
    struct Case {
        const char* path;
        bool inside;
    };
    const Case cases[] = {
        {"Sprites/Log", true},
        {"Templates/Objects/Log.json", true},
        {"a/.hidden", true},
        {"a/...", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"Sprites/../../secret", false},
        {"Sprites/..", false},
        {"C:/Windows", false},
        {"Sprites\\Log", false},
        {"\\\\server\\share", false},
    };
    // CheckRelative returns a complaint, so an empty result means the path is accepted.
    // 'Sprites/..' is refused although it would lead back to the root, while 'a/...' passes
    // because three dots are an ordinary name.
    for (const Case& c : cases) EXPECT_EQ(Assets::CheckRelative(c.path).empty(), c.inside) << "'" << c.path << "'";
}

TEST(AssetsTest, ReadsFilesOfTheFolderInForce) {
    AssetTestFolder folder(AssetTestFolder::Data() / "scenes");
    EXPECT_EQ(Assets::Root(), AssetTestFolder::Data() / "scenes");
    Assets::FileRead read = Assets::ReadFile("Data/Table/Tiny.csv");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.bytes, "No,Name\n1,Sea\n");
    EXPECT_TRUE(read.error.empty());
    EXPECT_EQ(Assets::ReadText("Data/Table/Tiny.csv"), std::optional<std::string>("No,Name\n1,Sea\n"));
    EXPECT_TRUE(Assets::Exists("Data/Table/Tiny.csv"));
    EXPECT_FALSE(Assets::Exists("Data/Table")) << "a folder is not a file";
}

TEST(AssetsTest, AFileThatCannotBeReadSaysWhichAndWhy) {
    AssetTestFolder folder(AssetTestFolder::Data() / "scenes");
    const Assets::FileRead missing = Assets::ReadFile("Data/Nothing.csv");
    EXPECT_FALSE(missing);
    // The message must carry the full path, root included, not the relative one passed in.
    EXPECT_NE(missing.error.find((AssetTestFolder::Data() / "scenes" / "Data" / "Nothing.csv").string()),
              std::string::npos)
        << missing.error;
    EXPECT_EQ(Assets::ReadText("Data/Nothing.csv"), std::nullopt);

    const Assets::FileRead folderRead = Assets::ReadFile("Data");
    EXPECT_FALSE(folderRead);
    EXPECT_NE(folderRead.error.find("folder"), std::string::npos) << folderRead.error;

    // The path climbs out and comes back to the file the test above reads, so the refusal rests on
    // its form.
    const Assets::FileRead outside = Assets::ReadFile("../scenes/Data/Table/Tiny.csv");
    EXPECT_FALSE(outside) << "a file outside the folder is refused even when it exists";
    EXPECT_NE(outside.error.find("leaves the asset folder"), std::string::npos);
}

TEST(AssetsTest, AnEmptyRootGoesBackToTheBuiltInFolder) {
    Assets::SetRoot(AssetTestFolder::Data());
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), std::filesystem::path(DRIFTAWAY_ASSETS_DIR));
    EXPECT_TRUE(Assets::Exists("ProjectSettings.json"));
    EXPECT_TRUE(Assets::Exists("Scenes/Main.scene.json"));
}
