#pragma once
// The pause popup: resume, the sound switch, the vibration switch where the platform
// vibrates, and a new game from day 1, which asks first. It lies over everything else on the screen, the result popup
// included, and is opened and closed by the pause manager.
#include <string>

#include "engine/scene/Ref.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class UIRect;
} // namespace engine

namespace game {

class UIPopup_Pause : public UIPopup {
public:
    // Binds the buttons.
    void Initialize() override;
    // Shows the menu (not the question) with the switches as they are now.
    void OpenPopup(const ParameterList& parameters) override;

private:
    friend struct engine::Fields<UIPopup_Pause>;
    void Refresh();
    // Lays the menu's shown buttons out from the card's top down, and fits the card to them.
    void Stack();
    void Ask(bool asking);

    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Text> vibrationText;
    engine::Ref<engine::Button> newGameButton;
    engine::Ref<engine::SceneObject> menu;     // the buttons above
    engine::Ref<engine::UIRect> card;          // what the menu and the question lie on
    float firstRow = 0.0f;                     // from the card's top to the first button's middle
    float rowSpacing = 0.0f;                   // from one button's middle to the next
    float bottomMargin = 0.0f;                 // below the last button's middle
    engine::Ref<engine::SceneObject> question; // "start again at day 1?" in the menu's place
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    std::string soundOnText = "SOUND: ON", soundOffText = "SOUND: OFF";
    std::string vibrationOnText = "VIBRATION: ON", vibrationOffText = "VIBRATION: OFF";
};

} // namespace game

template <> struct engine::Fields<game::UIPopup_Pause> { static void Declare(TypeBuilder<game::UIPopup_Pause>& type); };
