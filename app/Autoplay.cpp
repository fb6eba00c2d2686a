#include "app/Autoplay.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/character/CharacterController.h"
#include "game/core/GameManager.h"
#include "game/days/DayProgressManager.h"
#include "game/world/FlowObject.h"

namespace app {

void Autoplay::Update() {
    if (fingerDown) {
        // A tap: the finger comes up in the frame after it went down.
        engine::Input::InjectMouseButton(false, engine::Input::MousePosition());
        fingerDown = false;
    }
    wait -= engine::Time::deltaTime;
    if (wait > 0.0f) return;
    wait = touchInterval;
    Tap();
}

void Autoplay::Tap() {
    game::GameManager* gameManager = game::GameManager::instance();
    game::CharacterController* castaway = gameManager ? gameManager->CharacterController() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    if (!castaway || !camera || !gameManager->EnableRipple) return;
    const engine::Vec3 home = castaway->GetPosition();

    // The nearest object of the kind the current step asks for, with the spot beyond it on screen.
    game::DayProgressManager* progress = game::DayProgressManager::instance();
    float bestDistance = reach;
    engine::Vec3 screen;
    bool found = false;
    for (game::FlowObject* object : scene().FindComponents<game::FlowObject>()) {
        if (!object->EnableGet() || !progress || !progress->IsPickItem(object->ObjectType())) continue;
        const engine::Vec3 at = object->transform().Position();
        const float d = engine::Vec3::Distance(at, home);
        if (d >= bestDistance) continue;
        engine::Vec3 away = at - home;
        away.y = 0.0f;
        const engine::Vec3 touch = at + away.Normalized() * touchOffset;
        const engine::Vec3 spot = camera->WorldToScreenPoint({touch.x, 0.0f, touch.z});
        if (spot.z <= 0.0f || spot.x < 0.0f || spot.y < 0.0f || spot.x > engine::Input::ScreenWidth() ||
            spot.y > engine::Input::ScreenHeight())
            continue;
        bestDistance = d;
        screen = spot;
        found = true;
    }
    if (!found) return;
    engine::Input::InjectMouseButton(true, {screen.x, screen.y});
    fingerDown = true;
}

} // namespace app
