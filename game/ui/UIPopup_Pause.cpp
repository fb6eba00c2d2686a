/*
 * Runs the pause menu from its buttons' listeners, bound once in Initialize. A switch's listener
 * changes the setting in its manager and then calls Refresh, which reads the state back into the
 * labels, hides the switches that do not apply and ends in Stack to close the gaps. Ask swaps the
 * menu for the new game question and back, and only the yes button goes on to start the new game.
 */
#include "game/ui/UIPopup_Pause.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameManager.h"
#include "game/core/PauseManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VibrationManager.h"

namespace game {

namespace {
// An empty button reference is skipped, so the popup also works in a scene that leaves a button
// out.
void OnClick(const engine::Ref<engine::Button>& button, game::Callback action) {
    if (engine::Button* b = button.Get()) b->AddListener(std::move(action));
}
} // namespace

void UIPopup_Pause::Initialize() {
    // The listeners hold a Ref and not this: they belong to the buttons, and find null instead of
    // a dangling pointer if the popup goes first.
    const engine::Ref<UIPopup_Pause> self(this);
    OnClick(resumeButton, [] {
        if (PauseManager* pause = PauseManager::instance()) pause->Resume();
    });
    OnClick(soundButton, [self] {
        if (SoundManager* sounds = SoundManager::Find()) sounds->SetSoundOn(!sounds->IsSoundOn());
        // Also runs when no sound manager was found; Refresh then hides the button.
        if (UIPopup_Pause* popup = self.Get()) popup->Refresh();
    });
    OnClick(vibrationButton, [self] {
        if (VibrationManager* buzz = VibrationManager::Find()) buzz->SetVibrationOn(!buzz->IsVibrationOn());
        if (UIPopup_Pause* popup = self.Get()) popup->Refresh();
    });
    OnClick(newGameButton, [self] {
        if (UIPopup_Pause* popup = self.Get()) popup->Ask(true);
    });
    OnClick(noButton, [self] {
        if (UIPopup_Pause* popup = self.Get()) popup->Ask(false);
    });
    // Only now is the saved day replaced: day 1 starts and is saved.
    OnClick(yesButton, [] {
        // The new game is set up before the pause is lifted, so play resumes in the new day and
        // not in the old one.
        if (GameManager* game = GameManager::instance()) game->NewGame();
        if (PauseManager* pause = PauseManager::instance()) pause->Resume();
    });
}

void UIPopup_Pause::OpenPopup(const ParameterList&) {
    // The popup may have been closed with the question still up, as the yes button leaves it, so
    // each opening goes back to the menu.
    Ask(false);
    Refresh();
}

// Exactly one of the two is active after a call: true shows the question, false the menu.
void UIPopup_Pause::Ask(bool asking) {
    if (engine::SceneObject* buttons = menu.Get()) buttons->SetActive(!asking);
    if (engine::SceneObject* shown = question.Get()) shown->SetActive(asking);
}

void UIPopup_Pause::Refresh() {
    const SoundManager* sounds = SoundManager::Find();
    // A scene without sounds has no switch to show.
    if (engine::Button* button = soundButton.Get()) button->sceneObject().SetActive(sounds != nullptr);
    if (engine::Text* text = soundText.Get(); text && sounds)
        text->SetText(sounds->IsSoundOn() ? soundOnText : soundOffText);
    // Null either when the platform cannot vibrate or when the scene has no manager; both cases
    // hide the button and leave its label alone.
    const VibrationManager* buzz = VibrationManager::Available() ? VibrationManager::Find() : nullptr;
    if (engine::Button* button = vibrationButton.Get()) button->sceneObject().SetActive(buzz != nullptr);
    if (engine::Text* text = vibrationText.Get(); text && buzz)
        text->SetText(buzz->IsVibrationOn() ? vibrationOnText : vibrationOffText);
    // Has to come last, because Stack counts the buttons by the active flags set above.
    Stack();
}

void UIPopup_Pause::Stack() {
    int row = 0;
    for (const engine::Ref<engine::Button>& entry : {resumeButton, soundButton, vibrationButton, newGameButton}) {
        engine::Button* button = entry.Get();
        engine::UIRect* rect = button ? button->GetComponent<engine::UIRect>() : nullptr;
        // ActiveSelf asks about the button's own flag alone, so the layout also comes out right
        // while the menu or the whole popup is hidden. A hidden button takes no row.
        if (!rect || !button->sceneObject().ActiveSelf()) continue;
        // With firstRow 100 and rowSpacing 80, three shown buttons lie at -100, -180 and -260,
        // whichever of the four is hidden.
        rect->SetAnchoredPosition({0.0f, -(firstRow + rowSpacing * static_cast<float>(row++))});
    }
    // The card ends bottomMargin below the last button's middle: for those three rows and a margin
    // of 60 its height is 100 + 160 + 60 = 320. The width is kept, and with no rows the size stays
    // as it was.
    if (engine::UIRect* shape = card.Get(); shape && row > 0)
        shape->SetSizeDelta({shape->SizeDelta().x, firstRow + rowSpacing * static_cast<float>(row - 1) + bottomMargin});
}

} // namespace game

void engine::Fields<game::UIPopup_Pause>::Declare(TypeBuilder<game::UIPopup_Pause>& t) {
    t.Field("resumeButton", &game::UIPopup_Pause::resumeButton)
        .Field("soundButton", &game::UIPopup_Pause::soundButton)
        .Field("soundText", &game::UIPopup_Pause::soundText)
        .Field("vibrationButton", &game::UIPopup_Pause::vibrationButton)
        .Field("vibrationText", &game::UIPopup_Pause::vibrationText)
        .Field("newGameButton", &game::UIPopup_Pause::newGameButton)
        .Field("menu", &game::UIPopup_Pause::menu)
        .Field("card", &game::UIPopup_Pause::card)
        .Field("firstRow", &game::UIPopup_Pause::firstRow)
        .Field("rowSpacing", &game::UIPopup_Pause::rowSpacing)
        .Field("bottomMargin", &game::UIPopup_Pause::bottomMargin)
        .Field("question", &game::UIPopup_Pause::question)
        .Field("yesButton", &game::UIPopup_Pause::yesButton)
        .Field("noButton", &game::UIPopup_Pause::noButton)
        .Field("soundOnText", &game::UIPopup_Pause::soundOnText)
        .Field("soundOffText", &game::UIPopup_Pause::soundOffText)
        .Field("vibrationOnText", &game::UIPopup_Pause::vibrationOnText)
        .Field("vibrationOffText", &game::UIPopup_Pause::vibrationOffText);
}
