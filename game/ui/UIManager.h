#pragma once
// The one entry point to the screen's UI: the panels, the tutorial line, the touch
// marker and the popups, and the conversion from the UI camera to the main camera.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/ComponentSingleton.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Camera;
class Text;
class UIRect;
} // namespace engine

namespace game {

class UI_DayProgress;
class UI_DirectionArrow;
class UI_SpeechBubble;
class UI_TouchBubble;
class UI_Title;

class UIManager : public ComponentSingleton<UIManager> {
public:
    // Hides the speech, the touch marker and every popup, initialises the popups and
    // completes at once.
    void Load(Callback complete) override;
    // Closes every popup, then opens the one asked for (None: none).
    void OpenPopup(PopupType popupType, const ParameterList& parameters = {});
    // Shows the touch marker at a screen position in pixels; it hides itself when its
    // scale tween ends, so touches that keep coming keep it up.
    void SetTouchPosition(Vec2 pos);
    // Shows or hides the tutorial line and sets its text.
    void SetTutorialText(bool active, const std::string& text = "");
    // The main camera's world point at the screen point and depth where the UI camera
    // sees pos.
    Vec3 GetWorldPosition(Vec3 pos) const;

    game::UI_DayProgress* UI_DayProgress() const { return ui_DayProgress.Get(); }
    game::UI_SpeechBubble* UI_SpeechBubble() const { return ui_SpeechBubble.Get(); }
    game::UI_TouchBubble* UI_TouchBubble() const { return ui_TouchBubble.Get(); }
    game::UI_DirectionArrow* UI_DirectionArrow() const { return ui_DirectionArrow.Get(); }
    game::UI_Title* UI_Title() const { return ui_Title.Get(); }

private:
    friend struct engine::Fields<UIManager>;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::UIRect> touch; // the marker; its object carries a TweenScale
    engine::Ref<game::UI_DayProgress> ui_DayProgress;
    engine::Ref<game::UI_SpeechBubble> ui_SpeechBubble;
    engine::Ref<game::UI_TouchBubble> ui_TouchBubble;
    engine::Ref<game::UI_DirectionArrow> ui_DirectionArrow;
    engine::Ref<game::UI_Title> ui_Title; // hidden until the game shows it
    engine::Ref<engine::Text> tutirialText;
    std::vector<engine::Ref<UIPopup>> uiPopups; // indexed by PopupType
};

} // namespace game

template <> struct engine::Fields<game::UIManager> { static void Declare(TypeBuilder<game::UIManager>& type); };
