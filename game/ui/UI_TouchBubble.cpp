/*
 * Gathers hold time on a world object and runs an action when enough is reached. SetTarget resets
 * the state and registers two listeners with the InputManager; these turn presses on the target
 * into OnTouchDown and OnTouchUp, which set the flag Update reads. Update adds time only while
 * that flag and Increase are both on, then completes and calls Clear, which removes the listeners.
 */
#include "game/ui/UI_TouchBubble.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/InputManager.h"
#include "game/ui/UI_Tracking.h"

namespace game {

void UI_TouchBubble::SetTarget(engine::Transform* target, float touchTime, Callback touchDownAction,
                               Callback touchUpAction, Callback completeAction) {
    curTime = 0.0f;
    this->target = target;
    if (auto* tracking = GetComponent<UI_Tracking>()) tracking->SetTracking(target);
    touch = false;
    objectTouch = false;
    this->touchTime = touchTime;
    this->touchDownAction = std::move(touchDownAction);
    this->touchUpAction = std::move(touchUpAction);
    this->completeAction = std::move(completeAction);
    if (engine::Image* image = progressImage.Get()) image->fillAmount = 0.0f;
    sceneObject().SetActive(true);
    // Holding fills nothing until other code sets this to true after the call.
    Increase = false;

    InputManager* input = InputManager::instance();
    // The listeners are stored outside this object, so they hold a Ref and do nothing once the
    // bubble is destroyed. The instance ID is the key by which Clear removes them.
    engine::Ref<UI_TouchBubble> self(this);
    input->AddListener(Touch::Down, GetInstanceID(), [self](Vec2 pos) {
        if (UI_TouchBubble* bubble = self.Get()) bubble->TouchDownListener(pos);
    });
    input->AddListener(Touch::Up, GetInstanceID(), [self](Vec2) {
        if (UI_TouchBubble* bubble = self.Get()) bubble->TouchUpListener();
    });
}

void UI_TouchBubble::TouchDownListener(Vec2 pos) {
    engine::Camera* camera = engine::Camera::Main();
    const engine::Transform* wanted = target.Get();
    if (!camera || !wanted) return;
    // All hits within 100 units are searched, so an object in front of the target does not block
    // the touch.
    const engine::Ray ray = camera->ScreenPointToRay(Vec3{pos.x, pos.y, 0.0f});
    // The target's own collider, not one of its parent's or children's.
    for (const engine::RaycastHit& hit : scene().Physics().RayCastAll(ray, 100.0f)) {
        const engine::Collider* collider = hit.collider.Get();
        if (!collider || &collider->transform() != wanted) continue;
        objectTouch = true;
        OnTouchDown();
        // Stops at the first match, so a target with several colliders still gets one touch down.
        return;
    }
}

void UI_TouchBubble::TouchUpListener() {
    // The release of a touch that began elsewhere must not run the touch-up action.
    if (!objectTouch) return;
    OnTouchUp();
    objectTouch = false;
}

// Leaves objectTouch alone: code that calls this directly must also call OnTouchUp, since lifting
// a finger will not end such a hold.
void UI_TouchBubble::OnTouchDown() {
    touch = true;
    if (touchDownAction) touchDownAction();
}

void UI_TouchBubble::OnTouchUp() {
    touch = false;
    if (touchUpAction) touchUpAction();
}

void UI_TouchBubble::Update() {
    if (!touch || !Increase) return;
    // Releasing does not reset the time. With a touchTime of 2, a hold of 1.5 seconds and a later
    // one of 0.5 complete together.
    curTime += engine::Time::deltaTime;
    engine::Image* image = progressImage.Get();
    if (image) image->fillAmount = curTime / touchTime;
    if (curTime < touchTime) return;
    // The last frame can overshoot, as 2.1 / 2 = 1.05, so the fill is set to exactly full.
    if (image) image->fillAmount = 1.0f;
    // A copy: the action may replace the stored one while it runs.
    Callback complete = completeAction;
    if (complete) complete();
    Clear();
}

void UI_TouchBubble::Clear() {
    touch = false;
    objectTouch = false;
    // The touch-down and touch-up actions stay stored until the next SetTarget replaces them.
    completeAction = nullptr;
    sceneObject().SetActive(false);
    if (InputManager* input = InputManager::instance()) {
        input->RemoveListener(Touch::Down, GetInstanceID());
        input->RemoveListener(Touch::Up, GetInstanceID());
    }
}

} // namespace game

void engine::Fields<game::UI_TouchBubble>::Declare(TypeBuilder<game::UI_TouchBubble>& t) {
    t.Field("progressImage", &game::UI_TouchBubble::progressImage);
}
