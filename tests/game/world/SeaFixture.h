/*
 * Gives tests a headless engine and its scene, after registering the component types and loading
 * the project settings that layer names are looked up in.
 */
#pragma once
// A scene with the shipped layers and templates, for the sea's pools and volumes.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "game/GameComponents.h"

class SeaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        std::string error;
        ASSERT_TRUE(engine::ProjectSettingsFile::Load(error)) << error;
    }
    void Frames(int n, float dt = engine::Engine::HeadlessFrame) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    int Layer(const char* name) const { return engine::ProjectSettings::Current().NameToLayer(name); }

    // The engine must stay declared before the scene reference, which is initialised from it.
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
};
