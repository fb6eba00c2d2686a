#pragma once
// The popup at the end of a day: the day's number, how it went (its time and the
// touches it took) and the button to the next day.
#include <string>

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
    // Entry 0 holds the day number, an int: "DAY <n>"; entry 1 the day's game time in
    // seconds, a float, and entry 2 its touches, an int, for the line under it.
    void OpenPopup(const ParameterList& parameters) override;

private:
    friend struct engine::Fields<UIPopup_Result>;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> statsText;
    // {0}: the time as m:ss, {1}: the touches.
    std::string statsFormat = "{0}  |  {1} touches";
    engine::Ref<engine::Button> nextButton;
};

} // namespace game

template <> struct engine::Fields<game::UIPopup_Result> {
    static void Declare(TypeBuilder<game::UIPopup_Result>& type);
};
