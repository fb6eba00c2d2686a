/*
 * Switches the screen's UI between its states and places the touch marker. Load brings everything
 * to the hidden state before the popups are initialised, and OpenPopup first clears the screen,
 * then fills and shows the one popup asked for. Each reference is checked before use, so a scene
 * that lacks a panel skips that step.
 */
#include "game/ui/UIManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ui/Tween.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DirectionArrow.h"
#include "game/ui/UI_SpeechBubble.h"
#include "game/ui/UI_Title.h"
#include "game/ui/UI_TouchBubble.h"

namespace game {

void UIManager::Load(Callback complete) {
    if (game::UI_SpeechBubble* speech = ui_SpeechBubble.Get()) speech->SetSpeechBubble(SpeechType::None);
    if (engine::UIRect* marker = touch.Get()) marker->sceneObject().SetActive(false);
    if (game::UI_Title* title = ui_Title.Get()) title->sceneObject().SetActive(false);
    // For None this only closes the popups, and leaves the speech bubble's object active.
    OpenPopup(PopupType::None);
    for (const auto& entry : uiPopups)
        if (UIPopup* popup = entry.Get()) popup->Initialize();
    // Called last, when the popups have bound their buttons and can be opened.
    if (complete) complete();
}

void UIManager::OpenPopup(PopupType popupType, const ParameterList& parameters) {
    for (const auto& entry : uiPopups)
        if (UIPopup* popup = entry.Get()) popup->sceneObject().SetActive(false);
    // The castaway's words wait behind a popup rather than show through its dimming.
    if (game::UI_SpeechBubble* speech = ui_SpeechBubble.Get())
        speech->sceneObject().SetActive(popupType == PopupType::None);
    if (popupType == PopupType::None) return;
    // None is -1 and has already returned, so the cast cannot wrap round. Result is 0 and takes
    // uiPopups[0]; an index past the list or an empty entry opens nothing.
    const size_t index = static_cast<size_t>(popupType);
    UIPopup* popup = index < uiPopups.size() ? uiPopups[index].Get() : nullptr;
    if (!popup) return;
    // Filled in while still hidden.
    popup->OpenPopup(parameters);
    popup->sceneObject().SetActive(true);
}

void UIManager::SetTouchPosition(Vec2 pos) {
    engine::UIRect* marker = touch.Get();
    const engine::Camera* camera = uiCamera.Get();
    if (!marker || !camera) return;
    engine::SceneObject& object = marker->sceneObject();
    object.SetActive(true);
    // The conversion sets all three coordinates. Only the x and y are wanted, so the anchored z is
    // put back to 0 afterwards, which keeps the marker in its parent's plane.
    marker->transform().SetPosition(camera->ScreenToWorldPoint(Vec3{pos.x, pos.y, 0.0f}));
    const Vec3 anchored = marker->AnchoredPosition3D();
    marker->SetAnchoredPosition3D(Vec3{anchored.x, anchored.y, 0.0f});
    if (TweenScale* pop = object.GetComponent<TweenScale>()) {
        engine::Ref<engine::SceneObject> shown(&object);
        // The tween clears its Callback once fired, so each touch sets it again, before Play. It
        // holds a Ref rather than a pointer, because the marker may be gone by the time the run
        // ends.
        pop->Callback = [shown] {
            if (engine::SceneObject* marker = shown.Get()) marker->SetActive(false);
        };
        pop->Play();
    }
}

void UIManager::SetTutorialText(bool active, const std::string& text) {
    engine::Text* line = tutirialText.Get();
    if (!line) return;
    line->sceneObject().SetActive(active);
    line->SetText(text);
}

Vec3 UIManager::GetWorldPosition(Vec3 pos) const {
    const engine::Camera* ui = uiCamera.Get();
    const engine::Camera* main = engine::Camera::Main();
    if (!ui || !main) return pos;
    // The screen point's z, the depth from the UI camera, is handed on with its x and y and
    // becomes the depth from the main camera. With either camera missing, pos comes back
    // unconverted.
    return main->ScreenToWorldPoint(ui->WorldToScreenPoint(pos));
}

} // namespace game

void engine::Fields<game::UIManager>::Declare(TypeBuilder<game::UIManager>& t) {
    t.Field("uiCamera", &game::UIManager::uiCamera)
        .Field("touch", &game::UIManager::touch)
        .Field("ui_DayProgress", &game::UIManager::ui_DayProgress)
        .Field("ui_SpeechBubble", &game::UIManager::ui_SpeechBubble)
        .Field("ui_TouchBubble", &game::UIManager::ui_TouchBubble)
        .Field("ui_DirectionArrow", &game::UIManager::ui_DirectionArrow)
        .Field("ui_Title", &game::UIManager::ui_Title)
        .Field("tutirialText", &game::UIManager::tutirialText)
        .Field("uiPopups", &game::UIManager::uiPopups);
}
