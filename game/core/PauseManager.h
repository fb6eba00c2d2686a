#pragma once
// Holds the game still while the player pauses or the app is in the background: game
// time stops, and with it physics, routines, delayed calls, tweens, animators and
// particles; sound is paused and the screen may sleep. Where a person plays, the pause
// button in the corner opens the pause popup, which also shows on the return from the
// background.
#include "engine/scene/Ref.h"
#include "game/core/ComponentSingleton.h"

namespace engine {
class Button;
}

namespace game {

class UIPopup_Pause;

class PauseManager : public ComponentSingleton<PauseManager> {
public:
    // Binds the pause button; the button and the popup start hidden.
    void OnCreate() override;
    // Stops the game's clock; where a person plays the popup opens. Nothing while paused.
    void Pause();
    // Gives the clock back as it was and closes the popup.
    void Resume();
    bool IsPaused() const { return paused; }
    // The pause button, shown once a person is playing (not under the title card).
    void ShowButton(bool shown);
    // Going to the background pauses, and the game was saved by then; coming back
    // leaves the popup up for the player to resume. With nobody at the screen (the
    // built-in player, a replay) play goes on by itself.
    void OnApplicationPause(bool toBackground) override;

    // Whether a person plays at the screen: the title card, the pause button and the
    // popup are theirs. Off for the built-in player, a replay and a headless run.
    static void SetPlayerAtScreen(bool value) { playerAtScreen = value; }
    static bool PlayerAtScreen() { return playerAtScreen; }

private:
    friend struct engine::Fields<PauseManager>;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<game::UIPopup_Pause> pausePopup;
    bool paused = false;
    float timeScale = 1.0f; // the clock's speed before the pause
    static inline bool playerAtScreen = false;
};

} // namespace game

template <> struct engine::Fields<game::PauseManager> { static void Declare(TypeBuilder<game::PauseManager>& type); };
