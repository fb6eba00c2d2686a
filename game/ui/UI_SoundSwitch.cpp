/*
 * A tap only flips the setting in SoundManager; the icon follows because Update compares that
 * setting with the state last drawn.
 */
#include "game/ui/UI_SoundSwitch.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/presentation/SoundManager.h"

namespace game {

void UI_SoundSwitch::Start() {
    if (engine::Button* button = GetComponent<engine::Button>())
        button->AddListener([] {
            if (SoundManager* sounds = SoundManager::Find()) sounds->SetSoundOn(!sounds->IsSoundOn());
        });
}

void UI_SoundSwitch::Update() {
    const SoundManager* sounds = SoundManager::Find();
    // With no SoundManager to ask, the switch shows the on state.
    const bool on = !sounds || sounds->IsSoundOn();
    // The initial -1 equals neither 0 nor 1, so the first Update sets a sprite; later ones do so
    // only after a change.
    if (shown != static_cast<int>(on)) Show(on);
}

void UI_SoundSwitch::Show(bool on) {
    shown = static_cast<int>(on);
    if (engine::Image* image = icon.Get()) image->SetSprite(on ? onSprite : offSprite);
}

} // namespace game

void engine::Fields<game::UI_SoundSwitch>::Declare(TypeBuilder<game::UI_SoundSwitch>& t) {
    t.Field("icon", &game::UI_SoundSwitch::icon)
        .Field("onSprite", &game::UI_SoundSwitch::onSprite)
        .Field("offSprite", &game::UI_SoundSwitch::offSprite);
}
