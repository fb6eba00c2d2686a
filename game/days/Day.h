#pragma once
// The base of the day scripts: the day progress manager tells the current day's
// script each step that begins and when the day is left. The base does nothing, so a
// plain Day stands in for a day without a script of its own.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

class AniEventHandler;
class CameraFollow;
class CharacterController;
class MoveController;
enum class CharacterFace : int32_t;
enum class SpeechType : int32_t;

class Day : public engine::Component {
public:
    // step: the index of the step that has just begun, 0 to 2; 3 once the day's three
    // steps are done.
    virtual void SetDayProgress(int step) { (void)step; }
    // The day is being left for the next one.
    virtual void DayEnd() {}
    // The day opens the run (under the title card, before its step 0): the scene is set
    // as play reaches the day, so that the card shows it so.
    virtual void Opening() {}

protected:
    // What the scripts stage the day with (and GameManager::Castaway()); each is none while
    // the scene lacks it.
    // The castaway's state object at that index (CharacterController::WaterBody, ...).
    static engine::SceneObject* StateObject(int index);
    static engine::Animator* CastawayAnimator();
    static engine::Transform* Model(); // the transform of the castaway's animator
    static game::MoveController* Walker();
    static game::AniEventHandler* AnimationEnds(); // beside the castaway's animator
    static game::CameraFollow* Camera();           // on the main camera
    static void SetTrigger(const std::string& name);
    static void Say(SpeechType speechType);
    static void SetFace(CharacterFace characterFace);
    static void SetKinematic(engine::SceneObject* object, bool kinematic);
    // Plays the object's scale tween forward (it grows in) or back (it shrinks away).
    static void PlayScale(engine::SceneObject* object, bool forward);
    // The day's ending: the result popup opens that many seconds from now.
    static void ResultAfter(float seconds);
};

} // namespace game
