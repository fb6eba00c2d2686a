/*
 * Fills the end of day panel from a list of loosely typed parameters and passes the next button's
 * click on to the game manager. Each entry is checked for presence and type before it is read, so
 * a short list or another type gives a fallback and not an exception: day 0 for the number, a
 * hidden line for the statistics.
 */
#include "game/ui/UIPopup_Result.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
// The format with "{0}", "{1}", ... replaced by the values.
std::string Fill(std::string format, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        std::string mark = "{"; // built in steps: GCC 12 warns (-Wrestrict) at a + b + c here
        mark += std::to_string(i);
        mark += '}';
        // The search goes on behind the inserted value, so a value that itself contains the mark
        // cannot make the loop run for ever. A mark may occur several times in the format, or not
        // at all.
        for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + values[i].size()))
            format.replace(at, mark.size(), values[i]);
    }
    return format;
}
} // namespace

void UIPopup_Result::Initialize() {
    if (engine::Button* button = nextButton.Get())
        button->AddListener([] {
            if (GameManager* game = GameManager::instance()) game->NextDay();
        });
}

void UIPopup_Result::OpenPopup(const ParameterList& parameters) {
    const int* day = parameters.empty() ? nullptr : std::get_if<int>(&parameters[0]);
    if (engine::Text* text = dayText.Get()) text->SetText("DAY " + std::to_string(day ? *day : 0));
    const float* seconds = parameters.size() > 1 ? std::get_if<float>(&parameters[1]) : nullptr;
    const int* touches = parameters.size() > 2 ? std::get_if<int>(&parameters[2]) : nullptr;
    engine::Text* stats = statsText.Get();
    if (!stats) return;
    // The line needs both values; with just one of them it is hidden, not half filled.
    stats->sceneObject().SetActive(seconds && touches);
    if (!seconds || !touches) return;
    // Fractions of a second are dropped: 125.9 becomes 125 and is written as 2:05, the seconds
    // padded to two digits.
    const int whole = static_cast<int>(*seconds);
    char time[32];
    std::snprintf(time, sizeof time, "%d:%02d", whole / 60, whole % 60);
    stats->SetText(Fill(statsFormat, {time, std::to_string(*touches)}));
}

} // namespace game

void engine::Fields<game::UIPopup_Result>::Declare(TypeBuilder<game::UIPopup_Result>& t) {
    t.Field("dayText", &game::UIPopup_Result::dayText)
        .Field("statsText", &game::UIPopup_Result::statsText)
        .Field("statsFormat", &game::UIPopup_Result::statsFormat)
        .Field("nextButton", &game::UIPopup_Result::nextButton);
}
