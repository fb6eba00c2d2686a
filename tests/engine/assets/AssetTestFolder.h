#pragma once
// Points the asset folder at a folder under tests/data for one test, with that folder's
// ProjectSettings.json in force, and puts the built-in folder, the settings and the
// clock back afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Time.h"

class AssetTestFolder {
public:
    explicit AssetTestFolder(const std::filesystem::path& folder)
        : settings(engine::ProjectSettings::Current()), fixedStep(engine::Time::fixedDeltaTime),
          frameRate(engine::Time::targetFrameRate) {
        Forget();
        engine::Assets::SetRoot(folder);
        std::string error;
        if (engine::Assets::Exists(engine::ProjectSettingsFile::Path)) {
            EXPECT_TRUE(engine::ProjectSettingsFile::Load(error)) << error;
        }
    }
    ~AssetTestFolder() {
        Forget();
        engine::Assets::SetRoot({});
        engine::DataFolder::SetPhoneMode(false);
        engine::ProjectSettings::Current() = settings;
        engine::Time::fixedDeltaTime = fixedStep;
        engine::Time::targetFrameRate = frameRate;
    }
    AssetTestFolder(const AssetTestFolder&) = delete;
    AssetTestFolder& operator=(const AssetTestFolder&) = delete;

    // tests/data, from the test environment or else beside this file.
    static std::filesystem::path Data() {
        if (const char* dir = std::getenv("DRIFTAWAY_TEST_DATA")) return dir;
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
    }

private:
    static void Forget() {
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
    }

    engine::ProjectSettings settings;
    float fixedStep;
    int frameRate;
};
