#pragma once
// The shipped scene, headless, played through the same input path as a player's finger;
// analytics events go to a file of the test's own, as with --events.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/AppEvents.h"
#include "game/GameComponents.h"
#include "game/character/CharacterController.h"
#include "game/core/GameManager.h"

class ShippedSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // One file per test: CTest runs the tests of a suite side by side.
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        eventsFile =
            ::testing::TempDir() + "/driftaway-" + test.test_suite_name() + "-" + test.name() + "-events.jsonl";
        std::remove(eventsFile.c_str());
        engine::AppEvents::Get().Reset();
        engine::AppEvents::Get().SetFile(eventsFile);
        engine::Input::Reset();
        engine::Random::Seed(7);
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        std::string error;
        ASSERT_TRUE(engine::ProjectSettingsFile::Load(error)) << error;
        const engine::SceneLoadResult loaded = engine::SceneLoader::LoadScene(scene, "Scenes/Main.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        for (int i = 0; i < 300 && !game::GameManager::instance()->EnableRipple; ++i) Frames(1);
        ASSERT_TRUE(game::GameManager::instance()->EnableRipple) << "play never started";
        castaway = game::GameManager::instance()->CharacterController();
        ASSERT_NE(castaway, nullptr);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::AppEvents::Get().Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(engine::Engine::HeadlessFrame);
    }
    // A tap of one frame on the screen point where the sea point shows.
    void TouchSeaAt(engine::Vec3 sea) {
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const engine::Vec3 screen = camera->WorldToScreenPoint({sea.x, 0.0f, sea.z});
        engine::Input::InjectMouseButton(true, {screen.x, screen.y});
        Frames(1);
        engine::Input::InjectMouseButton(false, {screen.x, screen.y});
    }

    std::string eventsFile;
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    game::CharacterController* castaway = nullptr;
};
