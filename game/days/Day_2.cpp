/*
 * Plays the day as a chain of callbacks: a step sets the scene and returns, and the rest follows
 * when a walk arrives, a touch bubble completes or an animation ends. The tree step is completed
 * here through NextProgress and the eating step through EatItem, while the way back to the raft
 * follows from the last dance and not from a step. Callbacks run later than the code that makes
 * them, so they hold scene objects through Refs and look up the model and the castaway again.
 */
#include "game/days/Day_2.h"

#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/character/AniEventHandler.h"
#include "game/character/CharacterController.h"
#include "game/character/MoveController.h"
#include "game/core/GameManager.h"
#include "game/days/DayProgressManager.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/SoundManager.h"
#include "game/ui/Tween.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_DirectionArrow.h"
#include "game/ui/UI_SpeechBubble.h"
#include "game/ui/UI_TouchBubble.h"
#include "game/world/DropObject.h"
#include "game/world/IslandObject.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectManager.h"

namespace game {

namespace {
// What the touch callbacks on one tree, or on one coconut, share.
struct Hold {
    bool touch = false;  // the player holds the bubble
    bool arrive = false; // the castaway stands next to it
};
// Called from the arrival callbacks, so Increase is set once the castaway stands at the target and
// not when the touch begins.
void AllowFilling() {
    if (UI_TouchBubble* bubble = UIManager::instance()->UI_TouchBubble()) bubble->Increase = true;
}
// The rustle and the tween are handled separately: a tree without an AudioSource still sways, and
// one without a tween still rustles.
void Sway(const engine::Ref<TreeObject>& tree, bool on) {
    if (!tree) return;
    // The tree's own rustle, which goes with the island.
    if (engine::AudioSource* rustle = tree->GetComponent<engine::AudioSource>()) {
        // A rustle that is already playing is left to run on, so a repeated call with on set does
        // not restart it.
        if (on && !rustle->IsPlaying())
            rustle->Play();
        else if (!on)
            rustle->Stop();
    }
    TweenRotation* tween = tree->GetComponent<TweenRotation>();
    if (!tween) return;
    if (on)
        tween->Play();
    else
        tween->Stop();
}
} // namespace

void Day_2::SetDayProgress(int step) {
    switch (step) {
    case 0: IslandAhead(); break;
    case 1: ToTheTree(); break;
    case 2: Meal(); break;
    default: break;
    }
}

// The coconuts go first and by their own list, because an eaten one hangs on the castaway's hand
// and would outlive the island. Refs whose object is already gone give null and are skipped.
void Day_2::DayEnd() {
    for (const engine::Ref<DropObject>& coconut : coconuts)
        if (DropObject* left = coconut.Get()) left->sceneObject().Destroy();
    coconuts.clear();
    if (IslandObject* current = island.Get()) current->sceneObject().Destroy();
}

void Day_2::Aboard() {
    CharacterController* castaway = GameManager::Castaway();
    engine::SceneObject* water = StateObject(CharacterController::WaterBody);
    engine::SceneObject* raft = StateObject(CharacterController::Raft);
    // Being in the raft already is the normal case after day 1, and then nothing is moved.
    if (!castaway || !water || !raft || castaway->CharacterState() == CharacterState::InRaft) return;
    // Day 1 puts the raft out facing back and lets the castaway climb it where they float.
    const Vec3 at = water->transform().Position();
    // The water body is taken out of the physics before the raft is put at its place, with the
    // height set to 0.
    SetKinematic(water, true);
    raft->transform().SetPosition({at.x, 0.0f, at.z});
    raft->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // The raft takes the size its growing tween would end at, without playing the tween.
    if (TweenScale* grow = raft->GetComponent<TweenScale>()) raft->transform().SetLocalScale(grow->endScale);
    castaway->SetCharacterState(CharacterState::InRaft);
    SetKinematic(raft, false);
    castaway->SetFace(CharacterFace::Happy02);
    if (MoveController* walker = Walker()) walker->StandOn(raft->transform().Position());
    if (engine::Transform* model = Model()) model->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

// Sets up step 0. Aboard comes first because the arrow further down needs the raft; it changes
// nothing for a castaway already in it.
void Day_2::IslandAhead() {
    Aboard();
    island = dynamic_cast<IslandObject*>(ObjectManager::instance()->GenerateObject(ObjectType::Island));
    IslandObject* current = island.Get();
    if (!current) return;
    // The list is filled while the coconuts still hang on the tree; DayEnd relies on it after they
    // have been dropped or eaten.
    coconuts.clear();
    if (TreeObject* tree = current->GetTreeObject())
        for (DropObject* coconut : tree->GetDropObjectAll()) coconuts.emplace_back(coconut);
    Vec3 direction = ObjectGenerator::GetRandomDirection();
    // A z of -0.8 becomes 0.8, while x is kept, so the island can still lie to either side.
    direction.z = std::fabs(direction.z); // never behind the world's origin
    const game::ObjectGenerator* generator = GameManager::instance()->ObjectGenerator();
    // With a radius of 10 the direction is multiplied by 50 to 60. Without a generator the radius
    // is 0 and the island stands at the origin itself.
    const float radius = generator ? generator->MaxGenerateRadius() : 0.0f;
    // From the world's origin, not from the castaway.
    current->transform().SetPosition(direction * (radius * engine::Random::Range(5.0f, 6.0f)));
    PlayScale(&current->sceneObject(), true);
    if (UI_DirectionArrow* arrow = UIManager::instance()->UI_DirectionArrow())
        if (engine::SceneObject* raft = StateObject(CharacterController::Raft))
            arrow->SetTargetDirection(&raft->transform(), &current->transform());
    UIManager::instance()->SetTutorialText(true, "Go to the island");
}

void Day_2::ToTheTree() {
    UIManager::instance()->SetTutorialText(false, "");
    SetFace(CharacterFace::Angly01);
    if (UI_DirectionArrow* arrow = UIManager::instance()->UI_DirectionArrow()) arrow->EndTargetDirection();
    SetKinematic(StateObject(CharacterController::Raft), true); // the raft stays at the shore
    SetTrigger("Walking");
    engine::Transform* model = Model();
    if (CameraFollow* camera = Camera(); camera && model) camera->FollowStart(*model);
    // The island is held by Ref and may be gone by now; without it there is no tree and no walk.
    TreeObject* tree = island ? island->GetTreeObject() : nullptr;
    MoveController* walker = Walker();
    if (!model || !tree || !walker) return;
    const engine::Ref<TreeObject> treeObject(tree);
    // This walk ends at the place the walker picks from the two positions. The final approach to
    // the tree waits for the player's touch.
    walker->SetDestination(walker->GetOtherWalkablePlace(model->Position(), tree->transform().Position()),
                           [treeObject] { AtTheTree(treeObject); });
}

void Day_2::AtTheTree(const engine::Ref<TreeObject>& treeObject) {
    TreeObject* tree = treeObject.Get();
    UI_TouchBubble* bubble = UIManager::instance()->UI_TouchBubble();
    if (!tree || !bubble) return;
    SetTrigger("Idle");
    Say(SpeechType::XD);
    GameManager::instance()->EnableRipple = false; // until the dance on the raft
    // The camera stays on the tree through the meal, until ReturnToRaft gives it back to the
    // model.
    if (CameraFollow* camera = Camera()) camera->FollowStart(tree->transform());
    // The callbacks outlive this function and must see the same two flags, so they share ownership
    // of one Hold.
    const auto hold = std::make_shared<Hold>();
    // The first touch only starts the walk; once arrive is set, a touch shakes the tree at once.
    auto touchDown = [hold, treeObject] {
        hold->touch = true;
        if (hold->arrive) {
            Sway(treeObject, true);
            SetTrigger("Shaking");
            return;
        }
        if (!treeObject) return;
        WalkUpTo(treeObject->transform(), 1.0f, [hold, treeObject] {
            hold->arrive = true;
            AllowFilling();
            // The player may have let go during the walk. Press and release halfway, and the
            // castaway arrives, stands idle and shakes at the next press.
            if (hold->touch) {
                SetTrigger("Shaking");
                Sway(treeObject, true);
            } else {
                Sway(treeObject, false);
                SetTrigger("Idle");
            }
        });
    };
    // A release before arrival just clears the flag: the walk goes on, and its arrival reads the
    // flag.
    auto touchUp = [hold, treeObject] {
        hold->touch = false;
        if (!hold->arrive) return;
        SetTrigger("Idle");
        Sway(treeObject, false);
    };
    auto shaken = [treeObject] {
        Say(SpeechType::Laugh);
        SetFace(CharacterFace::Happy02);
        Sway(treeObject, false);
        // No report answers a shake: the script completes the row, and the meal begins within.
        DayProgressManager::instance()->NextProgress();
        // Meal has only scheduled its work a second ahead, so this trigger and the falling
        // coconuts come before the first one is offered.
        SetTrigger("Idle");
        if (TreeObject* tree = treeObject.Get())
            for (DropObject* coconut : tree->GetDropObjectAll()) coconut->Drop();
    };
    bubble->SetTarget(&tree->transform(), 3.0f, touchDown, touchUp, shaken);
}

// The arrival callback is handed to the walker, so it is not run when the model or the walker is
// missing.
void Day_2::WalkUpTo(const engine::Transform& target, float distance, Callback arrived) {
    engine::Transform* model = Model();
    MoveController* walker = Walker();
    if (!model || !walker) return;
    SetTrigger("Walking");
    const Vec3 at = target.Position();
    // The unit vector points from the target back to the model. With the target at x 10, the model
    // at x 4 and a distance of 1, the walk ends at x 9.
    walker->SetDestination(at + (model->Position() - at).Normalized() * distance, std::move(arrived));
}

void Day_2::Meal() {
    // The day may be gone when the delay ends, so the callback holds a Ref and checks it before
    // touching the island.
    const engine::Ref<Day_2> self(this);
    GameManager::instance()->Delay(1.0f, [self] {
        Day_2* day = self.Get();
        TreeObject* tree = day && day->island ? day->island->GetTreeObject() : nullptr;
        if (!tree) return;
        SetFace(CharacterFace::Happy01);
        std::vector<engine::Ref<DropObject>> dropObjects;
        for (DropObject* coconut : tree->GetDropObjectAll()) dropObjects.emplace_back(coconut);
        EatCoconut(0, std::move(dropObjects), [] { ReturnToRaft(); });
    });
}

// Each call handles one coconut and its last callback calls the next index. The list is passed by
// value because those callbacks run long after the caller has returned.
void Day_2::EatCoconut(int index, std::vector<engine::Ref<DropObject>> dropObjects, Callback afterDanceCallback) {
    // The eating row may ask for more than the tree bore: the meal ends with the last one.
    if (index >= static_cast<int>(dropObjects.size())) {
        afterDanceCallback();
        return;
    }
    const engine::Ref<DropObject> dropObject = dropObjects[index];
    UI_TouchBubble* bubble = UIManager::instance()->UI_TouchBubble();
    if (!dropObject || !bubble) return;
    const auto hold = std::make_shared<Hold>();
    auto touchDown = [hold, dropObject] {
        hold->touch = true;
        if (hold->arrive) {
            SetTrigger("Idle");
            return;
        }
        if (!dropObject) return;
        // Unlike at the tree, the arrival does not ask whether the touch is still held: the
        // castaway stands idle either way.
        WalkUpTo(dropObject->transform(), 1.5f, [hold] {
            hold->arrive = true;
            AllowFilling();
            SetTrigger("Idle");
        });
    };
    auto touchUp = [hold] { hold->touch = false; };
    auto eat = [index, dropObjects, afterDanceCallback, dropObject] {
        CharacterController* castaway = GameManager::Castaway();
        AniEventHandler* ends = AnimationEnds();
        if (!dropObject || !castaway || !ends) return;
        SetFace(CharacterFace::Sad02);
        SetTrigger("Eating");
        if (SoundManager* sounds = SoundManager::Find()) sounds->PlayCrunch();
        engine::Transform& held = dropObject->transform();
        // The parent is set before the pose, since the local position, angles and scale below are
        // relative to the hand.
        held.SetParent(castaway->rightHand.Get(), true);
        held.SetLocalPosition({-0.05f, 0.54f, -0.53f});
        held.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        held.SetLocalScale({2.0f, 2.0f, 2.0f});
        if (engine::RigidBody* body = dropObject->Rigidbody()) body->SetKinematic(true); // it stays in the hand
        if (engine::Transform* model = Model()) model->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        // Two animation ends are chained: the end of eating counts the coconut and starts the
        // dance, and the end of the dance decides how to go on.
        ends->RegistCallback("Eating", [index, dropObjects, afterDanceCallback, dropObject] {
            SetTrigger("Dance2");
            Say(SpeechType::XD);
            if (!dropObject) return;
            // It is only hidden here; DayEnd destroys it.
            dropObject->sceneObject().SetActive(false); // eaten
            // The answer is taken now and carried to the dance's end. If the row asks for two, the
            // first coconut gives false and leads to index 1, the second gives true and ends the
            // meal.
            const bool end = DayProgressManager::instance()->EatItem(dropObject->ObjectType());
            AniEventHandler* ends = AnimationEnds();
            if (!ends) return;
            ends->RegistCallback("Dance2", [end, index, dropObjects, afterDanceCallback] {
                SetFace(CharacterFace::Happy01);
                if (end) {
                    afterDanceCallback();
                    return;
                }
                SetTrigger("Idle");
                EatCoconut(index + 1, dropObjects, afterDanceCallback);
            });
        });
    };
    bubble->SetTarget(&dropObject->transform(), 0.5f, touchDown, touchUp, eat);
}

void Day_2::ReturnToRaft() {
    engine::SceneObject* raft = StateObject(CharacterController::Raft);
    engine::Transform* model = Model();
    MoveController* walker = Walker();
    if (!raft || !model || !walker) return;
    // The destination below is read once, so the raft must not drift during the walk; it is
    // released on arrival.
    SetKinematic(raft, true);
    SetTrigger("Walking");
    if (CameraFollow* camera = Camera()) camera->FollowStart(*model);
    const engine::Ref<engine::SceneObject> raftObject(raft);
    walker->SetDestination(raft->transform().Position(), [raftObject] {
        SetKinematic(raftObject.Get(), false);
        if (engine::Transform* model = Model()) model->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        SetTrigger("Dance");
        Say(SpeechType::Laugh);
        SetFace(CharacterFace::Happy02);
        ResultAfter(2.0f);
        GameManager::instance()->EnableRipple = true;
    });
}

} // namespace game
