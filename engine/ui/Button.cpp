/*
 * Turns touches into clicks. Update follows one finger from its press on the button to its
 * release, and calls Click if the release also lands there. Click plays the sound and runs the
 * handlers. Disabling the button forgets a press in progress.
 */
#include "engine/ui/Button.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"

namespace engine {

void Fields<Button>::Declare(TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable)
        .Field("clickSound", &Button::clickSound)
        .Method("Click", &Button::Click);
}

// Handlers and press state are not carried over, so a copy starts without the original's
// callbacks.
Button::Button(const Button& other)
    : Component(other), interactable(other.interactable), clickSound(other.clickSound) {}

void Button::Click() {
    if (AudioSource* sound = clickSound.Get()) sound->PlayOneShot(1.0f, sound->pitch, sound->pan);
    // A handler may add or remove handlers, or destroy the button.
    const std::vector<Handler> calling = handlers;
    for (const Handler& handler : calling)
        if (handler) handler();
}

// Only the topmost graphic counts: a child label still hits its button, while an unrelated graphic
// on top blocks it.
bool Button::Hit(Vec2 screen) const {
    const Graphic* top = UI::Raycast(scene(), screen);
    return top && top->GetComponentInParent<Button>() == this;
}

void Button::Update() {
    if (!interactable) {
        // Otherwise a press begun earlier could still click once the button is interactable again.
        pressedFinger = -1;
        return;
    }
    bool pressStillDown = false;
    bool clicked = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            if (pressedFinger < 0 && Hit(touch.position)) {
                pressedFinger = touch.fingerId;
                pressStillDown = true;
            }
        } else if (touch.began && touch.phase == TouchPhase::Ended) {
            // Pressed and released between two frames: a click when both ends fall on it,
            // and it was up before them (not brought up by another button's click this frame).
            const Vec2 pressedAt = touch.position - touch.deltaPosition;
            if (pressedFinger < 0 && shownFrame < Time::frameCount && Hit(pressedAt) && Hit(touch.position))
                clicked = true;
        } else if (touch.fingerId == pressedFinger) {
            if (touch.phase == TouchPhase::Ended)
                clicked = Hit(touch.position);
            else if (touch.phase != TouchPhase::Canceled)
                pressStillDown = true;
        }
    }
    // Also covers a tracked finger that has vanished from the touch list. Click comes last, since
    // a handler may destroy this button.
    if (!pressStillDown) pressedFinger = -1;
    if (clicked) Click();
}

void Button::OnEnable() { shownFrame = Time::frameCount; }

void Button::OnDisable() { pressedFinger = -1; }

} // namespace engine
