/*
 * Writes the day number at each opening, while the button is bound in Initialize and acts on
 * whatever GameManager exists when it is pressed.
 */
#include "game/ui/UIPopup_Result.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

void UIPopup_Result::Initialize() {
    if (engine::Button* button = nextButton.Get())
        button->AddListener([] {
            if (GameManager* game = GameManager::instance()) game->NextDay();
        });
}

void UIPopup_Result::OpenPopup(const ParameterList& parameters) {
    // A missing entry or one that is not an int gives null and shows "DAY 0"; an int 3 shows "DAY
    // 3".
    const int* day = parameters.empty() ? nullptr : std::get_if<int>(&parameters[0]);
    if (engine::Text* text = dayText.Get()) text->SetText("DAY " + std::to_string(day ? *day : 0));
}

} // namespace game

void engine::Fields<game::UIPopup_Result>::Declare(TypeBuilder<game::UIPopup_Result>& t) {
    t.Field("dayText", &game::UIPopup_Result::dayText).Field("nextButton", &game::UIPopup_Result::nextButton);
}
