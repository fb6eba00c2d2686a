#pragma once
// The popup at the end of a day: the day's number and the button to the next day.
#include "engine/scene/Ref.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class UIPopup_Result : public UIPopup {
public:
    // Binds the next button to GameManager::NextDay.
    void Initialize() override;
    // Entry 0 holds the day number, an int: "DAY <n>".
    void OpenPopup(const ParameterList& parameters) override;

private:
    friend struct engine::Fields<UIPopup_Result>;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Button> nextButton;
};

} // namespace game

template <> struct engine::Fields<game::UIPopup_Result> {
    static void Declare(TypeBuilder<game::UIPopup_Result>& type);
};
