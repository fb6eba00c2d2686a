#pragma once
// The shipped scene played day by day. The test does what the sea and the player would:
// it brings the asked objects (their reports fed to the day's progress), puts the raft
// against what it is to touch, and holds the touch bubbles with the mouse. Every frame
// it writes down what changed on screen: the castaway's animation state, face and speech.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIRect.h"
#include "game/ShippedSceneFixture.h"
#include "game/days/DayProgressManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_SpeechBubble.h"
#include "game/ui/UI_TouchBubble.h"
#include "game/world/ObjectGenerator.h"
#include "support/StageRecords.h"

class DayPlayFixture : public ShippedSceneFixture {
protected:
    using Seen = std::vector<std::string>;

    void SetUp() override {
        ShippedSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        // The sea's own objects would bump the castaway off the places the test puts it.
        game::GameManager::instance()->ObjectGenerator()->StopGenerate();
        progress = game::DayProgressManager::instance();
        ui = game::UIManager::instance();
        Watch();
    }

    void Play(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Watch();
        }
    }
    // Frames until done() holds, at most limit.
    template <class Done> bool PlayUntil(Done done, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i) Play();
        return done();
    }

    std::string State() const { return castaway->Animator()->GetCurrentStateName(); }
    // The face sprite's name on the body's face slot.
    std::string Face() const {
        const engine::Transform* body = castaway->Animator()->transform().Find("Body");
        const auto& materials = body->sceneObject().GetComponent<engine::MeshRenderer>()->Materials();
        const std::string& texture = materials.at(game::CharacterController::FaceSlot).texture;
        return texture.substr(texture.rfind('/') + 1);
    }
    // The speech shown, "" for none.
    std::string Speech() const {
        for (const char* name : {"Help", "Lifesaver", "Log", "XD", "Laugh", "Sad"})
            if (scene.Find(std::string("Canvas/SpeechBubble/Bubble/") + name)->ActiveSelf()) return name;
        return "";
    }
    bool PopupOpen() const { return scene.Find("Canvas/ResultPopup")->ActiveSelf(); }
    StageRecordList Records() const { return ReadStageRecords(eventsFile); }
    engine::SceneObject& StateObject(int index) const { return *castaway->StateObjects()[index].Get(); }
    game::UI_TouchBubble& TouchBubble() const { return *ui->UI_TouchBubble(); }
    bool Kinematic(int stateObject) const {
        return StateObject(stateObject).GetComponent<engine::RigidBody>()->IsKinematic();
    }

    // Sends the body against a point: put gap short of it, on the line from where the
    // body is, then pushed towards it until done().
    template <class Done> bool Drive(engine::SceneObject& body, engine::Vec3 towards, float gap, Done done) {
        engine::Vec3 along = towards - body.transform().Position();
        along.y = 0.0f;
        along = along.Normalized();
        const engine::Vec3 start = towards - along * gap;
        body.transform().SetPosition({start.x, body.transform().Position().y, start.z});
        auto* rigidbody = body.GetComponent<engine::RigidBody>();
        return PlayUntil([&] {
            rigidbody->SetVelocity(along * 3.0f);
            return done();
        });
    }

    // Holds the mouse on the point where target shows (raised by lift) until done(),
    // once the camera has turned to it, as a player would wait.
    template <class Done> bool Hold(const engine::Transform& target, float lift, Done done, int limit = 900) {
        Play(30);
        const engine::Vec3 at =
            engine::Camera::Main()->WorldToScreenPoint(target.Position() + engine::Vec3{0, lift, 0});
        engine::Input::InjectMouseButton(true, {at.x, at.y});
        const bool held = PlayUntil(done, limit);
        engine::Input::InjectMouseButton(false, {at.x, at.y});
        Play();
        return held;
    }

    // Presses the result popup's button.
    void PressNext() {
        const engine::Rect r = scene.Find("Canvas/ResultPopup/Card/Next")->GetComponent<engine::UIRect>()->ScreenRect();
        const engine::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine::Input::InjectMouseButton(true, at);
        Play();
        engine::Input::InjectMouseButton(false, at);
        Play();
    }

    // Counts the current step's asked items, as if the sea had brought them.
    void Bring() {
        const game::DayProgressData asked = progress->CurrentProgressData();
        for (int i = 0; i < asked.Reference[1]; ++i) progress->PickItem(game::ObjectType(asked.Reference[0]));
        Play();
    }

    // Day 1 from adrift to its result: the lifesaver and the logs counted, the castaway
    // sent against the raft, then the climb, the walk and the dance to the popup.
    void PlayDay1() {
        ASSERT_EQ(progress->CurrentDayNo(), 1);
        Bring();
        Bring();
        ASSERT_EQ(progress->CurrentDayProgressNo(), 2);
        engine::SceneObject& raft = StateObject(game::CharacterController::Raft);
        ASSERT_TRUE(Drive(StateObject(game::CharacterController::WaterBody), raft.transform().Position(), 2.6f, [&] {
            return progress->CurrentDayProgressNo() == 3;
        })) << "the castaway never touched the raft";
        ASSERT_TRUE(PlayUntil([&] { return PopupOpen(); })) << "day 1 never ended";
    }

    game::DayProgressManager* progress = nullptr;
    game::UIManager* ui = nullptr;
    Seen states, faces, speeches; // each change, in order

private:
    void Watch() {
        Note(states, State());
        Note(faces, Face());
        Note(speeches, Speech());
    }
    static void Note(Seen& seen, const std::string& now) {
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
};
