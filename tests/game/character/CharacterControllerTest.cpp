/*
 * Plays the castaway's controller on a small hand-built scene and checks what each state shows,
 * which body carries the model, and how pushes and faces act. The fixture lays out camera, water
 * body, lifesaver and raft, then fills the controller's fields by path through the type registry,
 * so the objects have to exist before the fields are read. Tests change state or push, look at
 * once for what the call itself did, and then step the engine for what physics and tweens do
 * later.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameComponents.h"
#include "game/character/CharacterController.h"
#include "game/presentation/CameraFollow.h"
#include "game/ui/Tween.h"

using namespace game;
using engine::Quat;
using engine::Vec3;

namespace {

// The castaway as the scene lays it out: a water body carrying the model and the
// lifesaver, a raft beside it, and a follow camera. Every frame is one physics step.
class CharacterControllerTest : public ::testing::Test {
protected:
    // The two places differ in every coordinate, so a position taken from the wrong body cannot
    // pass for the right one.
    static constexpr Vec3 WaterAt{2.0f, 0.2f, 1.0f};
    static constexpr Vec3 RaftAt{-3.0f, 0.1f, 4.0f};
    // Local scales the lifesaver grows between. They are far enough apart that a grow which starts
    // over can be told from one that stays at its end.
    static constexpr Vec3 LifesaverStart{0.2f, 0.2f, 0.2f};
    static constexpr Vec3 LifesaverEnd{1.0f, 1.0f, 1.0f};

    // The order matters: component types are registered and the project settings loaded before
    // objects are built, and the controller's fields come last because they name objects by path.
    // A fatal failure here keeps the test body from running.
    void SetUp() override {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        std::string error;
        ASSERT_TRUE(engine::ProjectSettingsFile::Load(error)) << error;
        const int characterLayer = engine::ProjectSettings::Current().NameToLayer("Character");
        ASSERT_GE(characterLayer, 0);

        engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 10.0f, -10.0f});
        cameraObject.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
        cameraObject.AddComponent<engine::Camera>();
        // The follow camera is never handed to the controller, yet the tests expect its target to
        // change with the state.
        follow = &cameraObject.AddComponent<CameraFollow>();

        engine::SceneObject& characterObject = scene.CreateObject("Character");
        character = &characterObject.AddComponent<CharacterController>();

        water = &scene.CreateObject("WaterBody", &characterObject.transform());
        water->SetLayer(characterLayer);
        water->transform().SetPosition(WaterAt);
        // The mass of 2 enters the worked pushes below: a force F changes the speed by F * dt / 2
        // in a step. The raft's mass of 4 halves that.
        waterBody = &AddBody(*water, 2.0f);
        engine::CapsuleCollider& capsule = water->AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.55f);
        capsule.SetHeight(1.6f);

        model = &scene.CreateObject("Model", &water->transform());
        // The offset and the half turn give the model a pose of its own under the water body, so a
        // change of parent that reset the local pose would show in the world pose.
        model->transform().SetLocalPosition({0.0f, -0.35f, 0.0f});
        model->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        model->AddComponent<engine::Animator>();
        engine::SceneObject& bodyObject = scene.CreateObject("Body", &model->transform());
        body = &bodyObject.AddComponent<engine::MeshRenderer>();
        // Five materials with different reds, so that a slot overwritten or swapped by a face
        // change is noticed.
        body->SetMaterials({Colour(0.1f), Colour(0.2f), Colour(0.3f), Colour(0.4f), Colour(0.5f)});

        lifesaver = &scene.CreateObject("Lifesaver", &water->transform());
        lifesaver->SetLayer(characterLayer);
        lifesaverGrow = &lifesaver->AddComponent<TweenScale>();
        lifesaverGrow->target = &lifesaver->transform();
        // At 0.02 s a step, 0.4 s is 20 steps. The step counts in the lifesaver test rest on this.
        lifesaverGrow->playTime = 0.4f;
        lifesaverGrow->startScale = LifesaverStart;
        lifesaverGrow->endScale = LifesaverEnd;

        raft = &scene.CreateObject("Raft", &characterObject.transform());
        raft->SetLayer(characterLayer);
        raft->transform().SetPosition(RaftAt);
        // Turn and scale differ from the water body's, so moving the model between the two keeps
        // its world pose only if the local pose is worked out anew.
        raft->transform().SetEulerAngles({0.0f, 40.0f, 0.0f});
        raft->transform().SetLocalScale({1.5f, 1.0f, 1.5f});
        raftBody = &AddBody(*raft, 4.0f);
        raft->AddComponent<engine::BoxCollider>().SetSize({2.2f, 0.3f, 2.2f});
        TweenScale& raftGrow = raft->AddComponent<TweenScale>();
        raftGrow.target = &raft->transform();
        raftGrow.startScale = {0.01f, 0.01f, 0.01f};
        // The same scale as set on the raft above, so the finished grow leaves the raft at its
        // laid-out size.
        raftGrow.endScale = {1.5f, 1.0f, 1.5f};
        // Switched off only after its parts are in place. Its field path below is looked up while
        // it is inactive.
        raft->SetActive(false);

        nlohmann::json faces = nlohmann::json::array();
        // Blue tells the faces apart, face 3 having 3 / 8 = 0.375. Green is 1 here and 0.5 on the
        // body, so no face can be taken for an original material.
        for (int i = 0; i < 8; ++i) faces.push_back({{"color", {0.0f, 1.0f, i / 8.0f, 1.0f}}});
        // The order counts: the controller's list is indexed by state object, with water body,
        // lifesaver and raft in this sequence.
        Set("stateObjects", {"Character/WaterBody", "Character/WaterBody/Lifesaver", "Character/Raft"});
        Set("animator", "Character/WaterBody/Model");
        Set("body", "Character/WaterBody/Model/Body");
        Set("faceMaterials", faces);
    }

    static engine::Material Colour(float red) {
        engine::Material m;
        m.color = {red, 0.5f, 0.5f, 1.0f};
        return m;
    }
    // Without drag, gravity or tilt, so that one step shows a push exactly.
    static engine::RigidBody& AddBody(engine::SceneObject& o, float mass) {
        engine::RigidBody& rb = o.AddComponent<engine::RigidBody>();
        rb.SetMass(mass);
        rb.SetDrag(0.0f);
        rb.SetAngularDrag(0.0f);
        rb.SetUseGravity(false);
        // The arguments are x, y and z. Height is held, and with the next call only a turn about
        // the vertical axis stays free, so pushes act in the plane of the sea.
        rb.SetFreezePosition(false, true, false);
        rb.SetFreezeRotation(true, false, true);
        return rb;
    }
    // A scene-set field of the controller, read as the scene loader reads it.
    void Set(const char* field, const nlohmann::json& value) {
        // Looks the field up by name in the registered type and lets its own reader fill the
        // controller. The lookup function has to be in the context before the read, as object
        // fields arrive as paths.
        engine::LoadContext context;
        context.findObject = [this](std::string_view path) { return scene.Find(path); };
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find<CharacterController>();
        const engine::FieldInfo* info = type->FindField(field);
        // Returns from this helper only, but the failure is fatal, so a misspelt field name in
        // SetUp still stops the test before its body.
        ASSERT_NE(info, nullptr) << field;
        info->read(*character, value, context);
        // Runs what the reader put off. Without it, such work would still be pending when the
        // context goes out of scope.
        context.RunDeferred();
    }
    void Steps(int n) {
        // A step is 0.02 s, as the raft's push shows: 100 * 0.02 / 4 = 0.5.
        for (int i = 0; i < n; ++i) engine.Frame(engine::Time::fixedDeltaTime);
    }
    // Which of water body, lifesaver and raft are switched on.
    std::vector<bool> Shown() const { return {water->ActiveSelf(), lifesaver->ActiveSelf(), raft->ActiveSelf()}; }

    engine::Engine engine;
    // Bound to the engine's own scene, so the engine has to be declared first: members are
    // initialised in the order of their declaration.
    engine::Scene& scene = engine.scene();
    // The pointers below are filled in SetUp and point into the scene, which keeps the objects.
    // The fixture deletes none of them.
    CameraFollow* follow = nullptr;
    CharacterController* character = nullptr;
    engine::SceneObject* water = nullptr;
    engine::SceneObject* lifesaver = nullptr;
    engine::SceneObject* raft = nullptr;
    engine::SceneObject* model = nullptr;
    engine::RigidBody* waterBody = nullptr;
    engine::RigidBody* raftBody = nullptr;
    engine::MeshRenderer* body = nullptr;
    TweenScale* lifesaverGrow = nullptr;
};

// Does not end the test on a mismatch. Failures are reported at the line below, whichever test
// called, so both vectors are printed to tell them apart.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(Vec3::Approximately(actual, expected, tolerance))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

using Shows = std::vector<bool>;

} // namespace

// Goes lifesaver, raft, lifesaver. The way back has to restore shown objects, speed limit, body,
// camera target and the model's parent within the one call, as no step runs before the checks.
TEST_F(CharacterControllerTest, LifesaverAfterRaftBringsBackTheWaterBodyAndReplaysTheLifesaver) {
    character->SetCharacterState(CharacterState::InLifesaver);
    // 30 steps are 0.6 s, past the 0.4 s of the grow.
    Steps(30); // the lifesaver has grown to its full size
    ExpectNear(lifesaver->transform().LocalScale(), LifesaverEnd);
    character->SetCharacterState(CharacterState::InRaft);
    Steps(5);
    // Without this move the later checks would say nothing, since the model would never have left
    // the water body.
    ASSERT_EQ(model->transform().Parent(), &raft->transform());
    // Taken while the model hangs under the turned and scaled raft. The same values are expected
    // right after the switch, so the new parent must not move, turn or resize it in the world.
    const Vec3 modelAt = model->transform().Position();
    const Quat modelTurn = model->transform().Rotation();
    const Vec3 modelSize = model->transform().LossyScale();

    character->SetCharacterState(CharacterState::InLifesaver);
    EXPECT_EQ(Shown(), (Shows{true, true, false}));
    EXPECT_EQ(character->MaxSpeed(), 6.0f);
    EXPECT_EQ(character->Rigidbody(), waterBody);
    EXPECT_EQ(follow->target.Get(), &water->transform());
    EXPECT_EQ(model->transform().Parent(), &water->transform());
    ExpectNear(model->transform().Position(), modelAt);
    EXPECT_TRUE(Quat::Approximately(model->transform().Rotation(), modelTurn));
    ExpectNear(model->transform().LossyScale(), modelSize);
    // The grow starts over from its start scale, forwards, and reaches its end again.
    EXPECT_FALSE(lifesaverGrow->Reversed());
    ExpectNear(lifesaver->transform().LocalScale(), LifesaverStart);
    // Ten steps are 0.2 s, half the play time. The bounds are wide, 0.3 to 0.9, so the shape of
    // the curve is left open.
    Steps(10);
    const Vec3 halfway = lifesaver->transform().LocalScale();
    EXPECT_GT(halfway.x, LifesaverStart.x + 0.1f);
    EXPECT_LT(halfway.x, LifesaverEnd.x - 0.1f);
    // 25 steps in all make 0.5 s, again past the end of the grow.
    Steps(15);
    ExpectNear(lifesaver->transform().LocalScale(), LifesaverEnd);
}

TEST_F(CharacterControllerTest, OnTheRaftTheLifesaverGoesAtOnceAndTheCameraFollowsTheRaft) {
    character->SetCharacterState(CharacterState::InLifesaver);
    Steps(2);
    character->SetCharacterState(CharacterState::InRaft);
    EXPECT_EQ(Shown(), (Shows{false, false, true}));
    // The tween is already turned round although its object is switched off in the same call.
    EXPECT_TRUE(lifesaverGrow->Reversed()) << "the lifesaver shrinks away";
    EXPECT_EQ(character->MaxSpeed(), 20.0f);
    EXPECT_EQ(character->Rigidbody(), raftBody);
    EXPECT_EQ(follow->target.Get(), &raft->transform());
    EXPECT_TRUE(follow->Enabled());
    EXPECT_EQ(model->transform().Parent(), &raft->transform());
    // The camera closes in on the raft from the next physics step on.
    const float before = Vec3::Distance(follow->transform().Position(), RaftAt);
    Steps(1);
    EXPECT_LT(Vec3::Distance(follow->transform().Position(), RaftAt), before);
}

// Landing changes only what is shown. Limit, body, camera target and model parent stay those of
// the state before, so after the raft they are 20 and the raft's.
TEST_F(CharacterControllerTest, OnLandNothingIsShownAndTheLastBodyKeepsItsLimitAndCamera) {
    struct Case {
        CharacterState before;
        float maxSpeed;
        engine::SceneObject* carrier;
    };
    // Each case after the first starts from land, left there by the one before, so it also checks
    // that the carrier is taken up anew.
    const Case cases[] = {{CharacterState::InRaft, 20.0f, raft},
                          {CharacterState::InWater, 6.0f, water},
                          {CharacterState::InLifesaver, 6.0f, water}};
    for (const Case& c : cases) {
        // Names the state in a failure, as the checks are shared by all the cases.
        SCOPED_TRACE(engine::EnumName(c.before));
        character->SetCharacterState(c.before);
        Steps(1);
        character->SetCharacterState(CharacterState::InLand);
        EXPECT_EQ(character->CharacterState(), CharacterState::InLand);
        EXPECT_EQ(Shown(), (Shows{false, false, false}));
        EXPECT_EQ(character->MaxSpeed(), c.maxSpeed);
        EXPECT_EQ(character->Rigidbody(), c.carrier->GetComponent<engine::RigidBody>());
        EXPECT_EQ(follow->target.Get(), &c.carrier->transform());
        EXPECT_EQ(model->transform().Parent(), &c.carrier->transform());
    }
}

// The position goes by the state and not by the last body used: land follows the raft here, and
// the answer is still the water body's place although the raft's body remains the current one.
TEST_F(CharacterControllerTest, PositionIsTheRaftsOnTheRaftAndTheWaterBodysOtherwise) {
    struct Case {
        CharacterState state;
        Vec3 expected;
    };
    // No step runs between the states, so both bodies still lie where SetUp put them.
    for (const Case& c : {Case{CharacterState::InWater, WaterAt}, Case{CharacterState::InLifesaver, WaterAt},
                          Case{CharacterState::InRaft, RaftAt}, Case{CharacterState::InLand, WaterAt}}) {
        SCOPED_TRACE(engine::EnumName(c.state));
        character->SetCharacterState(c.state);
        ExpectNear(character->GetPosition(), c.expected);
    }
    // On land the water body is hidden and still answers.
    character->SetCharacterState(CharacterState::InRaft);
    character->SetCharacterState(CharacterState::InLand);
    ASSERT_FALSE(water->ActiveInHierarchy());
    // Moved while hidden, to show that the answer is read from the transform at the time and not
    // remembered from the last visible frame.
    water->transform().SetPosition({7.0f, 0.2f, -5.0f});
    ExpectNear(character->GetPosition(), {7.0f, 0.2f, -5.0f});
}

// From the centre to itself there is no direction, so no force results. Speed 10 is still cut to
// the limit of 6 inside the call, before a step runs.
TEST_F(CharacterControllerTest, APushFromTheBodysOwnCentreOnlyClampsTheSpeed) {
    character->SetCharacterState(CharacterState::InWater);
    Steps(1);
    waterBody->SetVelocity({0.0f, 0.0f, 10.0f});
    waterBody->SetAngularVelocity({});
    character->AddForce(water->transform().Position(), 100.0f);
    ExpectNear(waterBody->Velocity(), {0.0f, 0.0f, 6.0f});
    Steps(1);
    // A force of 100 in some direction would have changed the speed by 100 * 0.02 / 2 = 1, far
    // outside the tolerance.
    ExpectNear(waterBody->Velocity(), {0.0f, 0.0f, 6.0f}, 1e-3f);
    ExpectNear(waterBody->AngularVelocity(), {}, 1e-5f);
}

TEST_F(CharacterControllerTest, APushDrivesTheBodyAwayFromThePointAndTurnsItsFrontThatWay) {
    character->SetCharacterState(CharacterState::InWater);
    Steps(1);
    // The worked values below are changes from rest, so any earlier motion would spoil them.
    ASSERT_EQ(waterBody->Velocity(), Vec3{});
    // From a point 5 units behind and to the left: away is (0.6, 0, 0.8).
    const Vec3 from = water->transform().Position() - Vec3{3.0f, 0.0f, 4.0f};
    character->AddForce(from, 50.0f);
    // The clamp writes the velocity directly, whereas the force waits for the step.
    EXPECT_EQ(waterBody->Velocity(), Vec3{}) << "a force acts during the next step";
    Steps(1);
    // 50 * 0.02 / 2 = 0.5, so the velocity becomes (0.3, 0, 0.4), well under the limit of 6.
    const float dv = 50.0f * engine::Time::fixedDeltaTime / 2.0f; // F * dt / m
    ExpectNear(waterBody->Velocity(), Vec3{0.6f, 0.0f, 0.8f} * dv, 1e-3f);
    // Facing +z, pushed towards +x: a turn about +y, independent of the mass.
    const float spin = 0.6f * 5.0f * engine::Time::fixedDeltaTime; // |forward x away| * 5 * dt
    // The spin is 0.6 * 5 * 0.02 = 0.06. The cross product of (0, 0, 1) and (0.6, 0, 0.8) is (0,
    // 0.6, 0), hence the positive sign.
    ExpectNear(waterBody->AngularVelocity(), {0.0f, spin, 0.0f}, 1e-3f);
}

TEST_F(CharacterControllerTest, TheClampActsBeforeThePushOfTheSameCall) {
    character->SetCharacterState(CharacterState::InRaft);
    Steps(1);
    // Above the raft's limit of 20, so the call has something to cut.
    raftBody->SetVelocity({25.0f, 0.0f, 0.0f});
    // The point lies one unit towards -x, so the push runs along the velocity and adds to it.
    character->AddForce(raft->transform().Position() - Vec3{1.0f, 0.0f, 0.0f}, 100.0f);
    ExpectNear(raftBody->Velocity(), {20.0f, 0.0f, 0.0f}, 1e-3f);
    Steps(1);
    // 20 + F * dt / m, over the limit until the next push.
    ExpectNear(raftBody->Velocity(), {20.5f, 0.0f, 0.0f}, 1e-3f);
}

TEST_F(CharacterControllerTest, AFaceReplacesOnlyTheFaceSlot) {
    // A copy, as SetFace changes the renderer's list and the comparison needs the state before the
    // first face.
    const std::vector<engine::Material> original = body->Materials();
    for (int face = 0; face < 8; ++face) {
        SCOPED_TRACE(face);
        // The numbers 0 to 7 match the eight face materials given in SetUp.
        character->SetFace(static_cast<CharacterFace>(face));
        const std::vector<engine::Material>& now = body->Materials();
        ASSERT_EQ(now.size(), original.size());
        for (size_t slot = 0; slot < now.size(); ++slot) {
            if (slot == CharacterController::FaceSlot) {
                EXPECT_EQ(now[slot].color, (engine::Color{0.0f, 1.0f, face / 8.0f, 1.0f}));
            } else {
                // Compared with the materials from before the first face, so a change that builds
                // up over several faces is caught too.
                EXPECT_EQ(now[slot], original[slot]) << "slot " << slot;
            }
        }
    }
}
