#include "app/Autoplay.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/character/CharacterController.h"
#include "game/core/GameManager.h"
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

    game::FlowObject* best = nullptr;
    float bestDistance = reach;
    for (game::FlowObject* object : scene().FindComponents<game::FlowObject>()) {
        if (!object->EnableGet()) continue;
        const float d = engine::Vec3::Distance(object->transform().Position(), home);
        if (d < bestDistance) {
            bestDistance = d;
            best = object;
        }
    }
    if (!best) return;
    engine::Vec3 away = best->transform().Position() - home;
    away.y = 0.0f;
    const engine::Vec3 touch = best->transform().Position() + away.Normalized() * touchOffset;
    const engine::Vec3 screen = camera->WorldToScreenPoint({touch.x, 0.0f, touch.z});
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > engine::Input::ScreenWidth() ||
        screen.y > engine::Input::ScreenHeight())
        return;
    engine::Input::InjectMouseButton(true, {screen.x, screen.y});
    fingerDown = true;
}

} // namespace app
