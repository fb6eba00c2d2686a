#pragma once
// The castaway's walk in a tiny scene: two walkable plates with a gap of water between
// them (and an untagged rock in the gap), a raft with a walkable deck well away from
// them, and the model with an animator held still, so that its state shows the last
// trigger. Every frame is one physics step.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneLoader.h"
#include "game/character/CharacterController.h"
#include "game/character/JumpController.h"
#include "game/character/MoveController.h"
#include "game/core/GameManager.h"
#include "game/world/SeaFixture.h"

class WalkFixture : public SeaFixture {
protected:
    static constexpr float NearTop = 0.55f; // the near plate spans x -2 to 2
    static constexpr float FarTop = 0.85f;  // the far plate spans x 4.2 to 8.2
    static constexpr float DeckTop = 0.5f;  // the deck spans 3 by 3 around the raft
    static constexpr engine::Vec3 RaftAt{0.0f, 0.0f, 20.0f};
    static constexpr float JumpTime = 0.51f, JumpHeight = 1.5f;

    void SetUp() override {
        SeaFixture::SetUp();
        const engine::SceneLoadResult loaded = engine::SceneLoader::LoadSceneText(scene, R"({"objects": [
          {"name": "GameManager", "components": [
            {"type": "GameManager", "enabled": false, "characterController": "Character"}]},
          {"name": "Character", "components": [
            {"type": "CharacterController", "initState": "InLand", "animator": "Character/Model",
             "moveController": "Character", "jumpController": "Character"},
            {"type": "MoveController", "target": "Character/Model", "walkSpeed": 2.5},
            {"type": "JumpController", "target": "Character/Model", "jumpTime": 0.51, "jumpHeight": 1.5,
             "highAnimationCurve": [[0, 0, 0, 4], [0.5, 1, 0, 0], [1, 0, -4, 0]]}],
           "children": [{"name": "Model", "transform": {"position": [0, 3, 0]}, "components": [
            {"type": "Animator", "speed": 0, "states": [
              {"name": "Idle", "clip": "Character/Idle"},
              {"name": "Walking", "clip": "Character/Walking"},
              {"name": "Jumping", "clip": "Character/Jumping"}]}],
            "children": [{"name": "Body"}]}]},
          {"name": "Near", "tag": "Walkable", "transform": {"position": [0, 0.5, 0]},
           "components": [{"type": "BoxCollider", "size": [4, 0.1, 4]}]},
          {"name": "Far", "tag": "Walkable", "transform": {"position": [6.2, 0.8, 0]},
           "components": [{"type": "BoxCollider", "size": [4, 0.1, 4]}]},
          {"name": "Rock", "transform": {"position": [3, 0, 0]},
           "components": [{"type": "BoxCollider", "size": [0.5, 2, 0.5]}]},
          {"name": "Raft", "layer": "Character", "transform": {"position": [0, 0, 20]}, "components": [
            {"type": "RigidBody", "mass": 4, "drag": 0, "angularDrag": 0, "useGravity": false,
             "freezePositionY": true, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
            {"type": "BoxCollider", "size": [3, 0.4, 3]}],
           "children": [{"name": "Deck", "tag": "Walkable", "transform": {"position": [0, 0.475, 0]},
            "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 0.05, 3]}]}]}
        ]})",
                                                                                  "walk.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        castaway = game::GameManager::instance()->CharacterController();
        ASSERT_NE(castaway, nullptr);
        walker = castaway->MoveController();
        jumper = castaway->JumpController();
        animator = castaway->Animator();
        ASSERT_TRUE(walker && jumper && animator);
        model = &animator->transform();
        Steps(1); // the colliders take their places
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(engine::Time::fixedDeltaTime);
    }
    // Steps until the walk and any jump are over, at most limit steps; the steps taken.
    int WalkOn(int limit = 600) {
        int steps = 0;
        while ((walker->Moving() || jumper->Jumping()) && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
    engine::Transform& Find(const char* path) { return scene.Find(path)->transform(); }
    const std::string& State() const { return animator->GetCurrentStateName(); }

    game::CharacterController* castaway = nullptr;
    game::MoveController* walker = nullptr;
    game::JumpController* jumper = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* model = nullptr;
};
