/*
 * Puts up the card and waits for a tap, with the object's own active flag as the record of whether
 * it is showing.
 */
#include "game/ui/UI_Title.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void UI_Title::Show(int day, Callback tapped) {
    if (engine::Text* text = dayText.Get()) text->SetText("DAY " + std::to_string(day));
    sceneObject().SetActive(true);
    engine::Button* card = button.Get();
    if (!card) return;
    // Otherwise a second Show would leave the earlier listener, with its old callback, on the
    // button.
    card->RemoveAllListeners();
    const engine::Ref<UI_Title> self(this);
    card->AddListener([self, tapped] {
        UI_Title* title = self.Get();
        if (!title || !title->Showing()) return;
        // Hidden first, so that code run by tapped already finds Showing() false.
        title->sceneObject().SetActive(false);
        if (tapped) tapped();
    });
}

bool UI_Title::Showing() const { return sceneObject().ActiveSelf(); }

} // namespace game

void engine::Fields<game::UI_Title>::Declare(TypeBuilder<game::UI_Title>& t) {
    t.Field("dayText", &game::UI_Title::dayText).Field("button", &game::UI_Title::button);
}
