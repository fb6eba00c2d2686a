/*
 * Freezes and resumes the game through the time scale, the audio and the screen's keep-awake
 * setting. Pause and Resume undo each other and are guarded by one flag, so repeated calls change
 * nothing. With nobody at the screen, Pause opens no popup and the return to the foreground
 * resumes play by itself; otherwise the game stays paused on return.
 */
#include "game/core/PauseManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPopup_Pause.h"

namespace game {

void PauseManager::OnCreate() {
    ComponentSingleton::OnCreate();
    engine::Screen::KeepAwake(true);
    if (engine::Button* button = pauseButton.Get()) {
        engine::Ref<PauseManager> self(this);
        button->AddListener([self] {
            if (PauseManager* manager = self.Get()) manager->Pause();
        });
        button->sceneObject().SetActive(false);
    }
    if (UIPopup_Pause* popup = pausePopup.Get()) {
        popup->Initialize();
        popup->sceneObject().SetActive(false);
    }
}

void PauseManager::Pause() {
    if (paused) return;
    paused = true;
    // Keeps whatever scale was in force for Resume to restore. The early return above matters
    // here: a second Pause would store 0, and Resume would then leave time standing still.
    timeScale = engine::Time::timeScale;
    engine::Time::timeScale = 0.0f;
    engine::Audio::SetPaused(true);
    engine::Screen::KeepAwake(false);
    if (!playerAtScreen) return;
    if (UIPopup_Pause* popup = pausePopup.Get()) {
        popup->OpenPopup({});
        popup->sceneObject().SetActive(true);
    }
}

void PauseManager::Resume() {
    if (!paused) return;
    paused = false;
    engine::Time::timeScale = timeScale;
    engine::Audio::SetPaused(false);
    engine::Screen::KeepAwake(true);
    if (UIPopup_Pause* popup = pausePopup.Get()) popup->sceneObject().SetActive(false);
}

void PauseManager::ShowButton(bool shown) {
    if (engine::Button* button = pauseButton.Get()) button->sceneObject().SetActive(shown && playerAtScreen);
}

void PauseManager::OnApplicationPause(bool toBackground) {
    if (toBackground)
        Pause();
    else if (!playerAtScreen)
        Resume();
}

} // namespace game

void engine::Fields<game::PauseManager>::Declare(TypeBuilder<game::PauseManager>& t) {
    t.Field("pauseButton", &game::PauseManager::pauseButton).Field("pausePopup", &game::PauseManager::pausePopup);
}
