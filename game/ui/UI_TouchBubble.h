#pragma once
// A hold-to-fill prompt over a world object: while a finger that began on the object
// rests and filling is allowed, the image fills; full, it runs the completion action
// and closes itself.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace engine {
class Image;
}

namespace game {

class UI_TouchBubble : public engine::Component {
public:
    // Shows the bubble over target and listens for touches on target's own collider.
    // touchTime (seconds, above 0) is the hold needed. Not within the frame of a Clear:
    // the pending removal of the listeners would drop the new ones.
    void SetTarget(engine::Transform* target, float touchTime, Callback touchDownAction, Callback touchUpAction,
                   Callback completeAction);
    // Hides the bubble and stops listening, without completion.
    void Clear();
    void OnTouchDown();
    void OnTouchUp();
    void Update() override;

    // While false, holding gathers no time. SetTarget turns it off.
    bool Increase = false;

    float CurTime() const { return curTime; }
    // What the bubble is over now; none before the first SetTarget.
    engine::Transform* Target() const { return target.Get(); }
    bool Touching() const { return touch; }

private:
    friend struct engine::Fields<UI_TouchBubble>;
    void TouchDownListener(Vec2 pos);
    void TouchUpListener();

    engine::Ref<engine::Image> progressImage; // filled from 0 to 1
    engine::Ref<engine::Transform> target;
    bool touch = false;       // a finger holds the target now
    bool objectTouch = false; // the current touch began on the target
    float curTime = 0.0f;     // seconds of hold gathered
    float touchTime = 1.0f;   // seconds of hold needed
    Callback touchDownAction, touchUpAction, completeAction;
};

} // namespace game

template <> struct engine::Fields<game::UI_TouchBubble> {
    static void Declare(TypeBuilder<game::UI_TouchBubble>& type);
};
